#pragma once
// Picture files: reading BMP, GIF, JPEG and PNG into the program's image
// format (QImage::Format_RGB32), and writing them in the format the file
// name asks for.
//
// The reader picks the decoder from the first bytes of the file ("BM",
// "GIF8", FF D8, the PNG signature), never from the file name. Damaged files are either refused
// with a plain reason or read with deterministic pixels for the damaged part
// and a warning; they never give uninitialised pixels.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace vopa {

// Why a file was refused, for the message the user sees.
enum class PictureProblem {
    None,
    Missing,        // no file at the path
    CannotRead,     // the file could not be opened or read
    NotAFile,       // a folder, a FIFO, a device: only regular files are read
    UnknownFormat,  // empty, or not a BMP, GIF, JPEG or PNG file
    Damaged,        // the file's structure is broken
    TooShort,       // far too short for the picture its header claims
    TooLarge,       // the picture would not fit in memory (PictureFits)
};

struct PictureResult {
    QImage image;     // Format_RGB32; null when the file was refused
    PictureProblem problem = PictureProblem::None;
    QString error;    // why the file was refused (plain English, for logs and tests)
    QString warning;  // set when the picture was read but part of it was damaged
    // The picture size the file's header claims, once it is known.
    qint64 width = 0, height = 0;
    bool ok() const { return !image.isNull(); }
};

// The one memory guard for pictures: a w x h picture is admitted when its
// 4 bytes per pixel fit in a quarter of the machine's physical memory (its
// undo copy, a selection and the clipboard may need as much again). Every
// reader, New, and everything that makes a picture asks it before
// allocating.
bool PictureFits(qint64 w, qint64 h);
// The bytes the guard admits.
qint64 PictureMemoryBudget();
// Tests lower or raise the budget; 0 restores the machine's.
void SetPictureMemoryBudgetForTesting(qint64 bytes);

// Reads the file's header first and decides from it (the format, the
// picture's size, the memory guard) before anything more is read or
// allocated; the pixel data then streams from the file into the picture,
// which is the only large thing held. A file that is no picture costs its
// first few bytes.
PictureResult LoadPicture(const QString& path);
// Why a picture file was refused, in the user's words (Korean); empty when
// it was read.
QString PictureProblemText(const PictureResult& pic);
PictureResult LoadPictureFromMemory(const QByteArray& data);

// The formats a picture is written in.
enum class PictureFormat { Bmp, Png, Jpeg, Gif };

// The format a file name asks for, by its extension, whatever its case:
// ".png" PNG; ".jpg", ".jpeg", ".jpe", ".jfif" JPEG; ".gif" GIF; any other
// name, or none, BMP.
PictureFormat PictureFormatForName(const QString& path);

// Writes the picture in the format its name asks for: PNG (8-bit RGB),
// JPEG (quality 92, 4:4:4, optimised Huffman tables, baseline), GIF (the
// exact palette for at most 256 colours, else reduced to 256 with
// dithering), else a 24-bit uncompressed bottom-up BMP; no extension is
// ever added. The file is replaced atomically (temporary file, then rename):
// if writing fails the old file stays as it was, and *error says why in the
// user's words (WriteFailureReason). A path that is a symbolic link is
// written through to the link's final target; the link itself stays, and so
// do the replaced file's permissions.
bool SavePicture(const QImage& img, const QString& path, QString* error = nullptr);

// For fixed paths the program owns (the exchange bitmap): always a BMP;
// whatever sits at the path, a file or a symbolic link, is never followed but
// replaced by the new file (WriteOwnedFile).
bool SavePictureOwnedPath(const QImage& img, const QString& path, QString* error = nullptr);

// The bytes of a 24-bit bottom-up BMP file; empty if the picture is null or
// too large for the format's 32-bit sizes.
QByteArray EncodeBMP24(const QImage& img);

}  // namespace vopa
