#pragma once
// Picture files: reading BMP, GIF and JPEG into the program's image format
// (QImage::Format_RGB32) and writing 24-bit BMP files.
//
// The reader picks the decoder from the first bytes of the file ("BM",
// "GIF8", FF D8), never from the file name. Damaged files are either refused
// with a plain reason or read with deterministic pixels for the damaged part
// and a warning; they never give uninitialised pixels.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace vopa {

struct PictureResult {
    QImage image;     // Format_RGB32; null when the file was refused
    QString error;    // why the file was refused (plain English, no UI text)
    QString warning;  // set when the picture was read but part of it was damaged
    bool ok() const { return !image.isNull(); }
};

PictureResult LoadPicture(const QString& path);
PictureResult LoadPictureFromMemory(const QByteArray& data);

// Writes a 24-bit uncompressed bottom-up BMP, whatever the extension.
// The file is replaced atomically (temporary file, then rename): if writing
// fails the old file stays as it was. A path that is a symbolic link is
// written through to the link's final target; the link itself stays.
bool SavePicture(const QImage& img, const QString& path, QString* error = nullptr);

// For fixed paths the program owns (the exchange bitmap, swatch files):
// whatever sits at the path, a file or a symbolic link, is never followed
// but replaced by the new file.
bool SavePictureOwnedPath(const QImage& img, const QString& path, QString* error = nullptr);

// The bytes of a 24-bit bottom-up BMP file; empty if the picture is null or
// too large for the format's 32-bit sizes.
QByteArray EncodeBMP24(const QImage& img);

}  // namespace vopa
