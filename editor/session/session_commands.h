#pragma once
// The last session as the window sees it: the files of the open documents
// kept at a normal end, and opened again at the next start.

#include <QString>
#include <optional>

class DocumentArea;
class ProfileFile;
class Settings;

// At a normal end, after every question about changes: keeps the files of
// the open documents in the options file when the option is on. What went
// wrong, to be shown; nothing when all is well.
std::optional<QString> keepLastSession(const Settings& settings, const DocumentArea& documents,
                                       ProfileFile& options);
// At start, once the options are read: opens the files kept that still
// exist and are not open yet.
void openLastSession(const Settings& settings, DocumentArea& documents, const ProfileFile& options);
