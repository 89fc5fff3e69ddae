#pragma once
// The last session: with the option "Zuletzt offene Dokumente beim Start
// öffnen", the files of the documents open at a normal end are kept in
// tagwr.ini ([Sitzung] Datei1, Datei2, ...) and the next start opens those
// that still exist.

#include <QStringList>

class ProfileFile;

// The file names kept, in their order; empty entries end nothing, they
// are left out.
QStringList loadSession(const ProfileFile& ini);
// Keeps the names (those the options file cannot hold as they are are left
// out) and empties the entries of an earlier, longer session; false when
// the file cannot be written.
bool storeSession(ProfileFile& ini, const QStringList& names);
