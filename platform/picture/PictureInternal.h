#pragma once
// Shared pieces of the picture decoders and encoder. Not part of the
// program's interface; tests and fuzz targets use it to reach one decoder
// directly or to lower the memory budget.
#include "platform/Picture.h"

#include <cstddef>
#include <cstdint>

class QIODevice;

namespace vopa::picture {

// Bytes a decoded picture may take. By default the machine's physical
// memory less a margin; SetMemoryBudgetForTesting(0) restores that.
std::int64_t MemoryBudgetBytes();
void SetMemoryBudgetForTesting(std::int64_t bytes);

// Checks that a width x height RGB32 picture is valid and fits the budget,
// before anything is allocated. On failure *error says why.
bool FitsMemoryBudget(std::int64_t width, std::int64_t height, QString* error);

// A width x height RGB32 image, or a null image with *error set.
QImage AllocatePicture(std::int64_t width, std::int64_t height, QString* error);

PictureResult DecodeBMP(const std::uint8_t* data, std::size_t size);
PictureResult DecodeGIF(const std::uint8_t* data, std::size_t size);
PictureResult DecodeJPEG(const std::uint8_t* data, std::size_t size);
PictureResult DecodePicture(const std::uint8_t* data, std::size_t size);

// 8-bit value of an n-bit channel (1 <= n <= 32): narrower channels repeat
// their bits downwards (5 bits: v<<3 | v>>2), wider ones keep the top 8 bits.
std::uint32_t ExpandChannel(std::uint32_t v, int bits);

// Streams a 24-bit BMP of img to dev; false with *error on failure.
bool WriteBMP24(const QImage& img, QIODevice& dev, QString* error);

inline PictureResult Refuse(const QString& why)
{
    PictureResult r;
    r.error = why;
    return r;
}

}  // namespace vopa::picture
