#pragma once
// Whole-file reading of regular files, and the writing of the files at fixed
// paths the program owns (the exchange bitmap, the swatch file).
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

// Writes the content to dev; false with *why on failure.
using ContentWriter = std::function<bool(QIODevice& dev, QString* why)>;

// Writes a fresh file beside path and renames it over path. Whatever sat at
// the path, a file or a symbolic link, is replaced and never followed; a
// regular file replaced passes its mode on. A write that fails leaves it as
// it was and removes the fresh file.
bool WriteOwnedFile(const QString& path, const ContentWriter& write, QString* error = nullptr);
bool WriteOwnedFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace vopa
