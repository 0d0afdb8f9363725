#pragma once
// What every fuzz input must satisfy: a refusal has a reason; a picture is
// RGB32 with opaque pixels and survives our own BMP round trip unchanged.
#include <cstdlib>

#include "platform/picture/PictureInternal.h"

namespace vopa::fuzz {

inline void Require(bool ok)
{
    if (!ok) std::abort();
}

inline void CheckResult(const PictureResult& r)
{
    if (!r.ok()) {
        Require(!r.error.isEmpty());
        return;
    }
    Require(r.error.isEmpty());
    Require(r.image.format() == QImage::Format_RGB32);
    const QImage& img = r.image;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) Require(qAlpha(row[x]) == 255);
    }
    if (qint64(img.width()) * img.height() <= 1 << 20) {
        const QByteArray bmp = EncodeBMP24(img);
        const PictureResult back =
            picture::DecodeBMP(reinterpret_cast<const std::uint8_t*>(bmp.constData()), std::size_t(bmp.size()));
        Require(back.ok() && back.warning.isEmpty() && back.image == img);
    }
}

// Inputs may claim any picture size; keep one run's allocation small.
inline void LimitMemory()
{
    picture::SetMemoryBudgetForTesting(std::int64_t(4) << 20);
}

}  // namespace vopa::fuzz
