// The memory guard every picture maker consults before it allocates.
#include "platform/picture/PictureInternal.h"

#include <unistd.h>

#include <atomic>
#include <limits>

namespace vopa {
namespace {

// A value of zero means no override is set.
std::atomic<qint64> g_budgetOverride{0};

// QImage keeps bytes per line in an int.
constexpr qint64 kMaxSide = std::numeric_limits<int>::max() / 4;

// Takes a quarter of physical memory, e.g. 16 GiB gives a 4 GiB budget; an overflowing product
// saturates instead of wrapping.
qint64 MachineBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return qint64(1) << 30;  // unknown: a quarter of 4 GiB
    qint64 total = 0;
    if (__builtin_mul_overflow(qint64(pages), qint64(pageSize), &total))
        total = std::numeric_limits<qint64>::max();
    // The picture, its undo copy, a selection and the clipboard together.
    return total / 4;
}

}  // namespace

// A positive override wins; otherwise the machine figure is worked out once, on the first call.
qint64 PictureMemoryBudget()
{
    const qint64 o = g_budgetOverride.load(std::memory_order_relaxed);
    if (o > 0) return o;
    static const qint64 machine = MachineBudget();
    return machine;
}

void SetPictureMemoryBudgetForTesting(qint64 bytes)
{
    // Zero or a negative value clears the override.
    g_budgetOverride.store(bytes > 0 ? bytes : 0, std::memory_order_relaxed);
}

// Counts four bytes a pixel: 30000 x 30000 needs 3.6e9 bytes, so it fits only under a budget at
// least that large.
bool PictureFits(qint64 w, qint64 h)
{
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    qint64 pixels = 0, bytes = 0;
    if (__builtin_mul_overflow(w, h, &pixels) || __builtin_mul_overflow(pixels, qint64(4), &bytes)) return false;
    return bytes <= PictureMemoryBudget();
}

namespace picture {

bool FitsMemoryBudget(std::int64_t width, std::int64_t height, QString* error, std::int64_t extraBytes)
{
    if (width <= 0 || height <= 0) {
        if (error) *error = QStringLiteral("invalid picture size %1 x %2").arg(width).arg(height);
        return false;
    }
    // The reader's own buffers count as pixels of the same picture would.
    const std::int64_t budget = PictureMemoryBudget();
    // width * height * 4 cannot overflow here, because PictureFits has already bounded both sides
    // and short-circuits first. Example: with a 4 GiB budget, a 1000 x 1000 picture leaves 4 GiB
    // minus 4,000,000 bytes for extraBytes.
    const bool fits = PictureFits(width, height) && extraBytes <= budget - width * height * 4;
    if (!fits) {
        if (error)
            *error = QStringLiteral("picture too large: %1 x %2 pixels need more memory than "
                                    "this machine can hold")
                         .arg(width)
                         .arg(height);
        return false;
    }
    return true;
}

// Checks in order a valid size (Damaged), enough file bytes (TooShort) and memory (TooLarge);
// width and height are recorded even when it refuses.
bool AdmitPicture(PictureResult& r, std::int64_t width, std::int64_t height, std::int64_t fileSize,
                  std::int64_t minBytes, std::int64_t extraBytes)
{
    r.width = width;
    r.height = height;
    if (width <= 0 || height <= 0) {
        r.problem = PictureProblem::Damaged;
        r.error = QStringLiteral("invalid picture size %1 x %2").arg(width).arg(height);
        return false;
    }
    if (fileSize < minBytes) {
        r.problem = PictureProblem::TooShort;
        r.error = QStringLiteral("file of %1 bytes too short for a %2 x %3 picture (at least %4 bytes)")
                      .arg(fileSize)
                      .arg(width)
                      .arg(height)
                      .arg(minBytes);
        return false;
    }
    if (!FitsMemoryBudget(width, height, &r.error, extraBytes)) {
        r.problem = PictureProblem::TooLarge;
        return false;
    }
    return true;
}

QImage AllocatePicture(PictureResult& r, std::int64_t width, std::int64_t height)
{
    r.width = width;
    r.height = height;
    if (!FitsMemoryBudget(width, height, &r.error)) {
        r.problem = PictureProblem::TooLarge;
        return QImage();
    }
    // The int casts hold because FitsMemoryBudget has bounded both sides to kMaxSide.
    QImage img(int(width), int(height), QImage::Format_RGB32);
    if (img.isNull()) {
        r.problem = PictureProblem::TooLarge;
        r.error = QStringLiteral("not enough memory for a %1 x %2 picture").arg(width).arg(height);
    }
    return img;
}

}  // namespace picture
}  // namespace vopa
