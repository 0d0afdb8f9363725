/*
 * Assembles BMP files byte by byte for the picture tests. BuildBmp writes the 14-byte file header,
 * an info header of the chosen size, optional masks, a palette and then the caller's pixel bytes
 * exactly as given. PackRows and EncodeRle make those pixel bytes, either as padded uncompressed
 * rows or as an RLE8/RLE4 escape stream, and both take their input top row first whatever order
 * the file stores. Every multi-byte field is written little-endian through Put. AsPlainV3 changes
 * only the header kind, so the same masks, palette and pixels go out under a 40-byte header.
 */
#include "platform/picture/BmpBuilder.h"

#include <algorithm>

namespace vopa::testing {
namespace {

// Appends the low bytes of v, least significant first; for example v = 0x0102 with bytes 2 appends
// 0x02 then 0x01.
void Put(QByteArray& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.append(char(v >> (8 * i)));
}

// Byte size of each header kind, which is also the value written as the header's first field.
int HeaderSize(BmpHeader h)
{
    switch (h) {
    case BmpHeader::Os2v1: return 12;
    case BmpHeader::Os2v2Short: return 16;
    case BmpHeader::Os2v2Full: return 64;
    case BmpHeader::V3: return 40;
    case BmpHeader::V3Rgb52: return 52;
    case BmpHeader::V3Rgba56: return 56;
    case BmpHeader::V4: return 108;
    case BmpHeader::V5: return 124;
    }
    return 40;
}

}  // namespace

QByteArray BuildBmp(const BmpFile& f)
{
    const int hs = HeaderSize(f.header);
    QByteArray info;
    Put(info, std::uint32_t(hs), 4);
    // The OS/2 v1 header holds only 16-bit width and height, planes and bit count; 4 + 2 + 2 + 2 +
    // 2 bytes fill its 12 exactly, so it gets no padding.
    if (f.header == BmpHeader::Os2v1) {
        Put(info, std::uint32_t(f.width), 2);
        Put(info, std::uint32_t(f.height), 2);
        Put(info, 1, 2);
        Put(info, std::uint32_t(f.bpp), 2);
    } else {
        Put(info, std::uint32_t(f.width), 4);
        // A negative height marks top-down rows; the cast keeps its two's-complement bits.
        Put(info, std::uint32_t(f.topDown ? -f.height : f.height), 4);
        Put(info, 1, 2);
        Put(info, std::uint32_t(f.bpp), 2);
        // The 16-byte header stops after the bit count; larger ones go on with compression, image
        // size, two resolutions of 2835 pixels per metre, colours used and colours important.
        if (hs > 16) {
            // Colours used is written as 0 when the palette has exactly 2^bpp entries, since 0
            // stands for the full table; at 4 bpp, 16 entries give 0 and 5 entries give 5.
            const bool full = f.bpp <= 8 && f.palette.size() == (std::size_t(1) << f.bpp);
            Put(info, f.compression, 4);
            Put(info, std::uint32_t(f.pixels.size()), 4);
            Put(info, 2835, 4);
            Put(info, 2835, 4);
            Put(info, full ? 0 : std::uint32_t(f.palette.size()), 4);
            Put(info, 0, 4);
        }
        // Masks inside the header: three for the 52-byte header, four from 56 bytes on; the
        // 64-byte OS/2 header has other fields there and gets none.
        if (hs >= 52 && f.header != BmpHeader::Os2v2Full) {
            for (int i = 0; i < (hs >= 56 ? 4 : 3); ++i) Put(info, f.masks[std::size_t(i)], 4);
            // V4 and V5 then name the sRGB colour space; their remaining fields stay zero from the
            // padding below.
            if (hs >= 108) Put(info, 0x73524742, 4);  // 'sRGB'
        }
        // Zero-fills up to hs, so every field not written reads as 0.
        info.append(QByteArray(hs - info.size(), '\0'));
    }
    // A 40-byte header carries its bit-field masks right after itself: three for compression 3,
    // four for 6.
    if (hs == 40 && (f.compression == 3 || f.compression == 6))
        for (int i = 0; i < (f.compression == 6 ? 4 : 3); ++i) Put(info, f.masks[std::size_t(i)], 4);
    // Palette entries are stored blue, green, red, with a zero fourth byte except in the 3-byte
    // OS/2 v1 layout.
    for (QRgb c : f.palette) {
        info.append(char(qBlue(c)));
        info.append(char(qGreen(c)));
        info.append(char(qRed(c)));
        if (f.header != BmpHeader::Os2v1) info.append('\0');
    }
    QByteArray out("BM");
    // Pixel data starts after the 14-byte file header, the info header, masks and palette; the
    // file size field adds the pixel bytes to that offset.
    const std::uint32_t offset = 14 + std::uint32_t(info.size());
    Put(out, offset + std::uint32_t(f.pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    return out + info + f.pixels;
}

QByteArray PackRows(const std::vector<std::uint32_t>& values, int w, int h, int bpp, bool topDown)
{
    // Rows are padded to a multiple of four bytes; for example w = 5 at 4 bpp is 20 bits, rounded
    // up to 32, a stride of 4.
    const int stride = ((w * bpp + 31) / 32) * 4;
    QByteArray out(qsizetype(stride) * h, '\0');
    for (int r = 0; r < h; ++r) {
        // Stored row r takes source row y, so a bottom-up file stores the last source row first.
        const int y = topDown ? r : h - 1 - r;
        auto* row = reinterpret_cast<std::uint8_t*>(out.data()) + qsizetype(r) * stride;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = values[std::size_t(y) * w + x];
            if (bpp < 8) {
                const int bit = x * bpp;
                // Sub-byte values fill each byte from the high bits down: at 4 bpp pixel 0 shifts
                // left by 4 into the upper nibble and pixel 1 by 0.
                row[bit / 8] |= std::uint8_t(v << (8 - bpp - bit % 8));
            } else {
                // Wider values go out little-endian, bpp / 8 bytes each.
                for (int b = 0; b < bpp / 8; ++b) row[x * (bpp / 8) + b] = std::uint8_t(v >> (8 * b));
            }
        }
    }
    return out;
}

QByteArray EncodeRle(const std::vector<std::uint8_t>& idx, int w, int h, bool four, bool topDown)
{
    QByteArray out;
    // Maps a stored row r to its source row, so the stream is built in file order for either row
    // direction.
    auto at = [&](int r, int x) { return idx[std::size_t(topDown ? r : h - 1 - r) * w + x]; };
    auto zeroFrom = [&](int r, int x) {  // is everything from (x, r) on in file order index 0?
        for (; r < h; ++r, x = 0)
            for (; x < w; ++x)
                if (at(r, x) != 0) return false;
        return true;
    };
    // Like zeroFrom, but limited to the rest of row r.
    auto rowZeroFrom = [&](int r, int x) {
        for (; x < w; ++x)
            if (at(r, x) != 0) return false;
        return true;
    };
    auto put = [&](int a, int b) {
        out.append(char(a));
        out.append(char(b));
    };
    for (int r = 0; r < h; ++r) {
        // Once every remaining pixel is index 0, the end-of-bitmap escape (0, 1) ends the stream
        // early.
        if (zeroFrom(r, 0)) {
            put(0, 1);
            return out;
        }
        // Whole rows of index 0 are stepped over with a vertical delta.
        int skip = 0;
        while (r + skip < h - 1 && skip < 255 && rowZeroFrom(r + skip, 0)) ++skip;
        // The delta escape (0, 2, 0, skip) moves down skip rows; skip stays at most h - 1 - r so
        // the landing row exists, and at most 255 so it fits in a byte.
        if (skip > 0) {
            put(0, 2);
            put(0, skip);
            r += skip;
        }
        int x = 0;
        // Encodes only until the rest of the row is zeros; the end-of-line escape below leaves
        // those pixels unwritten.
        while (x < w && !rowZeroFrom(r, x)) {
            int zeros = 0;
            while (x + zeros < w && at(r, x + zeros) == 0 && zeros < 255) ++zeros;
            // Three or more zeros inside the row are skipped with a horizontal delta (0, 2, zeros,
            // 0).
            if (zeros >= 3) {
                put(0, 2);
                put(zeros, 0);
                x += zeros;
                continue;
            }
            // An encoded run: one value for RLE8, an alternating pair for RLE4.
            const int a = at(r, x), b = x + 1 < w ? at(r, x + 1) : a;
            // For RLE4 the run alternates a and b by position; for example 1, 2, 1, 2, 1 gives a
            // run of 5 with the byte 0x12.
            int run = 1;
            while (x + run < w && run < 255 && at(r, x + run) == (four && (run & 1) ? b : a)) ++run;
            // A short run is still encoded when fewer than three pixels remain, since absolute
            // mode needs at least three.
            if (run >= 3 || w - x < 3) {
                put(run, four ? (a << 4) | b : a);
                x += run;
                continue;
            }
            // Absolute mode up to the next run of three or stretch of zeros.
            int n = 3;
            // Absolute mode grows from three pixels until three equal values begin, so the next
            // round of the loop encodes them as a run.
            while (x + n < w && n < 255) {
                const int v = at(r, x + n);
                if (x + n + 2 < w && at(r, x + n + 1) == v && at(r, x + n + 2) == v) break;
                ++n;
            }
            // The absolute escape (0, n) is followed by n indices, two per byte for RLE4.
            put(0, n);
            QByteArray data;
            for (int i = 0; i < n; ++i) {
                if (!four)
                    data.append(char(at(r, x + i)));
                else if (i % 2 == 0)
                    data.append(char(at(r, x + i) << 4));
                else
                    data[data.size() - 1] = char(data[data.size() - 1] | at(r, x + i));
            }
            // Absolute data is padded to an even byte count, because the format keeps it 16-bit
            // aligned.
            if (data.size() % 2) data.append('\0');
            out.append(data);
            x += n;
        }
        // End-of-line escape after each encoded row.
        put(0, 0);
    }
    // After the last row, the end-of-bitmap escape closes the stream.
    put(0, 1);
    return out;
}

BmpFile AsPlainV3(BmpFile f)
{
    f.header = BmpHeader::V3;
    return f;
}

}  // namespace vopa::testing
