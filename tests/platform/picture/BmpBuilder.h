#pragma once
// Writes the BMP variants that ImageMagick does not: every header size,
// top-down rows, RLE4, RLE with deltas and early ends, short palettes and
// arbitrary bit-field masks.
#include <QByteArray>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace vopa::testing {

enum class BmpHeader {
    Os2v1,       // 12 bytes, 16-bit sizes, 3-byte palette entries
    Os2v2Short,  // 16 bytes: size, width, height, planes, bit count only
    Os2v2Full,   // 64 bytes
    V3,          // 40 bytes (masks, if any, follow the header)
    V3Rgb52,     // 52 bytes: v3 plus red, green and blue masks
    V3Rgba56,    // 56 bytes: plus the alpha mask
    V4,          // 108 bytes
    V5,          // 124 bytes
};

struct BmpFile {
    BmpHeader header = BmpHeader::V3;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 24;
    std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 with alpha
    std::vector<QRgb> palette;      // written as is; a shorter one sets the colours-used field
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
    QByteArray pixels;              // the pixel data as stored in the file
};

QByteArray BuildBmp(const BmpFile& f);

// Packs rows of raw values (palette indices or whole pixel words; the top
// row first) into the stored row layout, padded rows, bottom-up unless
// topDown.
QByteArray PackRows(const std::vector<std::uint32_t>& values, int w, int h, int bpp, bool topDown);

// RLE8 / RLE4 stream of an index picture (top row first). Stretches of
// index 0 are skipped with deltas, an end of line or the end of bitmap, so
// every kind of escape appears when the picture has such stretches.
QByteArray EncodeRle(const std::vector<std::uint8_t>& indices, int w, int h, bool four, bool topDown);

// The same picture as a plain v3 file with the same data; what ImageMagick
// reads when it cannot read the variant itself.
BmpFile AsPlainV3(BmpFile f);

}  // namespace vopa::testing
