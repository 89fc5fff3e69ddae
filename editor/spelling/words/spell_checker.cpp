/*
 * Judges words in layers, cheapest first: accepted words, then the script, then answers remembered
 * per language, and only then Hunspell. Dictionaries load on first need through dictionary(),
 * which also remembers when there is none. The public calls that use the checker's tables take
 * mutex_ and hand over to helpers that expect it held. A second, global lock guards only the
 * bookkeeping of running loads, so that the program's end can ask about them without waiting for
 * one to finish.
 */
#include "spell_checker.h"

#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QStringEncoder>
#include <dlfcn.h>
#include <mutex>
#include <hunspell.h>
#include <optional>
#include <type_traits>
#include <unistd.h>

namespace {

struct LanguageDictionary {
    const char* language;
    // Separated by single spaces; dictionary() splits them there.
    const char* names; // file names without ".dic", best first
    const char* package;
};

// A language in another script needs more than a row here: inTheDictionariesScript() would still
// pass its words as right without asking the dictionary.
const LanguageDictionary kLanguages[] = {
    {"de", "de_DE de_AT de_CH", "hunspell-de-de"},
    {"en", "en_US en_GB en_AU en_CA", "hunspell-en-us"},
};

// Whether every letter of the word is of the Latin script, the script of
// every dictionary above. A Russian or Japanese word in a page that names no
// language is none of their words and is left unchecked.
bool inTheDictionariesScript(const QString& word) {
    // Read as whole code points, since a letter beyond the first Unicode plane is two QChars, and
    // neither half has a script of its own.
    for (const char32_t c : QStringView(word).toUcs4()) {
        const QChar::Script script = QChar::script(c);
        // Digits, hyphens and apostrophes are Common and combining accents Inherited, so "e" with
        // a separate accent still counts as Latin.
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

// Hunspell's functions. Its library is loaded when the first dictionary is,
// so a start of the program neither loads nor links it.
struct HunspellLibrary {
    // decltype only takes the type from the header and never uses the function, so these lines
    // leave no symbol to link.
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_spell) spell = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_suggest) suggest = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;
};

// Null when the library is not installed (then no language has a dictionary).
const HunspellLibrary* hunspellLibrary() {
    // A static's initializer runs once even when several threads arrive together. A failure is
    // kept too, so a library installed later is noticed only after a restart.
    static const std::optional<HunspellLibrary> loaded = []() -> std::optional<HunspellLibrary> {
        // RTLD_NOW makes a library with unresolved symbols fail here rather than at a later call.
        // The handle is never closed, because the function pointers stay in use until the process
        // ends.
        void* library = ::dlopen(TAGWRIGHT_HUNSPELL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        HunspellLibrary functions;
        const auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                ::dlsym(library, name));
            return function != nullptr;
        };
        // All or nothing: with one function missing the library counts as not installed, so
        // callers need not test single pointers.
        if (find(functions.create, "Hunspell_create") &&
            find(functions.destroy, "Hunspell_destroy") &&
            find(functions.spell, "Hunspell_spell") &&
            find(functions.encoding, "Hunspell_get_dic_encoding") &&
            find(functions.suggest, "Hunspell_suggest") &&
            find(functions.freeList, "Hunspell_free_list"))
            return functions;
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// Dictionary loads in progress, and whether the program's end has stopped
// waiting for them. All of it outlives every object with a destructor.
std::mutex loadingMutex;
// This and the two variables below are read and changed only with loadingMutex held.
int loadsRunning = 0;
bool loadsLeftBehind = false;
// What the loads left behind made, kept where a leak check finds it.
struct LeftBehind {
    Hunhandle* hunspell;
    LeftBehind* next;
};
LeftBehind* madeByLoadsLeftBehind = nullptr;

// A thread whose load the program no longer waits for touches nothing
// that the end of the process takes down.
[[noreturn]] void stayIdleUntilTheEnd(std::unique_lock<std::mutex>& lock) {
    // Released first, or leaveLoadingBehind() and other loads would block for good on a thread
    // that never returns. The checker's own mutex_ stays held by the callers above, so after this
    // no call that needs that checker's mutex_ returns.
    lock.unlock();
    for (;;)
        ::pause();
}

// Hunspell's reading of a dictionary, which the program's end does not wait for.
Hunhandle* createHunspell(const HunspellLibrary& library, const QString& base) {
    const QByteArray affixes = QFile::encodeName(base + ".aff");
    const QByteArray words = QFile::encodeName(base + ".dic");
    {
        // The lock ends with this block: held during the slow create() below, it would make
        // leaveLoadingBehind() wait for the very load it is meant to leave.
        std::unique_lock lock(loadingMutex);
        if (loadsLeftBehind)
            stayIdleUntilTheEnd(lock);
        ++loadsRunning;
    }
    Hunhandle* made = library.create(affixes.constData(), words.constData());
    std::unique_lock lock(loadingMutex);
    --loadsRunning;
    // Asked again because the flag may have been set while create() ran. Returning the handle then
    // would let the callers go on to use objects that are being taken down.
    if (loadsLeftBehind) {
        madeByLoadsLeftBehind = new LeftBehind{made, madeByLoadsLeftBehind};
        stayIdleUntilTheEnd(lock);
    }
    return made;
}

} // namespace

bool SpellChecker::leaveLoadingBehind() {
    const std::lock_guard lock(loadingMutex);
    if (loadsRunning == 0)
        return false;
    loadsLeftBehind = true;
    return true;
}

// One loaded dictionary, with the encoding its words are written in.
struct SpellChecker::Dictionary {
    // Takes over the handle, which the destructor gives back to Hunspell. The library reference
    // stays good because it points into the static of hunspellLibrary().
    Dictionary(const HunspellLibrary& library, Hunhandle* hunspell)
        : library(library), hunspell(hunspell),
          encoding(QString::fromLatin1(library.encoding(hunspell))) {}
    ~Dictionary() { library.destroy(hunspell); }
    // A copy would destroy the same handle a second time.
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    bool spell(const QString& word) const {
        return library.spell(hunspell, encoded(word).constData()) != 0;
    }
    QStringList suggestions(const QString& word, int most) const {
        char** proposed = nullptr;
        // Hunspell allocates the list and its strings. decoded() copies each one, so the list can
        // be freed before returning.
        const int count = library.suggest(hunspell, &proposed, encoded(word).constData());
        QStringList result;
        for (int i = 0; i < count && result.size() < most; ++i)
            result.append(decoded(proposed[i]));
        if (proposed)
            library.freeList(hunspell, &proposed, count);
        return result;
    }

    const HunspellLibrary& library;
    Hunhandle* hunspell;
    QString encoding;

    // Hunspell compares bytes, so the word must come in the dictionary's own encoding: "ü" is one
    // byte in Latin-1 but two in UTF-8. An encoding Qt does not know falls back to UTF-8, as in
    // decoded().
    QByteArray encoded(const QString& word) const {
        if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
            return word.toUtf8();
        QStringEncoder encoder(encoding.toLatin1().constData());
        return encoder.isValid() ? QByteArray(encoder(word)) : word.toUtf8();
    }
    QString decoded(const char* word) const {
        const QByteArray bytes(word);
        if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(bytes);
        QStringDecoder decoder(encoding.toLatin1().constData());
        return decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
    }
};

SpellChecker::SpellChecker(QStringList dictionaryFolders, QString personalList)
    : folders_(std::move(dictionaryFolders)), personalList_(std::move(personalList)) {
    readPersonalList();
}

// Defined here, where Dictionary is complete; the unique_ptrs in the map could not delete it from
// the header.
SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::systemDictionaryFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

QString SpellChecker::personalListPath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative path is passed over as if unset, so the list does not depend on the folder the
    // program was started in.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + "/.local/share";
    return data + "/tagwright/woerterbuch.txt";
}

QString SpellChecker::packageFor(const QString& language) {
    const LanguageDictionary* entry = languageEntry(language);
    return entry ? QString::fromLatin1(entry->package) : QString();
}

// Call with mutex_ held. The pointer stays valid as long as the checker, since entries are never
// removed or replaced.
SpellChecker::Dictionary* SpellChecker::dictionary(const QString& language) {
    const auto found = dictionaries_.find(language);
    if (found != dictionaries_.end())
        return found->second.get();
    std::unique_ptr<Dictionary> loaded;
    const LanguageDictionary* entry = languageEntry(language);
    const HunspellLibrary* library = entry ? hunspellLibrary() : nullptr;
    if (library) {
        const QStringList names = QString::fromLatin1(entry->names).split(' ');
        // The folder outranks the name: en_GB in the first folder wins over en_US in the second.
        for (const QString& folder : folders_) {
            for (const QString& name : names) {
                const QString base = folder + '/' + name;
                if (!QFileInfo(base + ".dic").isReadable() ||
                    !QFileInfo(base + ".aff").isReadable())
                    continue;
                loaded = std::make_unique<Dictionary>(*library, createHunspell(*library, base));
                break;
            }
            if (loaded)
                break;
        }
    }
    // Taken before the move, which leaves loaded empty. A null result is stored too, so the
    // folders are not searched again for each word.
    Dictionary* result = loaded.get();
    dictionaries_[language] = std::move(loaded);
    return result;
}

bool SpellChecker::hasDictionary(const QString& language) {
    const QMutexLocker lock(&mutex_);
    return dictionary(language) != nullptr;
}

bool SpellChecker::spell(Dictionary& dictionary, const QString& word) {
    return dictionary.spell(word);
}

bool SpellChecker::isCorrect(const PageWord& word) {
    const QMutexLocker lock(&mutex_);
    return isCorrectLocked(word);
}

// Expects mutex_ held; it is not recursive, so calling isCorrect() from misspelled() would
// deadlock.
bool SpellChecker::isCorrectLocked(const PageWord& word) {
    // Comes before the remembered answers, so a word judged wrong earlier is right as soon as it
    // is ignored, without clearing known_.
    if (accepted_.contains(word.word) || !inTheDictionariesScript(word.word))
        return true;
    QHash<QString, bool>& known = known_[word.language];
    // Abbreviations such as "z.B." and "bzw." are words with their dot.
    const QString& key = word.dotFollows ? word.word + '.' : word.word;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    Dictionary* dictionary = this->dictionary(word.language);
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
    return found->suggestions(word.word, most);
}

QList<PageWord> SpellChecker::misspelled(const QList<PageWord>& words, qsizetype from,
                                         qsizetype to) {
    QList<PageWord> wrong;
    const QMutexLocker lock(&mutex_);
    // A negative end means all words, and one past the list is cut: of 5 words, from 3 to 9 checks
    // the words at 3 and 4. from must not be negative.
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
    // Without this, a list edited by hand that ends in "Haus" with no line end would turn into
    // "HausBaum" when "Baum" is added.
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
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Trimming also drops the CR of a CR LF line end. The empty piece after the last line end
        // is skipped below.
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            accepted_.insert(word);
    }
}
