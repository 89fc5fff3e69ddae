/*
 * Checks reading and writing of INI files, byte for byte. Most tests write a file with exact
 * contents, read it through a ProfileFile and, after a write, compare the whole file on disk, so
 * that lost comments, moved lines or changed line ends show up. They share one temporary folder
 * and mostly one file name in it, which init() clears before each run. Expected values with
 * umlauts are compared as text, while the files hold them as single bytes or, after a byte order
 * mark, as UTF-8.
 */
#include "file_size_limit.h"
#include "profile_file.h"
#include "test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestProfileFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath("test.ini"); }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the file of
    // the one before, and a test may rely on the file not existing.
    void init() { QFile::remove(path()); }

    void readingFollowsTheProfileRules() {
        // Without a byte order mark, D6, F6 and DF are read as Ö, ö and ß. The literals are split
        // before the "e" because a hex escape takes in every hex digit that follows: "\xdfe" would
        // be one escape.
        writeFile(path(), "; comment\r\n"
                          "[Optionen]\r\n"
                          "  Sichern  =  1  \r\n"
                          ";Globus=0\r\n"
                          "Pfad=\"C:\\Netscape\\netscape.exe\"\r\n"
                          "sichern=0\r\n"
                          "[optionen]\r\n"
                          "Hint=0\r\n"
                          "[Gr\xd6\xdf"
                          "e]\r\n"
                          "gr\xf6\xdf"
                          "e=12\n");
        ProfileFile ini(path());
        // Names match regardless of case, blanks around key and value are dropped, and the first
        // of two equal keys wins: "1", not the later "sichern=0".
        QCOMPARE(ini.value("OPTIONEN", "sichern"), std::optional<QString>("1"));
        QCOMPARE(ini.value("Optionen", "Globus"), std::nullopt);
        QCOMPARE(ini.readString("Optionen", "Pfad", "x"), QString("C:\\Netscape\\netscape.exe"));
        // Only the first section of a name counts.
        QCOMPARE(ini.value("Optionen", "Hint"), std::nullopt);
        // Case folding covers umlauts, as "größe" finds the section written with Ö, but ß is not
        // the same as SS, so the key GRÖSSE is missing and the default comes back.
        QCOMPARE(ini.readString("größe", "GRÖSSE", "none"), QString("none"));
        QCOMPARE(ini.readString("größe", "Größe", "none"), QString("12"));
        // Keys come in file order and as spelled there. A repeated key is listed twice although
        // only its first value can be read; the commented-out one is left out.
        QCOMPARE(ini.keys("optionen"), QStringList({"Sichern", "Pfad", "sichern"}));
        QCOMPARE(ini.keys("Fehlt"), QStringList());
    }

    // One matching pair of single or double quotes around a value is removed;
    // anything else stays as written.
    void surroundingQuotesAreRemovedOnce_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("double quotes") << QByteArray("\"Tagwright\"") << "Tagwright";
        QTest::newRow("single quotes") << QByteArray("'Tagwright'") << "Tagwright";
        // Blanks outside the quotes go first, then the quotes, and what stood between them is not
        // trimmed again.
        QTest::newRow("blanks inside kept") << QByteArray("  ' a b '  ") << " a b ";
        QTest::newRow("only one pair") << QByteArray("''x''") << "'x'";
        QTest::newRow("other kind inside") << QByteArray("\"it's\"") << "it's";
        // An empty value is still a value: the result is "" and not the default.
        QTest::newRow("empty pair") << QByteArray("''") << "";
        QTest::newRow("single quote at start only") << QByteArray("'Tagwright") << "'Tagwright";
        QTest::newRow("single quote at end only") << QByteArray("Tagwright'") << "Tagwright'";
        QTest::newRow("double quote at start only") << QByteArray("\"Tagwright") << "\"Tagwright";
        QTest::newRow("double quote at end only") << QByteArray("Tagwright\"") << "Tagwright\"";
        QTest::newRow("pair of different kinds") << QByteArray("'Tagwright\"") << "'Tagwright\"";
        // The single character is both first and last, so a check of the two ends alone would take
        // it for a pair.
        QTest::newRow("lone quote") << QByteArray("'") << "'";
    }
    void surroundingQuotesAreRemovedOnce() {
        QFETCH(QByteArray, written);
        QFETCH(QString, read);
        writeFile(path(), "[Gruppe]\r\nName=" + written + "\r\n");
        QCOMPARE(ProfileFile(path()).readString("Gruppe", "Name", "<none>"), read);
    }

    void everyLineEndEndsALine_data() {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("lone CR") << QByteArray("\r");
    }
    void everyLineEndEndsALine() {
        QFETCH(QByteArray, lineEnd);
        // The blank line must not end the reading, and the last line has no line end at all; its
        // key has to be found all the same.
        writeFile(path(), "[Anwendung]" + lineEnd + "Name=Tagwright" + lineEnd + "Pfad=C:\\TAGWR" +
                              lineEnd + lineEnd + "[Dateien]" + lineEnd + "TAGW_=0,Tagwright,J,J" +
                              lineEnd + "LIESMICH.TXT=0,Informationen,N,J");
        ProfileFile ini(path());
        QCOMPARE(ini.value("Anwendung", "Name"), std::optional<QString>("Tagwright"));
        QCOMPARE(ini.value("Anwendung", "Pfad"), std::optional<QString>("C:\\TAGWR"));
        QCOMPARE(ini.keys("Dateien"), QStringList({"TAGW_", "LIESMICH.TXT"}));
        QCOMPARE(ini.value("Dateien", "LIESMICH.TXT"),
                 std::optional<QString>("0,Informationen,N,J"));
        // Rewritten, every line ends in CR LF and keeps its place.
        QVERIFY(ini.writeString("Anwendung", "Name", "Neu"));
        // The whole file is written anew, so lines that were not touched get CR LF too. The blank
        // line stays, and the last line gains the line end it lacked.
        QCOMPARE(readFile(path()), QByteArray("[Anwendung]\r\nName=Neu\r\nPfad=C:\\TAGWR\r\n\r\n"
                                              "[Dateien]\r\nTAGW_=0,Tagwright,J,J\r\n"
                                              "LIESMICH.TXT=0,Informationen,N,J\r\n"));
    }

    void aByteOrderMarkMakesTheFileUtf8() {
        // EF BB BF is the mark, C3 BC is ü, C3 B6 is ö and C3 9F is ß. The mark must not become
        // part of the first line, or the section "[Anwendung]" would not be found.
        writeFile(path(), "\xEF\xBB\xBF[Anwendung]\r\nName=Gr\xC3\xBC\xC3\x9F"
                          "e\r\n"
                          "Gr\xC3\xB6\xC3\x9F"
                          "e=72\r\n");
        ProfileFile ini(path());
        QCOMPARE(ini.keys("Anwendung"), QStringList({"Name", "Größe"}));
        QCOMPARE(ini.value("Anwendung", "Name"), std::optional<QString>("Grüße"));
        QCOMPARE(ini.value("anwendung", "GRÖSSE"), std::nullopt);
        QCOMPARE(ini.value("anwendung", "größe"), std::optional<QString>("72"));
        // It stays UTF-8, with its mark, when a key is written.
        QVERIFY(ini.writeString("Anwendung", "Pfad", "C:\\MÜLLER"));
        // The new key goes behind the last one of its section, with Ü written as the two bytes C3
        // 9C.
        QCOMPARE(readFile(path()), QByteArray("\xEF\xBB\xBF[Anwendung]\r\nName=Gr\xC3\xBC\xC3\x9F"
                                              "e\r\n"
                                              "Gr\xC3\xB6\xC3\x9F"
                                              "e=72\r\nPfad=C:\\M\xC3\x9CLLER\r\n"));
    }

    void missingFileReadsAsDefaults() {
        ProfileFile ini(dir.filePath("nothing.ini"));
        QCOMPARE(ini.readString("Optionen", "Sichern", "0"), QString("0"));
    }

    // A snapshot answers every read from the file as it was taken; writing
    // through a copy of it starts from the file on disk.
    void snapshotKeepsItsReading() {
        writeFile(path(), "[Optionen]\r\nSichern=1\r\n[Dateien]\r\nDatei1=a.htm\r\n");
        ProfileFile ini(path());
        // Taken before the two writes, so it must keep Sichern=1 and Datei1 alone, while ini
        // itself answers with the new state.
        const ProfileFile snapshot = ini.snapshot();
        QVERIFY(ini.writeString("Optionen", "Sichern", "0"));
        QVERIFY(ini.writeString("Dateien", "Datei2", "b.htm"));
        QCOMPARE(snapshot.value("optionen", "sichern"), std::optional<QString>("1"));
        QCOMPARE(snapshot.keys("Dateien"), QStringList({"Datei1"}));
        QCOMPARE(ini.value("Optionen", "Sichern"), std::optional<QString>("0"));
        QCOMPARE(ini.keys("Dateien"), QStringList({"Datei1", "Datei2"}));

        // The copy has never seen Datei2 or Sichern=0. Had it written back its own reading, both
        // would be gone; instead Datei3 joins them, and ini sees the key written through another
        // object.
        ProfileFile copy = snapshot;
        QVERIFY(copy.writeString("Dateien", "Datei3", "c.htm"));
        QCOMPARE(ini.keys("Dateien"), QStringList({"Datei1", "Datei2", "Datei3"}));
        QCOMPARE(ini.value("Optionen", "Sichern"), std::optional<QString>("0"));

        QFile::remove(path());
        // With the file gone, a new snapshot has only defaults to give, while the old one still
        // answers from memory.
        QCOMPARE(ini.snapshot().readString("Optionen", "Sichern", "fehlt"), QString("fehlt"));
        QCOMPARE(snapshot.readString("Optionen", "Sichern", "fehlt"), QString("1"));
    }

    void writingKeepsEverythingElse() {
        writeFile(path(), "; keep me\r\n"
                          "[Browser]\r\n"
                          "Pfad=alt\r\n"
                          "Unbekannt=bleibt\r\n"
                          "\r\n"
                          "[Andere]\r\n"
                          "x=1\r\n");
        ProfileFile ini(path());
        // Three cases in turn: an existing key is replaced in place and takes the caller's
        // spelling, PFAD; a new key follows the last key of its section, before the blank line; a
        // new section goes to the end, set off by a blank line.
        QVERIFY(ini.writeString("browser", "PFAD", "neu"));
        QVERIFY(ini.writeString("Browser", "Weiter", "2"));
        QVERIFY(ini.writeString("Optionen", "Sichern", "1"));
        QCOMPARE(readFile(path()), QByteArray("; keep me\r\n"
                                              "[Browser]\r\n"
                                              "PFAD=neu\r\n"
                                              "Unbekannt=bleibt\r\n"
                                              "Weiter=2\r\n"
                                              "\r\n"
                                              "[Andere]\r\n"
                                              "x=1\r\n"
                                              "\r\n"
                                              "[Optionen]\r\n"
                                              "Sichern=1\r\n"));
    }

    void writingCreatesFileAndDirectory() {
        // Neither "a" nor "a/b" exists yet. In a new file the first section starts at the top,
        // without the blank line that sets off later ones.
        const QString nested = dir.filePath("a/b/tagwr.ini");
        ProfileFile ini(nested);
        QVERIFY(ini.writeString("Optionen", "Sichern", "0"));
        QCOMPARE(readFile(nested), QByteArray("[Optionen]\r\nSichern=0\r\n"));
    }

    void failedWriteLeavesOldFile() {
        writeFile(path(), "[Optionen]\r\nSichern=1\r\n");
        ProfileFile ini(path());
        // Starts as true, so that only the call itself can turn it to false.
        bool written = true;
        {
            // The block confines the limit to the write, so it is gone before the file is read
            // back. The old contents must survive whole, not cut short or emptied.
            FileSizeLimit fullDisk(8);
            written = ini.writeString("Optionen", "Sichern", "0");
        }
        QVERIFY(!written);
        QCOMPARE(readFile(path()), QByteArray("[Optionen]\r\nSichern=1\r\n"));
    }

    void lineBreakInValueIsRefused() {
        ProfileFile ini(path());
        // Written as it stands, this value would add a section and a key of its own to the file.
        // It is refused before anything reaches the disk, so not even an empty file is left.
        QVERIFY(!ini.writeString("Browser", "Pfad", "a\r\n[Optionen]\r\nSichern=1"));
        QVERIFY(!QFile::exists(path()));
    }
};

// No application object is created; these tests need only files and strings.
QTEST_APPLESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
