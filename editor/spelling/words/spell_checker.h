#pragma once
// Words checked with Hunspell and the dictionaries of the system: German for
// "de", English for "en". A word in a language without an installed
// dictionary counts as right. Words ignored for this run and the words of the
// personal list ($XDG_DATA_HOME/tagwright/woerterbuch.txt, one a line, UTF-8)
// are right in every language. One checker may serve several threads.

#include "page_words.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class SpellChecker {
public:
    // Dictionaries ("de_DE.aff" and "de_DE.dic") are looked for in the
    // folders, in order; the personal list is read from and written to the path.
    explicit SpellChecker(QStringList dictionaryFolders = systemDictionaryFolders(),
                          QString personalList = personalListPath());
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    static QStringList systemDictionaryFolders();
    static QString personalListPath();
    // The Debian package that brings the dictionary of a language.
    static QString packageFor(const QString& language);

    // For the program's end: true when a thread is loading a dictionary at
    // this moment. That thread then finishes its load and stays idle, using
    // nothing more, until the process ends, so it need not be waited for.
    // False when no load runs; a load started later goes on as usual.
    static bool leaveLoadingBehind();

    // Whether the language has a dictionary; loads it the first time.
    bool hasDictionary(const QString& language);

    bool isCorrect(const PageWord& word);
    // At most "most" words the dictionary proposes instead.
    QStringList suggestions(const PageWord& word, int most = 8);
    // The words of the page that are not right, in order; with from and to,
    // of those words only.
    QList<PageWord> misspelled(const QList<PageWord>& words, qsizetype from = 0,
                               qsizetype to = -1);

    // Right for the rest of this run.
    void ignore(const QString& word);
    // Right from now on, also in later runs. False when the list could not
    // be written (the word is still right in this run).
    bool addToPersonalList(const QString& word);

private:
    struct Dictionary;
    Dictionary* dictionary(const QString& language);
    bool spell(Dictionary& dictionary, const QString& word);
    bool isCorrectLocked(const PageWord& word);
    void readPersonalList();

    QStringList folders_;
    QString personalList_;
    QMutex mutex_;
    std::map<QString, std::unique_ptr<Dictionary>> dictionaries_; // null: none installed
    std::map<QString, QHash<QString, bool>> known_; // by language: word (with its dot) right?
    QSet<QString> accepted_;
};
