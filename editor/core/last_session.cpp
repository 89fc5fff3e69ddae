/*
 * Keeps a list of file names as numbered entries in one section of the options file, leaving out
 * repeated names both when reading and when writing.
 */
#include "last_session.h"

#include "profile_file.h"
#include "recent_files.h"

namespace {

const char kSection[] = "Sitzung";

QString keyOf(int index) {
    return QString("Datei%1").arg(index + 1);
}

} // namespace

QStringList loadSession(const ProfileFile& ini) {
    QStringList names;
    const int count = static_cast<int>(ini.keys(kSection).size());
    for (int i = 0; i < count; ++i) {
        const QString name = ini.readString(kSection, keyOf(i), "");
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

bool storeSession(ProfileFile& ini, const QStringList& names) {
    QStringList kept;
    for (const QString& name : names)
        if (storableFileName(name) && !kept.contains(name))
            kept.append(name);
    const int before = static_cast<int>(ini.keys(kSection).size());
    // Covers the longer of the old and new lists, so that leftover entries are overwritten with an
    // empty string: five keys before and two names now write Datei1 to Datei5, the last three
    // empty.
    const int count = std::max(before, static_cast<int>(kept.size()));
    for (int i = 0; i < count; ++i)
        if (!ini.writeString(kSection, keyOf(i), i < kept.size() ? storedFileName(kept[i]) : ""))
            return false;
    return true;
}
