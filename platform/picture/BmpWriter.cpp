// 24-bit BMP writer: BITMAPINFOHEADER (40 bytes), uncompressed, bottom-up.
#include "platform/picture/PictureInternal.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace vopa::picture {
namespace {

// Pixel data starts right after the 14-byte file header and the 40-byte info header, so 54 is also
// the data offset written at byte 10.
constexpr int kHeaderBytes = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// BMP stores every multi-byte field low byte first; this helper and Put32 write that order
// whatever the host's order.
inline void Put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

struct Layout {
    int width = 0, height = 0;
    std::int64_t stride = 0;
    std::int64_t fileSize = 0;
};

// Fills in the layout, or fails with EINVAL for a null image and EFBIG when the file size would
// not fit the header's 32-bit size field.
bool Plan(const QImage& img, Layout& l, int* error)
{
    if (img.isNull()) {
        if (error) *error = EINVAL;
        return false;
    }
    l.width = img.width();
    l.height = img.height();
    // Each row is three bytes a pixel, rounded up to a multiple of four: width 5 gives 15 bytes,
    // padded to a stride of 16.
    l.stride = (std::int64_t(l.width) * 3 + 3) & ~std::int64_t(3);
    l.fileSize = kHeaderBytes + l.stride * l.height;
    if (l.fileSize > std::int64_t(0xFFFFFFFFu)) {
        if (error) *error = EFBIG;
        return false;
    }
    return true;
}

// h must hold kHeaderBytes bytes; zeroing first leaves the reserved fields and the colour counts
// at zero.
void Header(const Layout& l, std::uint8_t* h)
{
    std::memset(h, 0, kHeaderBytes);
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, std::uint32_t(l.fileSize));
    Put32(h + 10, kHeaderBytes);
    Put32(h + 14, 40);
    Put32(h + 18, std::uint32_t(l.width));
    // A positive height marks a bottom-up file, which is why both writers emit the last scan line
    // first.
    Put32(h + 22, std::uint32_t(l.height));
    Put16(h + 26, 1);
    Put16(h + 28, 24);
    Put32(h + 30, 0);  // BI_RGB
    Put32(h + 34, std::uint32_t(l.stride * l.height));
    Put32(h + 38, kPixelsPerMetre);
    Put32(h + 42, kPixelsPerMetre);
}

// One row of 0xAARRGGBB pixels as B G R triples, zero-padded to the stride.
void EncodeRow(const QRgb* s, std::uint8_t* d, int w, std::int64_t stride)
{
    int x = 0;
    std::uint8_t* out = d;
    // Four pixels into three 32-bit words.
    for (; x + 4 <= w; x += 4, out += 12) {
        const std::uint32_t p0 = s[x], p1 = s[x + 1], p2 = s[x + 2], p3 = s[x + 3];
        // The low 24 bits of p0 are its blue, green and red bytes, and p1's blue goes into the top
        // byte; alpha is dropped. The packing relies on memcpy storing each word low byte first,
        // as on a little-endian host.
        const std::uint32_t a = (p0 & 0xFFFFFFu) | (p1 << 24);
        const std::uint32_t b = ((p1 >> 8) & 0xFFFFu) | (p2 << 16);
        const std::uint32_t c = ((p2 >> 16) & 0xFFu) | (p3 << 8);
        std::memcpy(out, &a, 4);
        std::memcpy(out + 4, &b, 4);
        std::memcpy(out + 8, &c, 4);
    }
    for (; x < w; ++x, out += 3) {
        const QRgb p = s[x];
        out[0] = std::uint8_t(p);
        out[1] = std::uint8_t(p >> 8);
        out[2] = std::uint8_t(p >> 16);
    }
    // Zeroes the padding up to the stride; when the row is already a multiple of four bytes, the
    // count is zero.
    std::memset(out, 0, std::size_t(d + stride - out));
}

}  // namespace

bool WriteBMP24(const QImage& source, QIODevice& dev, int* error)
{
    Layout l;
    // Sizes are checked before the conversion, so an oversized picture fails without the cost of
    // converting it.
    if (!Plan(source, l, error)) return false;
    const QImage img = AsRgb32(source);
    if (img.isNull()) {
        if (error) *error = ENOMEM;
        return false;
    }
    // Rows go out in blocks of about 1 MiB.
    const int rowsPerBlock = int(std::clamp<std::int64_t>((std::int64_t(1) << 20) / l.stride, 1, l.height));
    // The header is staged in the same buffer, so the buffer is at least the header's size.
    std::vector<std::uint8_t> block(std::size_t(std::max<std::int64_t>(kHeaderBytes, l.stride * rowsPerBlock)));
    auto write = [&](const std::uint8_t* p, std::int64_t n) {
        // A short write counts as a failure; error is left untouched in that case.
        return dev.write(reinterpret_cast<const char*>(p), n) == n;
    };
    Header(l, block.data());
    if (!write(block.data(), kHeaderBytes)) return false;
    for (int y = l.height - 1; y >= 0;) {
        int n = 0;
        for (; n < rowsPerBlock && y >= 0; ++n, --y)
            EncodeRow(reinterpret_cast<const QRgb*>(img.constScanLine(y)), block.data() + n * l.stride, l.width,
                      l.stride);
        if (!write(block.data(), n * l.stride)) return false;
    }
    return true;
}

}  // namespace vopa::picture

namespace vopa {

// Builds the whole file in memory, returning an empty array on any failure.
QByteArray EncodeBMP24(const QImage& source)
{
    using namespace picture;
    Layout l;
    if (!Plan(source, l, nullptr)) return {};
    const QImage img = AsRgb32(source);
    if (img.isNull()) return {};
    QByteArray out(qsizetype(l.fileSize), Qt::Uninitialized);
    // Returns empty when the file size does not survive the conversion to qsizetype.
    if (out.size() != l.fileSize) return {};
    auto* d = reinterpret_cast<std::uint8_t*>(out.data());
    Header(l, d);
    d += kHeaderBytes;
    for (int y = l.height - 1; y >= 0; --y, d += l.stride)
        EncodeRow(reinterpret_cast<const QRgb*>(img.constScanLine(y)), d, l.width, l.stride);
    return out;
}

}  // namespace vopa
