#pragma once
// DOS drives on the host: each drive letter maps to a host directory.
// INSTALL_DRIVE_<letter>=/some/dir sets a mapping; without one, C: is
// $XDG_DATA_HOME/tagwright/drive_c (created on first use) and every other
// letter is no valid drive. A DOS path "C:\APP\LIESMICH.TXT" resolves under
// the drive's directory, backslashes becoming "/", each part matched without
// regard to case where the host already has it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace dos {

// The host directory of a drive letter, or nothing for an invalid drive.
std::optional<QString> driveDirectory(QChar letter);

// The host path of a DOS path with drive ("C:\APP", "C:APP"; a drive's
// current directory is its root). Nothing without a valid drive.
std::optional<QString> hostPath(const QString& dosPath);

// The host path of a relative name under a host directory, each part matched
// without regard to case where it exists.
QString hostPathUnder(const QString& hostDirectory, const QString& relativeName);

// Free bytes of a drive, or nothing for an invalid drive.
std::optional<std::int64_t> freeSpace(QChar letter);

// Makes one directory level; false when it cannot be made (or exists).
bool makeDirectory(const QString& dosPath);
bool fileExists(const QString& dosPath);

// The Windows directory without closing backslash: INSTALL_WINDIR or C:\WINDOWS.
QString windowsDirectory();

// True when a name from INSTALL.INI would lead outside the directory it is
// meant for: an absolute path, a drive, or a ".." part.
bool leadsOutside(const QString& relativeName);

} // namespace dos
