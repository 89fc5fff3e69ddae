#pragma once
// Reading and saving the files a user edits.
//
// Reading takes only regular files and never more than a caller can hold.
// Saving keeps the file what it was: it replaces the file atomically where
// that keeps its identity, and writes it in place where a replacement would
// make it another file (a folder the user may not write to, several hard
// links, another owner). A symbolic link keeps pointing where it pointed, and
// the file keeps its permissions.

#include <QByteArray>
#include <QString>

struct FileReading {
    enum class Outcome { Read, CannotOpen, TooLarge };
    Outcome outcome = Outcome::CannotOpen;
    QByteArray bytes;
};

// Opens a regular file for reading: a descriptor in blocking mode, or -1.
// Anything else (a device, a FIFO, a socket, a directory, a link to one of
// them) is refused without waiting on it: opening never blocks.
int openRegularFileForReading(const QString& path);

// Whether the path names something that exists but is no regular file.
bool existsButIsNoRegularFile(const QString& path);

// Reads at most limit + 1 bytes of a regular file: with more than limit bytes
// the outcome is TooLarge. The room taken follows the file's size (it grows
// with a file that grows while it is read), never the limit. Anything but a regular file (a device, a FIFO, a
// socket, a directory) cannot be opened and is not read from.
FileReading readRegularFile(const QString& path, qsizetype limit);

// The size of the file in bytes; -1 when it cannot be told.
qint64 fileSizeOf(const QString& path);

// The memory the system can still give a program, in bytes (what Linux calls
// MemAvailable); -1 when it cannot be told.
qint64 availableMemory();

// How a save reaches the file.
enum class SaveRoute { Replace, InPlace, Refused };

// The route a save of path would take now.
SaveRoute saveRouteFor(const QString& path);

// Writes the bytes as the file's whole content; false after any failure (no
// rights, a full disk, a short write). A replacement that fails leaves the old
// file as it was.
bool saveFileKeepingIdentity(const QString& path, const QByteArray& bytes);
