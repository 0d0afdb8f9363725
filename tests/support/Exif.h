#pragma once
// Gives a JPEG file an EXIF block holding just an orientation, as a camera
// writes it: an APP1 marker right after the start of image, "Exif\0\0", a
// little-endian TIFF header and one IFD with the tag 0x0112 (a SHORT).
#include <QByteArray>

namespace vopa::test {

inline QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation)
{
    const QByteArray exif = QByteArray("Exif\0\0", 6) +
                            QByteArray::fromHex("49492a00 08000000"            // II*, first IFD at 8
                                                "0100"                         // one entry
                                                "1201 0300 01000000") +        // 0x0112, SHORT, 1 value
                            QByteArray(1, char(orientation)) +
                            QByteArray::fromHex("000000 00000000");            // value padding, no next IFD
    const int length = int(exif.size()) + 2;
    const QByteArray app1 = QByteArray::fromHex("ffe1") + char(length >> 8) + char(length & 0xFF) + exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

}  // namespace vopa::test
