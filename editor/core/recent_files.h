#pragma once
// The last files opened or saved, newest first, as the "&Datei" menu lists
// them and tagwr.ini keeps them ([Zuletzt] Datei1 ... Datei4).

#include <QString>
#include <QStringList>

class ProfileFile;

// Whether the options file gives the file name back exactly as it is.
bool storableFileName(const QString& name);
// The name as the options file holds it: quoted when blanks or a quote at
// its ends would otherwise be lost.
QString storedFileName(const QString& name);

class RecentFiles {
public:
    static constexpr int Count = 4;

    const QStringList& names() const { return names_; }

    void load(const ProfileFile& ini);
    // Writes every entry (an unused one as empty); false when the file
    // cannot be written.
    bool store(ProfileFile& ini) const;

    // Puts the name first (once); false when nothing changed. A name the
    // options file cannot hold as it is stays out of the list.
    bool add(const QString& name);
    bool remove(const QString& name);

    // The menu caption of entry index (0 for the newest): "&1 " and the
    // name, shortened in the middle when long, an "&" of it doubled.
    static QString menuCaption(int index, const QString& name);

private:
    QStringList names_;
};
