/*
 * Runs ImageMagick's convert as a separate process to decode a file's first frame into a temporary
 * PPM, which ParsePpm turns into an RGB32 image for comparison. ComparePixels finds the largest
 * per-channel difference between two images of the same size and the first pixel where it occurs,
 * and Describe turns that into a failure message. ReadAll and WriteAll are whole-file helpers;
 * ReadAll returns an empty array when the file cannot be opened.
 */
#include "platform/picture/Magick.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdlib>
#include <sstream>

namespace vopa::testing {

bool HaveMagick()
{
    return QFileInfo(kConvert).isExecutable();
}

bool RunConvert(const QStringList& args, QString* output)
{
    QProcess p;
    // Merged channels let the log hold standard output and error output together.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kConvert, args);
    if (!p.waitForStarted(10000)) {
        if (output) *output = QStringLiteral("cannot start ") + kConvert;
        return false;
    }
    // Closing the write channel gives convert an immediate end of input.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    // Success needs both a normal exit and status 0, so a crash counts as failure.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QImage ParsePpm(const QByteArray& d)
{
    // P6 <w> <h> <maxval> then one whitespace byte, then the samples.
    int pos = 0;
    // Returns the next whitespace-separated token, skipping '#' comments to the end of their line;
    // at the end of the data it returns an empty array.
    auto token = [&]() -> QByteArray {
        while (pos < d.size()) {
            if (d[pos] == '#') {
                while (pos < d.size() && d[pos] != '\n') ++pos;
            } else if (d[pos] == ' ' || d[pos] == '\n' || d[pos] == '\r' || d[pos] == '\t') {
                ++pos;
            } else {
                break;
            }
        }
        const int start = pos;
        while (pos < d.size() && !QByteArrayView(" \n\r\t").contains(d[pos])) ++pos;
        return d.mid(start, pos - start);
    };
    if (token() != "P6") return {};
    const int w = token().toInt(), h = token().toInt(), maxval = token().toInt();
    // Skips exactly one byte after maxval, because the first sample may itself have a whitespace
    // value.
    ++pos;
    // Only maxval 255 is accepted, and at least w * h * 3 sample bytes must follow; any other case
    // gives a null image.
    if (w <= 0 || h <= 0 || maxval != 255 || d.size() - pos < qsizetype(w) * h * 3) return {};
    QImage img(w, h, QImage::Format_RGB32);
    const auto* s = reinterpret_cast<const uchar*>(d.constData()) + pos;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x, s += 3) out[x] = qRgb(s[0], s[1], s[2]);
    }
    return img;
}

QImage MagickDecode(const QString& file, QString* why, const QStringList& options)
{
    // The temporary file only reserves a unique name; it is closed so convert can write that path,
    // and it is removed when out goes out of scope.
    QTemporaryFile out(QStringLiteral("/tmp/vopa-magick-XXXXXX.ppm"));
    if (!out.open()) {
        *why = QStringLiteral("no temporary file");
        return {};
    }
    out.close();
    QString log;
    // The [0] suffix picks the first frame; the caller's options come before alpha removal and
    // 8-bit depth, and the exit status is ignored in favour of whether a readable PPM appeared.
    RunConvert(QStringList{file + QStringLiteral("[0]")} + options +
                   QStringList{QStringLiteral("-alpha"), QStringLiteral("off"), QStringLiteral("-depth"),
                               QStringLiteral("8"), QStringLiteral("ppm:") + out.fileName()},
               &log);
    const QImage img = ParsePpm(ReadAll(out.fileName()));
    if (img.isNull()) *why = QStringLiteral("ImageMagick could not decode %1: %2").arg(file, log);
    return img;
}

PixelDiff ComparePixels(const QImage& got, const QImage& want)
{
    PixelDiff d;
    // A size mismatch reports 256, above any channel difference, with no position.
    if (got.size() != want.size()) {
        d.sizeDiffers = true;
        d.max = 256;
        return d;
    }
    for (int y = 0; y < got.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(want.constScanLine(y));
        for (int x = 0; x < got.width(); ++x) {
            const int m = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            // Strictly greater keeps the first pixel, in row order, that reaches the maximum.
            if (m > d.max) {
                d.max = m;
                d.x = x;
                d.y = y;
            }
        }
    }
    return d;
}

std::string PixelDiff::Describe(const QImage& got, const QImage& want) const
{
    std::ostringstream s;
    if (sizeDiffers) {
        s << "size " << got.width() << "x" << got.height() << ", expected " << want.width() << "x"
          << want.height();
    } else if (x >= 0) {
        // x stays -1 when every pixel matched, because max only rises above 0 at a difference.
        s << "max channel difference " << max << " at (" << x << "," << y << "): got #" << std::hex
          << (got.pixel(x, y) & 0xFFFFFF) << ", expected #" << (want.pixel(x, y) & 0xFFFFFF);
    } else {
        s << "identical";
    }
    return s.str();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // Truncates first; true only when every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

}  // namespace vopa::testing
