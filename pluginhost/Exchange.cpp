/*
 * Carries a plug-in's answer back into a document. ExchangeSurface picks the surface that goes
 * out, and Difference finds the smallest box around every pixel that differs. ReadBackPicture
 * refuses unsound or wrongly sized answers, opens a DocumentChange, copies only that box into the
 * surface through BeginWrite, and marks the document changed.
 */
#include "pluginhost/Exchange.h"

#include "tools/Engine.h"

#include <algorithm>

namespace vopa {

Surface& ExchangeSurface(Document& doc) { return PaintTargetOf(doc).surface; }

namespace {

// The smallest rectangle holding every pixel in which a and b differ.
QRect Difference(const QImage& a, const QImage& b)
{
    // top < 0 means no differing row has been seen yet; left starts at the width so the first
    // std::min takes the row's x0.
    int top = -1, bottom = -1, left = a.width(), right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // Colours only: the pad byte of RGB32 pixels carries nothing.
        auto same = [](QRgb u, QRgb v) { return ((u ^ v) & 0x00FFFFFFu) == 0; };
        int x0 = 0;
        while (x0 < a.width() && same(p[x0], q[x0])) ++x0;
        // The whole row matches, so it cannot widen the box.
        if (x0 == a.width()) continue;
        int x1 = a.width() - 1;
        while (same(p[x1], q[x1])) --x1;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    // Identical pictures give a null QRect, which the caller sees as empty.
    if (top < 0) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

ReadBack ReadBackPicture(Document& doc, Surface& target, const PictureResult& answer)
{
    if (!answer.ok() || !answer.warning.isEmpty()) return ReadBack::Unreadable;
    if (answer.image.size() != target.Image().size()) return ReadBack::OtherSize;
    // Converted so that each scan line reads as QRgb values, pixel for pixel against the target's.
    const QImage picture = answer.image.convertToFormat(QImage::Format_RGB32);
    QRect changed = Difference(target.Image(), picture);
    if (changed.isEmpty()) return ReadBack::Unchanged;
    // It lives until the function returns, so it spans the write below.
    DocumentChange change(doc);
    QImage& img = target.BeginWrite(changed);
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + changed.left(), changed.width(),
                    reinterpret_cast<QRgb*>(img.scanLine(y)) + changed.left());
    doc.Dirty = -1;
    return ReadBack::Changed;
}

}  // namespace vopa
