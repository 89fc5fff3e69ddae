#pragma once
// Replacing a file as a whole: the new content goes into a temporary file
// beside it, which takes the file's place only once every byte is written.
// A failure (a full disk, a missing directory, no rights) leaves the old
// file exactly as it was.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// With a mode, the new file gets those permission bits.
bool writeFileAtomically(const QString& path, const QByteArray& bytes,
                         std::optional<mode_t> mode = std::nullopt);
