#pragma once
// Shared pieces of the picture decoders and encoder. Not part of the
// program's interface; tests and fuzz targets use it to reach one decoder
// directly or to lower the memory budget.
#include "platform/Picture.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

class QIODevice;

namespace vopa::picture {

// Bytes a decoded picture may take (PictureMemoryBudget).
inline std::int64_t MemoryBudgetBytes() { return PictureMemoryBudget(); }
inline void SetMemoryBudgetForTesting(std::int64_t bytes) { SetPictureMemoryBudgetForTesting(bytes); }

// Checks that a width x height RGB32 picture is valid and fits the budget,
// before anything is allocated. On failure *error says why.
bool FitsMemoryBudget(std::int64_t width, std::int64_t height, QString* error);

// Admits a width x height picture from a file of fileSize bytes that needs
// at least minBytes for any valid encoding of that size: sets r's claimed
// size, and on refusal its problem and error. Checked before anything is
// allocated.
bool AdmitPicture(PictureResult& r, std::int64_t width, std::int64_t height, std::int64_t fileSize,
                  std::int64_t minBytes);

// A width x height RGB32 image, or a null image with r's problem and error set.
QImage AllocatePicture(PictureResult& r, std::int64_t width, std::int64_t height);

PictureResult DecodeBMP(const std::uint8_t* data, std::size_t size);
PictureResult DecodeGIF(const std::uint8_t* data, std::size_t size);
PictureResult DecodeJPEG(const std::uint8_t* data, std::size_t size);
PictureResult DecodePNG(const std::uint8_t* data, std::size_t size);
PictureResult DecodePicture(const std::uint8_t* data, std::size_t size);

// 8-bit value of an n-bit channel (1 <= n <= 32): narrower channels repeat
// their bits downwards (5 bits: v<<3 | v>>2), wider ones keep the top 8 bits.
std::uint32_t ExpandChannel(std::uint32_t v, int bits);

// The picture as 0xAARRGGBB words (the program's own pictures already are);
// null when there is no memory to convert it.
inline QImage AsRgb32(const QImage& img)
{
    return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32
               ? img
               : img.convertToFormat(QImage::Format_RGB32);
}

// The picture's rows for an encoder whose format holds at most maxSide
// pixels a side, as AsRgb32 gives them; null with *error the system error
// number when there are none: EINVAL (no picture), EFBIG (too large for the
// format), ENOMEM (no memory to convert it).
inline QImage RowsToWrite(const QImage& source, std::int64_t maxSide, int* error)
{
    int why = 0;
    QImage img;
    if (source.isNull()) why = EINVAL;
    else if (source.width() > maxSide || source.height() > maxSide) why = EFBIG;
    else if ((img = AsRgb32(source)).isNull()) why = ENOMEM;
    if (why != 0 && error) *error = why;
    return img;
}

// Streams a 24-bit BMP of img to dev; false on failure, with *error the
// system error number when dev itself did not fail (ContentWriter).
bool WriteBMP24(const QImage& img, QIODevice& dev, int* error);
// The same for PNG (8-bit RGB), JPEG (quality 92, 4:4:4, optimised Huffman
// tables, baseline) and GIF (the exact palette for at most 256 colours,
// else reduced to 256 with dithering).
bool WritePNG(const QImage& img, QIODevice& dev, int* error);
bool WriteJPEG(const QImage& img, QIODevice& dev, int* error);
bool WriteGIF(const QImage& img, QIODevice& dev, int* error);

inline PictureResult Refuse(const QString& why, PictureProblem problem = PictureProblem::Damaged)
{
    PictureResult r;
    r.problem = problem;
    r.error = why;
    return r;
}

}  // namespace vopa::picture
