/*
 * Keeps a short list of distinct file names between runs of the program. load() replaces the list
 * with what the options file holds, add() and remove() change it in memory, and the file learns of
 * a change when store() runs.
 */
#include "recent_files.h"

#include "codepage.h"
#include "profile_file.h"

namespace {

const char kSection[] = "Zuletzt";
constexpr qsizetype kLongestCaption = 60;
constexpr qsizetype kKeptAtStart = 20;

QString keyOf(int index) {
    return QString("Datei%1").arg(index + 1);
}

} // namespace

bool storableFileName(const QString& name) {
    if (name.isEmpty() || name.contains('\r') || name.contains('\n'))
        return false;
    return cp1252::decode(cp1252::encode(name)) == name;
}

QString storedFileName(const QString& name) {
    // front() and back() need a non-empty name; load() and add() keep empty ones out of the list.
    const bool edges = name.front().isSpace() || name.back().isSpace() || name.front() == '"';
    return edges ? '"' + name + '"' : name;
}

void RecentFiles::load(const ProfileFile& ini) {
    names_.clear();
    for (int i = 0; i < Count; ++i) {
        const QString name = ini.readString(kSection, keyOf(i), "");
        if (!name.isEmpty() && !names_.contains(name))
            names_.append(name);
    }
}

bool RecentFiles::store(ProfileFile& ini) const {
    for (int i = 0; i < Count; ++i)
        if (!ini.writeString(kSection, keyOf(i), i < names_.size() ? storedFileName(names_[i]) : ""))
            return false;
    return true;
}

bool RecentFiles::add(const QString& name) {
    if (!storableFileName(name) || (!names_.isEmpty() && names_.front() == name))
        return false;
    // Taking the name out first makes a known name move to the front instead of standing there
    // twice.
    names_.removeAll(name);
    names_.prepend(name);
    while (names_.size() > Count)
        names_.removeLast();
    return true;
}

bool RecentFiles::remove(const QString& name) {
    return names_.removeAll(name) > 0;
}

QString RecentFiles::menuCaption(int index, const QString& name) {
    QString shown = name;
    if (shown.size() > kLongestCaption) {
        // This leaves 60 - 20 - 3 = 37, so a name of 100 characters shows its first 20, the dots
        // and its last 37.
        const qsizetype keptAtEnd = kLongestCaption - kKeptAtStart - 3;
        shown = shown.left(kKeptAtStart) + "..." + shown.right(keptAtEnd);
    }
    // Doubled after the shortening, so that the cut cannot split a pair.
    shown.replace('&', "&&");
    return QString("&%1 ").arg(index + 1) + shown;
}
