// BMP reader: Windows v3/v4/v5 (and the 52/56-byte variants), OS/2 1.x and
// OS/2 2.x headers; 1, 4, 8, 16, 24 and 32 bits per pixel; RLE4, RLE8 and
// bit-field masks; bottom-up and top-down rows.
//
// Fill rules for what the file does not provide:
//  - indices past the end of the palette show palette entry 0;
//  - palette entries the file is too short to hold are black;
//  - pixels an RLE stream skips (deltas, early end of line or of bitmap)
//    show palette entry 0, like the rest of an RLE picture whose stream is
//    cut short (the latter with a warning);
//  - an uncompressed picture whose pixel data is cut short keeps the rows
//    (and whole pixels of the last row) that are there; the rest is black
//    and the result carries a warning.
//  - RLE runs that would pass the end of a row are clipped to the row.
//
// Transparency: a 16- or 32-bit file whose header gives an alpha mask (bit
// fields with an alpha mask, or the alpha mask of a v4 or v5 header) has
// its pixels laid over white, unless every pixel's alpha bits are zero
// (files that leave the alpha unused); an alpha of n bits expands like the
// colours, so a one-bit 1 is opaque. Without an alpha mask the bits the
// colour masks leave out are ignored.
//
// The rows stream from the file straight into the picture.
#include "platform/picture/PictureInternal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace vopa::picture {
namespace {

constexpr QRgb kBlack = 0xFF000000u;

inline std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

enum class Compression { None, Rle8, Rle4, BitFields };

// One colour channel of a bit-field pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    std::array<std::uint8_t, 256> expand{};  // for bits <= 8

    void Set(std::uint32_t m)
    {
        mask = m;
        if (m == 0) return;
        shift = __builtin_ctz(m);
        bits = 32 - __builtin_clz(m >> shift);
        if (bits <= 8)
            for (std::uint32_t v = 0; v < (1u << bits); ++v) expand[v] = std::uint8_t(ExpandChannel(v, bits));
    }
    std::uint32_t Get(std::uint32_t px) const
    {
        if (mask == 0) return 0;
        const std::uint32_t v = (px & mask) >> shift;
        return bits <= 8 ? expand[v] : (v >> (bits - 8));
    }
};

struct Masks {
    Channel r, g, b, a;
    bool Standard32() const
    {
        return r.mask == 0xFF0000u && g.mask == 0xFF00u && b.mask == 0xFFu && (a.mask == 0 || a.mask == 0xFF000000u);
    }
    // With an alpha mask the pixel keeps its alpha, to be laid over white
    // once the whole picture is read.
    QRgb Pixel(std::uint32_t px) const
    {
        const QRgb alpha = a.mask ? a.Get(px) << 24 : kBlack;
        return alpha | (r.Get(px) << 16) | (g.Get(px) << 8) | b.Get(px);
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    Compression compression = Compression::None;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    std::size_t paletteStart = 0;
    int paletteEntrySize = 4;
    std::uint32_t colours = 0;
    std::uint32_t pixelOffset = 0;
};

// Fills h from the file's headers, read from the input's start (the input
// is left after the headers and masks, where a palette starts), or returns
// the reason for refusing it.
QString ParseHeader(PictureInput& in, Header& h)
{
    std::uint8_t d[14 + 124];
    if (in.Read(d, 18) < 18) return QStringLiteral("truncated BMP header");
    h.pixelOffset = U32(d + 10);
    const std::uint32_t hs = U32(d + 14);
    enum { Os2v1, Os2v2, Windows } kind;
    if (hs == 12)
        kind = Os2v1;
    else if (hs == 40 || hs == 52 || hs == 56 || hs == 108 || hs == 124)
        kind = Windows;
    else if (hs >= 16 && hs <= 64)
        kind = Os2v2;
    else
        return QStringLiteral("unsupported BMP header size %1").arg(hs);
    if (in.Read(d + 18, hs - 4) < hs - 4) return QStringLiteral("truncated BMP header");
    const std::uint8_t* p = d + 14;

    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    if (kind == Os2v1) {
        h.width = U16(p + 4);
        h.height = U16(p + 6);
        h.bpp = U16(p + 10);
        h.paletteEntrySize = 3;
    } else {
        h.width = std::int32_t(U32(p + 4));
        const std::int32_t height = std::int32_t(U32(p + 8));
        if (height == INT32_MIN) return QStringLiteral("invalid picture size");
        h.topDown = height < 0;
        h.height = height < 0 ? -std::int64_t(height) : height;
        h.bpp = U16(p + 14);
        if (hs >= 20) compression = U32(p + 16);
        if (hs >= 36) clrUsed = U32(p + 32);
    }
    if (h.width <= 0 || h.height <= 0)
        return QStringLiteral("invalid picture size %1 x %2").arg(h.width).arg(h.height);

    switch (compression) {
    case 0: h.compression = Compression::None; break;
    case 1: h.compression = Compression::Rle8; break;
    case 2: h.compression = Compression::Rle4; break;
    case 3:
        if (kind == Os2v2) return QStringLiteral("Huffman-coded OS/2 bitmaps are not supported");
        h.compression = Compression::BitFields;
        break;
    case 4:
        if (kind == Os2v2) return QStringLiteral("RLE24-coded OS/2 bitmaps are not supported");
        return QStringLiteral("BMP with embedded JPEG data is not supported");
    case 5: return QStringLiteral("BMP with embedded PNG data is not supported");
    case 6: h.compression = Compression::BitFields; break;  // with an alpha mask we ignore
    default: return QStringLiteral("unknown BMP compression %1").arg(compression);
    }

    switch (h.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return QStringLiteral("unsupported bit depth %1").arg(h.bpp);
    }
    if ((h.compression == Compression::Rle8 && h.bpp != 8) ||
        (h.compression == Compression::Rle4 && h.bpp != 4) ||
        (h.compression == Compression::BitFields && h.bpp != 16 && h.bpp != 32))
        return QStringLiteral("compression does not match bit depth %1").arg(h.bpp);

    std::size_t afterHeader = 14 + std::size_t(hs);
    if (h.compression == Compression::BitFields) {
        if (hs >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = U32(p + 40 + 4 * i);
        } else {
            // A 40-byte header is followed by the masks (four with alpha).
            const std::size_t n = compression == 6 ? 16 : 12;
            std::uint8_t m[16];
            if (in.Read(m, n) < n) return QStringLiteral("truncated BMP colour masks");
            for (std::size_t i = 0; i < n / 4; ++i) h.masks[i] = U32(m + 4 * i);
            afterHeader += n;
        }
    } else if (h.bpp == 16) {
        h.masks[0] = 0x7C00u; h.masks[1] = 0x03E0u; h.masks[2] = 0x001Fu;
    } else if (h.bpp == 32) {
        h.masks[0] = 0xFF0000u; h.masks[1] = 0xFF00u; h.masks[2] = 0xFFu;
    }
    // The alpha mask of a 56-byte, v4 or v5 header counts with bit fields
    // and, in v4 and v5 headers, with plain 16- and 32-bit pixels too.
    if (kind == Windows && hs >= 56 && (h.bpp == 16 || h.bpp == 32) &&
        (h.compression == Compression::BitFields || hs >= 108))
        h.masks[3] = U32(p + 52);

    if (h.bpp <= 8) {
        const std::uint32_t max = 1u << h.bpp;
        h.colours = (clrUsed == 0 || clrUsed > max) ? max : clrUsed;
        h.paletteStart = afterHeader;
    }
    if (h.pixelOffset >= std::uint64_t(in.Size())) return QStringLiteral("no pixel data");
    return {};
}

// Palette lookup for every possible index, read from where the input
// stands (the palette's start): entries past the palette show entry 0,
// entries missing from a short file are black.
std::array<QRgb, 256> ReadPalette(PictureInput& in, const Header& h, bool* cut)
{
    std::array<QRgb, 256> lut;
    lut.fill(kBlack);
    std::uint8_t bytes[256 * 4];
    const std::size_t got = in.Read(bytes, std::size_t(h.colours) * h.paletteEntrySize);
    *cut = false;
    for (std::uint32_t i = 0; i < h.colours; ++i) {
        const std::size_t at = std::size_t(i) * h.paletteEntrySize;
        if (at + 3 > got) {
            *cut = true;
            break;
        }
        lut[i] = kBlack | (QRgb(bytes[at + 2]) << 16) | (QRgb(bytes[at + 1]) << 8) | bytes[at];
    }
    for (std::uint32_t i = h.colours; i < 256; ++i) lut[i] = lut[0];
    return lut;
}

// Decodes one uncompressed row of width pixels.
class RowDecoder {
public:
    RowDecoder(const Header& h, const std::array<QRgb, 256>& lut) : h_(h), lut_(lut)
    {
        masks_.r.Set(h.masks[0]);
        masks_.g.Set(h.masks[1]);
        masks_.b.Set(h.masks[2]);
        masks_.a.Set(h.masks[3]);
        if (h.bpp == 16) {
            lut16_.resize(65536);
            for (std::uint32_t v = 0; v < 65536; ++v) lut16_[v] = masks_.Pixel(v);
        }
        standard32_ = h.bpp == 32 && masks_.Standard32();
    }

    void operator()(const std::uint8_t* s, QRgb* out, int w) const
    {
        switch (h_.bpp) {
        case 1: {
            int x = 0;
            for (; x + 8 <= w; x += 8, ++s) {
                const unsigned b = *s;
                for (int k = 0; k < 8; ++k) out[x + k] = lut_[(b >> (7 - k)) & 1];
            }
            for (int k = 0; x < w; ++x, ++k) out[x] = lut_[(*s >> (7 - k)) & 1];
            break;
        }
        case 4: {
            int x = 0;
            for (; x + 2 <= w; x += 2, ++s) {
                out[x] = lut_[*s >> 4];
                out[x + 1] = lut_[*s & 15];
            }
            if (x < w) out[x] = lut_[*s >> 4];
            break;
        }
        case 8:
            for (int x = 0; x < w; ++x) out[x] = lut_[s[x]];
            break;
        case 16:
            for (int x = 0; x < w; ++x) out[x] = lut16_[U16(s + 2 * x)];
            break;
        case 24: {
            int x = 0;
            // Four pixels from three 32-bit words.
            for (; x + 4 <= w; x += 4, s += 12) {
                std::uint32_t a, b, c;
                std::memcpy(&a, s, 4);
                std::memcpy(&b, s + 4, 4);
                std::memcpy(&c, s + 8, 4);
                out[x] = kBlack | a;
                out[x + 1] = kBlack | (a >> 24) | (b << 8);
                out[x + 2] = kBlack | (b >> 16) | (c << 16);
                out[x + 3] = kBlack | (c >> 8);
            }
            for (; x < w; ++x, s += 3) out[x] = kBlack | (QRgb(s[2]) << 16) | (QRgb(s[1]) << 8) | s[0];
            break;
        }
        case 32:
            if (standard32_) {
                const std::uint32_t opaque = masks_.a.mask ? 0 : kBlack;
                for (int x = 0; x < w; ++x) {
                    std::uint32_t v;
                    std::memcpy(&v, s + 4 * x, 4);
                    out[x] = opaque | v;
                }
            } else {
                for (int x = 0; x < w; ++x) out[x] = masks_.Pixel(U32(s + 4 * x));
            }
            break;
        }
    }

private:
    const Header& h_;
    const std::array<QRgb, 256>& lut_;
    Masks masks_;
    std::vector<QRgb> lut16_;
    bool standard32_ = false;
};

inline QRgb* Row(QImage& img, const Header& h, std::int64_t fileRow)
{
    const int y = int(h.topDown ? fileRow : h.height - 1 - fileRow);
    return reinterpret_cast<QRgb*>(img.scanLine(y));
}

// The fewest bytes a file with this header can have and still hold the
// picture it claims, or enough of it to be read as damaged.
//  - Uncompressed: a file whose pixel data holds less than an eighth of the
//    rows is far too short: pixelOffset + stride x ceil(height / 8).
//  - RLE: the shortest valid stream is the end-of-bitmap escape alone
//    (00 01, every pixel left as palette entry 0), so pixelOffset + 2. Only
//    the memory guard limits such a picture.
std::int64_t MinimumFileSize(const Header& h)
{
    if (h.compression == Compression::Rle8 || h.compression == Compression::Rle4) return std::int64_t(h.pixelOffset) + 2;
    const std::int64_t stride = ((h.width * h.bpp + 31) / 32) * 4;
    const std::int64_t rows = (h.height + 7) / 8;
    std::int64_t bytes = 0;
    if (__builtin_mul_overflow(stride, rows, &bytes) || __builtin_add_overflow(bytes, std::int64_t(h.pixelOffset), &bytes))
        return std::numeric_limits<std::int64_t>::max();
    return bytes;
}

// Returns true if the data was complete. *seen collects the OR of every
// pixel the file gave.
bool DecodeUncompressed(PictureInput& in, const Header& h, const std::array<QRgb, 256>& lut, QImage& img,
                        QRgb* seen)
{
    auto collect = [seen](const QRgb* row, std::int64_t n) {
        QRgb all = 0;
        for (std::int64_t x = 0; x < n; ++x) all |= row[x];
        *seen |= all;
    };
    const std::size_t stride = std::size_t(((h.width * h.bpp + 31) / 32) * 4);
    const int w = int(h.width);
    RowDecoder decode(h, lut);
    for (std::int64_t r = 0; r < h.height; ++r) {
        std::size_t got = 0;
        const std::uint8_t* s = in.Peek(stride, &got);
        QRgb* out = Row(img, h, r);
        if (got == stride) {
            decode(s, out, w);
            if (h.masks[3]) collect(out, w);
            in.Skip(std::int64_t(stride));
            continue;
        }
        // The row the data ends in keeps its whole pixels; the rest is black.
        std::vector<std::uint8_t> partial(stride, 0);
        if (got) std::memcpy(partial.data(), s, got);
        decode(partial.data(), out, w);
        const std::int64_t whole = std::min<std::int64_t>(w, std::int64_t(got) * 8 / h.bpp);
        if (h.masks[3]) collect(out, whole);
        std::fill(out + whole, out + w, kBlack);
        for (std::int64_t rest = r + 1; rest < h.height; ++rest) {
            QRgb* o = Row(img, h, rest);
            std::fill(o, o + w, kBlack);
        }
        return false;
    }
    return true;
}

// Returns true unless the stream ran out before its end-of-bitmap mark or
// before the last row.
bool DecodeRle(PictureInput& in, const Header& h, const std::array<QRgb, 256>& lut, QImage& img)
{
    img.fill(lut[0]);
    const bool four = h.compression == Compression::Rle4;
    const std::int64_t w = h.width;
    std::int64_t x = 0, y = 0;
    auto put = [&](QRgb* row, std::int64_t n, auto colourAt) {
        const std::int64_t end = std::min(w, x + n);
        for (std::int64_t i = 0; x + i < end; ++i) row[x + i] = colourAt(i);
        x += n;
    };
    while (y < h.height) {
        const int count = in.Byte(), value = in.Byte();
        if (count < 0 || value < 0) return false;
        QRgb* row = Row(img, h, y);
        if (count > 0) {
            if (four) {
                const QRgb c[2] = {lut[value >> 4], lut[value & 15]};
                put(row, count, [&](std::int64_t i) { return c[i & 1]; });
            } else {
                const QRgb c = lut[value];
                put(row, count, [&](std::int64_t) { return c; });
            }
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return true;
        case 2: {  // delta
            const int dx = in.Byte(), dy = in.Byte();
            if (dx < 0 || dy < 0) return false;
            x += dx;
            y += dy;
            break;
        }
        default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            std::uint8_t s[255];
            const std::size_t have = in.Read(s, bytes);
            const std::int64_t n = four ? std::min<std::int64_t>(value, 2 * have) : have;
            if (four)
                put(row, n, [&](std::int64_t i) { return lut[(i & 1) ? (s[i >> 1] & 15) : (s[i >> 1] >> 4)]; });
            else
                put(row, n, [&](std::int64_t i) { return lut[s[i]]; });
            if (have < bytes) return false;
            if (bytes & 1) in.Byte();
            break;
        }
        }
    }
    return true;
}

// Pixels that kept their alpha go over white, unless no pixel the file
// gave has any (seen is the OR of them all): a file that leaves its alpha
// unused is opaque.
void ApplyAlpha(QImage& img, QRgb seen)
{
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        if (qAlpha(seen) != 0)
            FlattenRow8(row, w);
        else
            for (int x = 0; x < w; ++x) row[x] |= kBlack;
    }
}

}  // namespace

std::uint32_t ExpandChannel(std::uint32_t v, int bits)
{
    if (bits <= 0) return 0;
    if (bits >= 8) return (v >> (bits - 8)) & 0xFFu;
    v &= (1u << bits) - 1;
    std::uint32_t out = 0;
    for (int s = 8 - bits; s > -bits; s -= bits) out |= s >= 0 ? (v << s) : (v >> -s);
    return out & 0xFFu;
}

PictureResult DecodeBMP(PictureInput& in)
{
    std::size_t n = 0;
    const std::uint8_t* magic = in.Peek(2, &n);
    if (n < 2 || magic[0] != 'B' || magic[1] != 'M')
        return Refuse(QStringLiteral("not a BMP file"), PictureProblem::UnknownFormat);
    Header h;
    if (QString why = ParseHeader(in, h); !why.isEmpty()) return Refuse(why);

    PictureResult r;
    bool paletteCut = false;
    const std::array<QRgb, 256> lut = h.bpp <= 8 ? ReadPalette(in, h, &paletteCut) : std::array<QRgb, 256>{};
    const bool rle = h.compression == Compression::Rle8 || h.compression == Compression::Rle4;
    if (!AdmitPicture(r, h.width, h.height, in.Size(), MinimumFileSize(h))) return r;
    r.image = AllocatePicture(r, h.width, h.height);
    if (r.image.isNull()) return r;

    in.Seek(h.pixelOffset);
    QRgb seen = 0;
    const bool complete = rle ? DecodeRle(in, h, lut, r.image) : DecodeUncompressed(in, h, lut, r.image, &seen);
    if (h.masks[3] != 0) ApplyAlpha(r.image, seen);
    if (paletteCut) r.warning = QStringLiteral("truncated palette; missing colours are black");
    if (!complete) {
        const QString w = rle ? QStringLiteral("truncated RLE data; the rest shows palette colour 0")
                              : QStringLiteral("truncated pixel data; the missing part is black");
        r.warning = r.warning.isEmpty() ? w : r.warning + QStringLiteral("; ") + w;
    }
    return r;
}

PictureResult DecodeBMP(const std::uint8_t* data, std::size_t size)
{
    PictureInput in(data, size);
    return DecodeBMP(in);
}

}  // namespace vopa::picture
