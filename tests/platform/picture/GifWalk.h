/*
 * Reads a GIF's logical screen descriptor, steps over the global colour table and any extension
 * blocks, and records the offset and frame rectangle of the first image descriptor in a GifLayout.
 * MoveFirstFrame then rewrites the left and top fields at that offset in place, so it needs a
 * layout that WalkGif took from the same bytes and that found a descriptor.
 */
#pragma once
// Just enough of the GIF layout for the tests to find the first image
// descriptor and to move the first frame.
#include <QByteArray>
#include <QRgb>

namespace vopa::testing {

struct GifLayout {
    int screenWidth = 0, screenHeight = 0;
    bool hasGlobalTable = false;
    int globalColours = 0;
    int backgroundIndex = 0;
    qsizetype descriptor = -1;  // offset of the first 0x2C byte
    int left = 0, top = 0, width = 0, height = 0;
};

inline int Le16(const QByteArray& d, qsizetype at)
{
    return int(uchar(d[at])) | (int(uchar(d[at + 1])) << 8);
}

inline GifLayout WalkGif(const QByteArray& d)
{
    GifLayout g;
    // Too short for header and screen descriptor: every field keeps its default and descriptor
    // stays -1.
    if (d.size() < 13) return g;
    g.screenWidth = Le16(d, 6);
    g.screenHeight = Le16(d, 8);
    const int flags = uchar(d[10]);
    g.backgroundIndex = uchar(d[11]);
    qsizetype pos = 13;
    if (flags & 0x80) {
        g.hasGlobalTable = true;
        // The low three flag bits give the table size; for example 3 gives 2^4 = 16 colours of
        // three bytes each.
        g.globalColours = 1 << ((flags & 7) + 1);
        pos += 3 * g.globalColours;
    }
    while (pos < d.size()) {
        const int b = uchar(d[pos]);
        if (b == 0x21) {
            // Skips the introducer and label, then each length-prefixed sub-block up to the zero
            // terminator.
            pos += 2;
            while (pos < d.size() && d[pos] != 0) pos += uchar(d[pos]) + 1;
            ++pos;
        } else if (b == 0x2C && pos + 10 <= d.size()) {
            g.descriptor = pos;
            g.left = Le16(d, pos + 1);
            g.top = Le16(d, pos + 3);
            g.width = Le16(d, pos + 5);
            g.height = Le16(d, pos + 7);
            break;
        } else {
            // Any other byte, or a descriptor cut short, ends the walk with descriptor left at -1.
            break;
        }
    }
    return g;
}

inline void MoveFirstFrame(QByteArray& d, const GifLayout& g, int left, int top)
{
    d[g.descriptor + 1] = char(left);
    d[g.descriptor + 2] = char(left >> 8);
    d[g.descriptor + 3] = char(top);
    d[g.descriptor + 4] = char(top >> 8);
}

}  // namespace vopa::testing
