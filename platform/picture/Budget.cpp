// The memory guard every decoder consults before it allocates a picture.
#include "platform/picture/PictureInternal.h"

#include <unistd.h>

#include <atomic>
#include <limits>

namespace vopa::picture {
namespace {

std::atomic<std::int64_t> g_budgetOverride{0};

// QImage keeps bytes per line in an int.
constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max() / 4;

std::int64_t MachineBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::int64_t(2) << 30;  // unknown: 2 GiB
    std::int64_t total = 0;
    if (__builtin_mul_overflow(std::int64_t(pages), std::int64_t(pageSize), &total))
        total = std::numeric_limits<std::int64_t>::max() / 2;
    // Leave room for the rest of the program and the system: an eighth of
    // the memory, at least 512 MiB.
    const std::int64_t margin = std::max<std::int64_t>(total / 8, std::int64_t(512) << 20);
    return std::max<std::int64_t>(total - margin, std::int64_t(64) << 20);
}

}  // namespace

std::int64_t MemoryBudgetBytes()
{
    const std::int64_t o = g_budgetOverride.load(std::memory_order_relaxed);
    if (o > 0) return o;
    static const std::int64_t machine = MachineBudget();
    return machine;
}

void SetMemoryBudgetForTesting(std::int64_t bytes)
{
    g_budgetOverride.store(bytes > 0 ? bytes : 0, std::memory_order_relaxed);
}

bool FitsMemoryBudget(std::int64_t width, std::int64_t height, QString* error)
{
    if (width <= 0 || height <= 0) {
        if (error) *error = QStringLiteral("invalid picture size %1 x %2").arg(width).arg(height);
        return false;
    }
    std::int64_t pixels = 0, bytes = 0;
    if (width > kMaxSide || height > kMaxSide || __builtin_mul_overflow(width, height, &pixels) ||
        __builtin_mul_overflow(pixels, std::int64_t(4), &bytes) || bytes > MemoryBudgetBytes()) {
        if (error)
            *error = QStringLiteral("picture too large: %1 x %2 pixels need more memory than "
                                    "this machine can hold")
                         .arg(width)
                         .arg(height);
        return false;
    }
    return true;
}

QImage AllocatePicture(std::int64_t width, std::int64_t height, QString* error)
{
    if (!FitsMemoryBudget(width, height, error)) return QImage();
    QImage img(int(width), int(height), QImage::Format_RGB32);
    if (img.isNull() && error)
        *error = QStringLiteral("not enough memory for a %1 x %2 picture").arg(width).arg(height);
    return img;
}

}  // namespace vopa::picture
