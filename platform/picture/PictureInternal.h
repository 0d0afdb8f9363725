#pragma once
// Shared pieces of the picture decoders and encoder. Not part of the
// program's interface; tests and fuzz targets use it to reach one decoder
// directly or to lower the memory budget.
#include "platform/Picture.h"
#include "platform/picture/PictureInput.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

class QIODevice;

namespace vopa::picture {

// Bytes a decoded picture may take (PictureMemoryBudget).
inline std::int64_t MemoryBudgetBytes() { return PictureMemoryBudget(); }
inline void SetMemoryBudgetForTesting(std::int64_t bytes) { SetPictureMemoryBudgetForTesting(bytes); }

// Checks that a width x height RGB32 picture, with extraBytes that its
// reader holds at the same time, is valid and fits the budget, before
// anything is allocated. On failure *error says why.
bool FitsMemoryBudget(std::int64_t width, std::int64_t height, QString* error, std::int64_t extraBytes = 0);

// Admits a width x height picture from a file of fileSize bytes that needs
// at least minBytes for any valid encoding of that size, read by a reader
// that holds extraBytes besides the picture while it reads: sets r's
// claimed size, and on refusal its problem and error. Checked before
// anything is allocated.
bool AdmitPicture(PictureResult& r, std::int64_t width, std::int64_t height, std::int64_t fileSize,
                  std::int64_t minBytes, std::int64_t extraBytes = 0);

// A width x height RGB32 image, or a null image with r's problem and error set.
QImage AllocatePicture(PictureResult& r, std::int64_t width, std::int64_t height);

// The decoders read their file from the input's start; the picture they
// return is the one the document takes over.
PictureResult DecodeBMP(PictureInput& in);
PictureResult DecodeGIF(PictureInput& in);
PictureResult DecodeJPEG(PictureInput& in);
PictureResult DecodePNG(PictureInput& in);
// Picks the decoder from the first bytes.
PictureResult DecodePicture(PictureInput& in);

// The same on bytes in memory (tests and fuzz targets).
PictureResult DecodeBMP(const std::uint8_t* data, std::size_t size);
PictureResult DecodeGIF(const std::uint8_t* data, std::size_t size);
PictureResult DecodeJPEG(const std::uint8_t* data, std::size_t size);
PictureResult DecodePNG(const std::uint8_t* data, std::size_t size);
PictureResult DecodePicture(const std::uint8_t* data, std::size_t size);

// Transparency over white, the way ImageMagick flattens a picture onto
// white on 16-bit samples (an 8-bit sample v is v x 257): a sample c of
// alpha a becomes s = c x a / 65535 + 65535 x (1 - a / 65535), rounded to a
// whole number, and then s x 255 / 65535 = s / 257 with the fraction
// dropped. For 8-bit samples: s = 257 x (c x a + 255 x (255 - a)) / 255.
inline std::uint32_t OverWhite8(std::uint32_t c, std::uint32_t a)
{
    const std::uint32_t s = (257 * (c * a + 255 * (255 - a)) + 127) / 255;
    return s / 257;
}
// The same for 16-bit samples. The divisions by odd numbers have no ties to
// round.
inline std::uint32_t OverWhite16(std::uint64_t c, std::uint64_t a)
{
    const std::uint64_t s = (c * a + 65535 * (65535 - a) + 32767) / 65535;
    return std::uint32_t(s / 257);
}
// Lays a row of pixels that carry their alpha (QRgb) over white; every
// pixel comes out opaque.
void FlattenRow8(QRgb* row, int w);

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
// The GIF writer's reduction of an RGB32 picture of more than 256 colours:
// its palette (0x00RRGGBB) and each pixel's index, dithered. bothCores runs
// the work on two threads; the result is the same either way. False when
// there is no memory for it.
bool ReduceColours(const QImage& img, std::vector<std::uint32_t>& palette, std::vector<std::uint8_t>& indices,
                   bool bothCores);

inline PictureResult Refuse(const QString& why, PictureProblem problem = PictureProblem::Damaged)
{
    PictureResult r;
    r.problem = problem;
    r.error = why;
    return r;
}

}  // namespace vopa::picture
