#pragma once
// Whole-file reading of regular files, and the writing of files: the user's
// pictures, and the files at fixed paths the program owns (the exchange
// bitmap, the swatch file). Every write goes to a fresh file beside the
// target, renamed over it at the end, so a failure never harms the old file.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>

class QIODevice;

namespace vopa {

enum class FileProblem {
    None,
    Missing,     // nothing sits at the path
    CannotRead,  // it could not be opened or read
    NotAFile,    // a folder, a FIFO, a device: only regular files are read
};

// Opens a regular file for reading: without blocking and checked on the
// open file, so a FIFO or a device never hangs the program. Returns the file
// descriptor (the caller closes it) and sets *size, or -1 with *problem.
int OpenRegularFile(const QString& path, qint64* size, FileProblem* problem, QString* error = nullptr);

// Reads the whole file into data, opened as OpenRegularFile opens it.
FileProblem ReadRegularFile(const QString& path, QByteArray& data, QString* error = nullptr);

// Writes the content to dev; false on failure. A failure of dev itself is
// known from dev; for any other cause the writer sets *error to the system
// error number that says it (ENOMEM, EFBIG for a picture too large for its
// format). A writer that throws std::bad_alloc fails with ENOMEM.
using ContentWriter = std::function<bool(QIODevice& dev, int* error)>;

// Why a file could not be written, in the user's words (Korean), from the
// system error number (errno).
QString WriteFailureReason(int error);

// Writes a fresh file beside path and renames it over path. Whatever sat at
// the path, a file or a symbolic link, is replaced and never followed; a
// regular file replaced passes its mode on. A write that fails leaves it as
// it was and removes the fresh file. On failure *error is the reason
// (WriteFailureReason).
bool WriteOwnedFile(const QString& path, const ContentWriter& write, QString* error = nullptr);
bool WriteOwnedFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes the user's file at path the same way, except that a symbolic link
// at the path is followed to its final target, which is what gets replaced
// (a link to a file not there yet creates that file), a file the user may
// not write is left alone (EACCES), and the replaced file's permissions are
// kept.
bool WriteUserFile(const QString& path, const ContentWriter& write, QString* error = nullptr);

}  // namespace vopa
