#pragma once
// The bytes of a picture file as the decoders read them: front to back, with
// skips and the odd jump, either from an open file or from memory.
//
// From a file, nothing is read before it is asked for, and the buffer starts
// small and grows as the reading goes on, so that looking at a file's header
// reads little more than the header, while the pixel data streams through
// a buffer of at most a megabyte. No reader ever holds a whole file.
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vopa::picture {

class PictureInput {
public:
    // The bytes [data, data + size), which must outlive the input.
    PictureInput(const std::uint8_t* data, std::size_t size);
    // An open file descriptor of a regular file of size bytes, read from its
    // start and closed with the input.
    PictureInput(int fd, std::int64_t size);
    ~PictureInput();
    PictureInput(const PictureInput&) = delete;
    PictureInput& operator=(const PictureInput&) = delete;

    // The file's size when it was opened.
    std::int64_t Size() const { return size_; }
    // Bytes taken so far: where the next read starts.
    std::int64_t Position() const { return start_ + std::int64_t(next_ - base_); }
    // What the file still holds after Position, going by Size.
    std::int64_t Left() const { return size_ > Position() ? size_ - Position() : 0; }

    // Copies up to n bytes to out; fewer at the end of the file or after a
    // read error (Failed says which).
    std::size_t Read(void* out, std::size_t n);
    // The next byte, or -1 at the end.
    int Byte() { return next_ < end_ ? *next_++ : SlowByte(); }
    // Takes up to max of the next bytes without copying them; none at the
    // end. The bytes stay valid until the next call on the input.
    const std::uint8_t* Take(std::size_t max, std::size_t* got);
    // The next up to n bytes, left for the next read; *got says how many
    // there are (fewer only at the end).
    const std::uint8_t* Peek(std::size_t n, std::size_t* got);
    // Moves to byte pos of the file (0 <= pos <= Size); false beyond it.
    bool Seek(std::int64_t pos);
    // Moves n bytes on; false, at the end, when the file is shorter.
    bool Skip(std::int64_t n);

    // A read failed (not merely the end of the file); Error says why.
    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    // Reads more of the file into the buffer, keeping the unread bytes and
    // making at least want of them available when the file has them.
    bool Fill(std::size_t want);
    int SlowByte();
    std::size_t ReadFile(std::uint8_t* out, std::size_t n, std::int64_t at);

    int fd_ = -1;
    std::int64_t size_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t chunk_ = 64;  // the next fill's size; grows fourfold per fill
    // The bytes at hand: base_ is the file's byte start_, next_ the next
    // unread one, end_ one past the last buffered.
    const std::uint8_t* base_ = nullptr;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::int64_t start_ = 0;
    bool atEnd_ = false;  // the file gave no more bytes
    QString error_;
};

}  // namespace vopa::picture
