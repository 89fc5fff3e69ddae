// The end of the program does not wait for a dictionary being loaded: the
// thread loading it finishes its load and then stays idle until the process
// ends (this test's own end shows that the process still ends cleanly).
// The words file is a named pipe, so the test decides when the load is
// under way and when it may finish.

#include "page_words.h"
#include "spell_checker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray kAffixes = "SET UTF-8\n";
const QByteArray kWords = "2\nHaus\nGarten\n";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

PageWord word(const QString& text) {
    PageWord made;
    made.word = text;
    made.language = "de";
    return made;
}

} // namespace

class TestDictionaryLoading : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Nothing loads: the end waits as usual, and later loads work.
    void withoutALoadNothingIsLeftBehind() {
        QVERIFY(!SpellChecker::leaveLoadingBehind());
        const QString folder = dir.filePath("plain");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + "/de_DE.aff", kAffixes));
        QVERIFY(writeFile(folder + "/de_DE.dic", kWords));
        SpellChecker checker({folder}, dir.filePath("plain-personal.txt"));
        QVERIFY(checker.hasDictionary("de"));
        QVERIFY(checker.isCorrect(word("Garten")));
        QVERIFY(!checker.isCorrect(word("Gartn")));
    }

    // Must come last: once a load is left behind, every later one stays idle.
    void aLoadUnderWayIsLeftBehind() {
        const QString folder = dir.filePath("pipe");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + "/de_DE.aff", kAffixes));
        const QByteArray words = QFile::encodeName(folder + "/de_DE.dic");
        QCOMPARE(::mkfifo(words.constData(), 0600), 0);

        // Never destroyed: its thread does not come back.
        auto* checker = new SpellChecker({folder}, dir.filePath("pipe-personal.txt"));
        auto* returned = new std::atomic<bool>(false);
        std::thread([checker, returned] {
            checker->hasDictionary("de");
            returned->store(true);
        }).detach();
        // Opening the pipe for writing waits until the load opens it to read.
        const int pipe = ::open(words.constData(), O_WRONLY);
        QVERIFY(pipe >= 0);
        QVERIFY(SpellChecker::leaveLoadingBehind());
        QCOMPARE(::write(pipe, kWords.constData(), kWords.size()), ssize_t(kWords.size()));
        ::close(pipe);
        // The load has all it reads; its thread must not come back from it.
        QTest::qWait(300);
        QVERIFY(!returned->load());
    }
};

QTEST_GUILESS_MAIN(TestDictionaryLoading)
#include "tst_dictionary_loading.moc"
