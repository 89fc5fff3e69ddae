#pragma once
// Reading INSTALL.INI by the installer's rules: values cut to the length
// each one may take, a section's key list of at most 9 999 bytes, list
// values split at runs of commas, decimal integers read as the installer
// reads them.

#include <QString>
#include <QStringList>
#include <cstdint>

inline const QString sectionApplication = QStringLiteral("Anwendung");
inline const QString sectionDirectories = QStringLiteral("Verzeichnisse");
inline const QString sectionFiles = QStringLiteral("Dateien");
inline const QString sectionGroupFiles = QStringLiteral("GruppenDateien");

// The key list of one section takes at most this many bytes, counting one
// terminator byte per name.
inline constexpr int keyListCapacity = 9999;

struct KeyList {
    QStringList names;
    // False when names had to be cut or left out to fit the capacity.
    bool complete = true;
};

// The value of a key, at most maxLength characters of it; defaultValue when
// the key is missing (a key with an empty value gives an empty text).
QString ReadSetupValue(const QString& iniPath, const QString& section, const QString& key,
                       const QString& defaultValue, int maxLength);
KeyList ReadSetupKeys(const QString& iniPath, const QString& section);

// Splits a list value at commas; a run of commas is one separator and leading
// commas are ignored, so no field is ever empty. Blanks belong to the field.
QStringList SplitFields(const QString& value);

// Leading blanks, an optional sign, then decimal digits up to the first other
// character; no digits give 0. Taken modulo 2^32.
std::int32_t ParseDecimal(const QString& text);

// True when the text contains the letter J in either case.
bool HasLetterJ(const QString& text);
