#pragma once
// Small fixtures drawn as text: one character a pixel, '#' for the pen
// colour, '.' for the background, other letters as a test names them.
#include "platform/Surface.h"

#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace vopa::test {

inline const std::map<char, Colour>& DefaultPalette()
{
    static const std::map<char, Colour> p{{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0x0000FF}, {'g', 0x00FF00},
                                          {'b', 0xFF0000}, {'y', 0x00FFFF}};
    return p;
}

// The surface's pixels as text rows.
inline std::string Art(const Surface& s, const std::map<char, Colour>& pal = DefaultPalette())
{
    std::string out;
    for (int y = 0; y < s.ScaleHeight(); ++y) {
        for (int x = 0; x < s.ScaleWidth(); ++x) {
            const Colour c = s.Point(x, y);
            char ch = '?';
            for (const auto& [k, v] : pal)
                if (v == c) ch = k;
            out += ch;
        }
        out += '\n';
    }
    return out;
}

// Fills a surface from text rows (all rows the same length).
inline void FromArt(Surface& s, const std::string& art, const std::map<char, Colour>& pal = DefaultPalette())
{
    const QStringList rows = QString::fromStdString(art).split('\n', Qt::SkipEmptyParts);
    s.SetScaleSize(rows.front().size(), rows.size());
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) s.SetPixelV(x, y, pal.at(rows[y][x].toLatin1()));
    s.TakeDirty();
}

inline void Blank(Surface& s, int w, int h, Colour back = 0xFFFFFF)
{
    s.SetScaleSize(w, h);
    s.SetBackColor(back);
    s.TakeDirty();
}

}  // namespace vopa::test
