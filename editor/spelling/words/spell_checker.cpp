/*
 * Checks words against Hunspell dictionaries, which are loaded on first request and then kept. A
 * word is first compared with the accepted words and tested for its script, then looked up among
 * the verdicts already reached for its language, and only after that handed to Hunspell. The
 * public calls that use this shared state take the one mutex and leave the work to private helpers
 * that do not lock. Text is converted to the dictionary's own encoding on the way in and back on
 * the way out.
 */
#include "spell_checker.h"

#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>
#include <optional>

namespace {

struct LanguageDictionary {
    const char* language;
    const char* names; // file names without ".dic", best first
    const char* package;
};

const LanguageDictionary kLanguages[] = {
    {"de", "de_DE de_AT de_CH", "hunspell-de-de"},
    {"en", "en_US en_GB en_AU en_CA", "hunspell-en-us"},
};

// Whether every letter of the word is of the Latin script, the script of
// every dictionary above. A Russian or Japanese word in a page that names no
// language is none of their words and is left unchecked.
bool inTheDictionariesScript(const QString& word) {
    // Read as whole code points, since a surrogate half has no script of its own. Digits, hyphens
    // and apostrophes are Common and combining accents Inherited, so "E-Mail" passes, while a
    // single Cyrillic letter makes the whole word fail.
    for (const char32_t c : QStringView(word).toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Latin && script != QChar::Script_Common &&
            script != QChar::Script_Inherited)
            return false;
    }
    return true;
}

const LanguageDictionary* languageEntry(const QString& language) {
    for (const LanguageDictionary& entry : kLanguages)
        if (language == QLatin1String(entry.language))
            return &entry;
    return nullptr;
}

} // namespace

// One loaded dictionary, with the encoding its words are written in.
struct SpellChecker::Dictionary {
    std::unique_ptr<Hunspell> hunspell;
    QString encoding;

    QByteArray encoded(const QString& word) const {
        if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
            return word.toUtf8();
        // An encoding name Qt has no converter for falls back to UTF-8, here and in decoded()
        // alike, so both directions stay consistent.
        QStringEncoder encoder(encoding.toLatin1().constData());
        return encoder.isValid() ? QByteArray(encoder(word)) : word.toUtf8();
    }
    QString decoded(const std::string& word) const {
        const QByteArray bytes = QByteArray::fromStdString(word);
        if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(bytes);
        QStringDecoder decoder(encoding.toLatin1().constData());
        return decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
    }
};

SpellChecker::SpellChecker(QStringList dictionaryFolders, QString personalList)
    : folders_(std::move(dictionaryFolders)), personalList_(std::move(personalList)) {
    // Needs no lock: no other thread can hold the object while it is being constructed.
    readPersonalList();
}

// Defined here because destroying the map's unique_ptr needs the complete Dictionary, which the
// header only declares.
SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::systemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

QString SpellChecker::personalListPath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated like an unset one, so the list never depends on the
    // working directory.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + "/.local/share";
    return data + "/tagwright/woerterbuch.txt";
}

QString SpellChecker::packageFor(const QString& language) {
    const LanguageDictionary* entry = languageEntry(language);
    return entry ? QString::fromLatin1(entry->package) : QString();
}

// The caller must hold mutex_. The returned pointer stays good for the checker's lifetime, as
// entries are never removed or replaced.
SpellChecker::Dictionary* SpellChecker::dictionary(const QString& language) {
    const auto found = dictionaries_.find(language);
    if (found != dictionaries_.end())
        return found->second.get();
    std::unique_ptr<Dictionary> loaded;
    if (const LanguageDictionary* entry = languageEntry(language)) {
        const QStringList names = QString::fromLatin1(entry->names).split(' ');
        // Folders come before names: a de_CH in the first folder wins over a de_DE in the second.
        for (const QString& folder : folders_) {
            for (const QString& name : names) {
                const QString base = folder + '/' + name;
                // Both files must be readable; a de_DE.dic without its de_DE.aff is passed over
                // and de_AT is tried next.
                if (!QFileInfo(base + ".dic").isReadable() || !QFileInfo(base + ".aff").isReadable())
                    continue;
                loaded = std::make_unique<Dictionary>();
                loaded->hunspell = std::make_unique<Hunspell>(QFile::encodeName(base + ".aff").constData(),
                                                              QFile::encodeName(base + ".dic").constData());
                loaded->encoding = QString::fromStdString(loaded->hunspell->get_dict_encoding());
                break;
            }
            if (loaded)
                break;
        }
    }
    // Taken before the move, which leaves "loaded" null. A failed search is stored too, so the
    // folders are not searched again for that language, and a dictionary installed later is not
    // noticed by this checker.
    Dictionary* result = loaded.get();
    dictionaries_[language] = std::move(loaded);
    return result;
}

bool SpellChecker::hasDictionary(const QString& language) {
    const QMutexLocker lock(&mutex_);
    return dictionary(language) != nullptr;
}

bool SpellChecker::spell(Dictionary& dictionary, const QString& word) {
    return dictionary.hunspell->spell(dictionary.encoded(word).toStdString());
}

bool SpellChecker::isCorrect(const PageWord& word) {
    const QMutexLocker lock(&mutex_);
    return isCorrectLocked(word);
}

// The caller must hold mutex_. misspelled() keeps it over its whole loop, and as QMutex is not
// recursive, calling isCorrect() from there would deadlock.
bool SpellChecker::isCorrectLocked(const PageWord& word) {
    // Tested ahead of the remembered verdicts, so a word already judged wrong becomes right once
    // accepted, without known_ being cleared.
    if (accepted_.contains(word.word) || !inTheDictionariesScript(word.word))
        return true;
    QHash<QString, bool>& known = known_[word.language];
    // Abbreviations such as "z.B." and "bzw." are words with their dot.
    const QString& key = word.dotFollows ? word.word + '.' : word.word;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    Dictionary* dictionary = this->dictionary(word.language);
    // The dot may belong to the word or just end the sentence, so either form will do: "Haus."
    // passes as "Haus", "bzw." by the second try. The verdict is kept under the form with the dot
    // and does not carry over to a bare "bzw".
    const bool right = !dictionary || spell(*dictionary, word.word) ||
                       (word.dotFollows && spell(*dictionary, key));
    known.insert(key, right);
    return right;
}

QStringList SpellChecker::suggestions(const PageWord& word, int most) {
    const QMutexLocker lock(&mutex_);
    Dictionary* found = dictionary(word.language);
    if (!found)
        return {};
    QStringList proposed;
    // Hunspell's order is kept and the list cut at "most"; zero or less gives an empty list.
    for (const std::string& suggestion : found->hunspell->suggest(found->encoded(word.word).toStdString())) {
        if (proposed.size() >= most)
            break;
        proposed.append(found->decoded(suggestion));
    }
    return proposed;
}

QList<PageWord> SpellChecker::misspelled(const QList<PageWord>& words, qsizetype from,
                                         qsizetype to) {
    QList<PageWord> wrong;
    const QMutexLocker lock(&mutex_);
    // A negative "to" means the end, and one too large is cut: from 2 to 9 in a list of 5 checks
    // words 2, 3 and 4. "from" is not adjusted and must not be negative.
    to = to < 0 ? words.size() : std::min(to, words.size());
    for (qsizetype i = from; i < to; ++i)
        if (!isCorrectLocked(words[i]))
            wrong.append(words[i]);
    return wrong;
}

void SpellChecker::ignore(const QString& word) {
    const QMutexLocker lock(&mutex_);
    accepted_.insert(word);
}

bool SpellChecker::addToPersonalList(const QString& word) {
    const QMutexLocker lock(&mutex_);
    accepted_.insert(word);
    QByteArray bytes;
    QFile file(personalList_);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    // Without this a last line lacking its line end would merge with the new word: "foo" and "bar"
    // would become "foobar".
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes.append('\n');
    bytes.append(word.toUtf8()).append('\n');
    return QDir().mkpath(QFileInfo(personalList_).absolutePath()) &&
           writeFileAtomically(personalList_, bytes);
}

void SpellChecker::readPersonalList() {
    QFile file(personalList_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Trimming also drops the CR of CR LF line ends; the empty piece after the final line end is
    // skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            accepted_.insert(word);
    }
}
