/*
 * Serves a picture file's bytes to decoders, either from caller-held memory or from a file
 * descriptor that the input owns and closes. Memory input is one fixed window over all the bytes,
 * so Fill beyond it fails and Seek only moves next_. File input reads with pread at Position into
 * buffer_, keeping unread bytes at its front, and each fill is four times the last up to a cap.
 * Pointers from Take and Peek go stale once a later call refills or regrows buffer_.
 */
#include "platform/picture/PictureInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vopa::picture {
namespace {

constexpr std::size_t kFirstChunk = 64;
// Fills grow 64, 256, 1024 and so on; from the eighth fill on, each is 1 MiB.
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

}  // namespace

PictureInput::PictureInput(const std::uint8_t* data, std::size_t size)
    : size_(std::int64_t(size)), base_(data), next_(data), end_(data + size), atEnd_(true)
{
}

PictureInput::PictureInput(int fd, std::int64_t size) : fd_(fd), size_(size) {}

PictureInput::~PictureInput()
{
    if (fd_ >= 0) ::close(fd_);
}

std::size_t PictureInput::ReadFile(std::uint8_t* out, std::size_t n, std::int64_t at)
{
    std::size_t done = 0;
    while (done < n) {
        // pread leaves the descriptor's offset alone. The end of the file and a failure both stop
        // the loop and set atEnd_, but only a failure records error_.
        const ssize_t got = ::pread(fd_, out + done, n - done, off_t(at + std::int64_t(done)));
        if (got > 0) {
            done += std::size_t(got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_ = QString::fromLocal8Bit(std::strerror(errno));
        atEnd_ = true;
        break;
    }
    return done;
}

bool PictureInput::Fill(std::size_t want)
{
    const std::size_t kept = std::size_t(end_ - next_);
    if (kept >= want) return true;
    if (fd_ < 0 || atEnd_) return false;
    const std::int64_t pos = Position();
    // For example, 3 unread bytes, want 10 and chunk_ 64 read 64 more bytes at pos + 3.
    const std::size_t amount = std::max(chunk_, want - kept);
    if (buffer_.size() < kept + amount) {
        std::vector<std::uint8_t> bigger(kept + amount);
        if (kept) std::memcpy(bigger.data(), next_, kept);
        buffer_.swap(bigger);
    } else if (kept) {
        std::memmove(buffer_.data(), next_, kept);
    }
    const std::size_t got = ReadFile(buffer_.data() + kept, amount, pos + std::int64_t(kept));
    base_ = next_ = buffer_.data();
    end_ = base_ + kept + got;
    start_ = pos;
    chunk_ = std::min(chunk_ * 4, kLargestChunk);
    return kept + got >= want;
}

int PictureInput::SlowByte()
{
    if (!Fill(1)) return -1;
    return *next_++;
}

std::size_t PictureInput::Read(void* out, std::size_t n)
{
    auto* o = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < n) {
        if (next_ == end_) {
            const std::size_t rest = n - done;
            // Once the buffer is empty, a read of at least a chunk bypasses it; start_ then moves
            // past those bytes so Position still counts them.
            if (fd_ >= 0 && !atEnd_ && rest >= chunk_) {
                // Large reads go straight to the caller.
                const std::int64_t pos = Position();
                const std::size_t got = ReadFile(o + done, rest, pos);
                start_ = pos + std::int64_t(got);
                base_ = next_ = end_ = buffer_.data();
                return done + got;
            }
            if (!Fill(1)) break;
        }
        const std::size_t k = std::min(std::size_t(end_ - next_), n - done);
        std::memcpy(o + done, next_, k);
        next_ += k;
        done += k;
    }
    return done;
}

const std::uint8_t* PictureInput::Take(std::size_t max, std::size_t* got)
{
    if (next_ == end_) Fill(1);
    const std::size_t n = std::min(max, std::size_t(end_ - next_));
    const std::uint8_t* p = next_;
    next_ += n;
    *got = n;
    return p;
}

const std::uint8_t* PictureInput::Peek(std::size_t n, std::size_t* got)
{
    Fill(n);
    *got = std::min(n, std::size_t(end_ - next_));
    return next_;
}

bool PictureInput::Seek(std::int64_t pos)
{
    if (pos < 0 || pos > size_) return false;
    // Inside the buffered window only next_ moves; memory input always lands here.
    if (pos >= start_ && pos <= start_ + std::int64_t(end_ - base_)) {
        next_ = base_ + (pos - start_);
        return true;
    }
    // Only a file gets here: memory is all at hand.
    start_ = pos;
    base_ = next_ = end_ = buffer_.data();
    // Clearing atEnd_ lets the next Fill read from the new place.
    atEnd_ = false;
    return true;
}

bool PictureInput::Skip(std::int64_t n)
{
    if (n < 0) return false;
    if (n > Left()) {
        Seek(size_ > Position() ? size_ : Position());
        return false;
    }
    return Seek(Position() + n);
}

}  // namespace vopa::picture
