// The SZDD format: our expander and compressor against each other and
// against Debian's msexpand and mscompress, and hostile input.

#include "installer_fixture.h"
#include "lzexpand.h"
#include "szdd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// The span borrows the array's memory, so the array must outlive it. A temporary lasts until the
// end of the full expression, which is enough for the calls here.
std::span<const std::uint8_t> bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())};
}

QByteArray toBytes(const std::vector<std::uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// The second argument is the character the header records as missing from the file's name, such as
// the T of LIESMICH.TXT once it is stored as LIESMICH.TX_.
QByteArray compressed(const QByteArray& data, char missing = 'T') {
    return toBytes(szdd::compress(bytesOf(data), std::uint8_t(missing)));
}

// A refusal stays distinct from an empty result: nullopt against an empty array.
std::optional<QByteArray> expanded(const QByteArray& file) {
    const auto result = szdd::expand(bytesOf(file));
    return result ? std::optional(toBytes(*result)) : std::nullopt;
}

// Repetitive text that is the same on every run. The generator restarts from 7 at each call, so a
// shorter text is the beginning of a longer one.
QByteArray htmlText(int length) {
    static const char* words[] = {
        "<P>",   "Tagwright ", "Seite ", "</P>\r\n", "der ", "die ", "<A HREF=\"index.htm\">",
        "Bild ", "</A> ",      "und "};
    QByteArray text;
    std::uint32_t x = 7;
    while (text.size() < length) {
        x = x * 1664525u + 1013904223u;
        // The word is picked from the upper bits, since the low bits of such a generator repeat
        // after short periods. The last word may overshoot the length, so the text is cut below.
        text += words[(x >> 16) % 10];
    }
    return text.left(length);
}

// Runs a program with stdin from a file; its standard output.
QByteArray run(const QString& program, const QStringList& arguments, const QString& input = {}) {
    // A failure comes back as text beginning with "failed: ", so a caller's comparison with the
    // expected output fails and displays the program's own error message.
    QProcess process;
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError();
    return process.readAllStandardOutput();
}

// A missing tool counts as a failure rather than a skip, so the comparison with the Debian
// programs can't drop out unnoticed.
void requireTool(const char* name) {
    if (QStandardPaths::findExecutable(name).isEmpty())
        QFAIL(qPrintable(QString("%1 is missing; scripts/install-deps installs it").arg(name)));
}

} // namespace

// The compressor is exercised in two ways: as the function szdd::compress and as the separate
// program at COMPRESS_PROGRAM, which adds the file names and error messages.
class TestSzdd : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        // 5000 blanks are more than the 4096-byte window holds, so the data runs past the window's
        // initial contents.
        QTest::newRow("blanks, as the window starts") << QByteArray(5000, ' ');
        QTest::newRow("long run") << QByteArray(100000, 'a');
        QTest::newRow("text") << htmlText(200000);
        QTest::newRow("no repetition") << InstallerFixture::sample(70000);
        QByteArray allBytes;
        // 7 and 256 share no factor, so any 256 successive steps yield every byte value once: 0,
        // 7, 14 and so on. The 20000 bytes hold 78 full rounds.
        for (int i = 0; i < 20000; ++i)
            allBytes += char(i * 7 % 256);
        QTest::newRow("every byte value") << allBytes;
    }
    void roundTrip() {
        QFETCH(QByteArray, data);
        // 'X' differs from the helper's default, so the header check shows that the character
        // passed in is the one recorded.
        const QByteArray file = compressed(data, 'X');
        const auto header = szdd::parseHeader(bytesOf(file));
        QVERIFY(header);
        QCOMPARE(header->missingChar, std::uint8_t('X'));
        QCOMPARE(header->length, std::uint32_t(data.size()));
        // Comparing optionals makes a refusal fail just as wrong bytes do.
        QCOMPARE(expanded(file), std::optional(data));
    }

    void repetitiveDataShrinks() {
        const QByteArray text = htmlText(100000);
        // For 100000 bytes of text the compressed file has to stay below 33333 bytes, header
        // included.
        QVERIFY(compressed(text).size() < text.size() / 3);
    }

    void everyTruncationIsRefused() {
        const QByteArray file = compressed(htmlText(3000));
        // The cuts start with the empty file, go through the header and end one byte short of the
        // whole file.
        for (qsizetype cut = 0; cut < file.size(); ++cut)
            QVERIFY2(!expanded(file.left(cut)), qPrintable(QString::number(cut)));
    }

    void aLengthOtherThanTheHeaderIsRefused_data() {
        QTest::addColumn<qint64>("delta");
        QTest::newRow("header one byte short") << qint64(-1);
        QTest::newRow("header one byte long") << qint64(1);
        // 3000 plus this delta is exactly 0xFFFFFFFF, the largest length the four header bytes can
        // hold. The delta itself doesn't fit an int, hence qint64.
        QTest::newRow("header claims 4 GiB") << qint64(0xFFFFFFFF - 3000);
    }
    void aLengthOtherThanTheHeaderIsRefused() {
        QFETCH(qint64, delta);
        QByteArray file = compressed(htmlText(3000));
        const std::uint32_t length = std::uint32_t(3000 + delta);
        // The length is stored at offset 10, lowest byte first: 3000 is 0x0BB8, so the bytes are
        // B8 0B 00 00, and one more makes them B9 0B 00 00.
        for (int i = 0; i < 4; ++i)
            file[10 + i] = char(length >> (8 * i));
        QVERIFY(!expanded(file));
    }

    void garbageNeverWritesPastTheHeaderLength() {
        // Random streams behind a small header: whatever they say, the
        // expander yields exactly the recorded length or refuses.
        for (unsigned seed = 1; seed < 200; ++seed) {
            // A real compressed file supplies a valid header recording 40 bytes; its stream is
            // then exchanged for 64 pseudo-random bytes that depend on the seed.
            QByteArray file = compressed(QByteArray(40, 'a'));
            file = file.left(szdd::headerSize) + InstallerFixture::sample(64, seed);
            const auto result = expanded(file);
            if (result)
                QCOMPARE(result->size(), 40);
        }
    }

    void notAnSzddFile() {
        // Seven bytes: the signature breaks off before its last byte.
        QVERIFY(!szdd::parseHeader(bytesOf("SZDD\x88\xf0\x27")));
        // The explicit 14 is needed because the zeros would otherwise end the string early. The
        // literal is split because the A after \x33 would be read as another hex digit.
        QVERIFY(!szdd::parseHeader(bytesOf(QByteArray("KWAJ\x88\xf0\x27\x33"
                                                      "A\0\0\0\0\0",
                                                      14))));
        // Here the signature is right and the mode byte is B instead of A.
        QVERIFY(!szdd::parseHeader(bytesOf(QByteArray("SZDD\x88\xf0\x27\x33"
                                                      "B\0\0\0\0\0",
                                                      14))));
    }

    void ourFilesExpandWithMsexpand() {
        requireTool("msexpand");
        QTemporaryDir dir;
        // Text gives the compressor repetitions to refer back to, and the sample behind it gives
        // stretches with few or none.
        const QByteArray data = htmlText(40000) + InstallerFixture::sample(3000);
        InstallerFixture::writeFile(dir.filePath("LIESMICH.TXT"), data);
        // The program is expected to print nothing and to put its result beside the source, with
        // the last character of the name replaced by an underscore.
        QCOMPARE(run(COMPRESS_PROGRAM, {dir.filePath("LIESMICH.TXT")}), QByteArray());
        QVERIFY(QFile::exists(dir.filePath("LIESMICH.TX_")));
        QCOMPARE(run("msexpand", {}, dir.filePath("LIESMICH.TX_")), data);

        // The name comes back through the recorded character.
        QString name;
        QCOMPARE(GetExpandedName(dir.filePath("LIESMICH.TX_"), name), 1);
        QCOMPARE(name, dir.filePath("LIESMICH.TXT"));
    }

    void mscompressFilesExpandWithOurs() {
        requireTool("mscompress");
        QTemporaryDir dir;
        const QByteArray data = htmlText(30000) + QByteArray(2000, '\0') + htmlText(500);
        InstallerFixture::writeFile(dir.filePath("PROGRAMM.EXE"), data);
        QCOMPARE(run("mscompress", {dir.filePath("PROGRAMM.EXE")}), QByteArray());
        // mscompress appends the underscore to the full name instead of replacing the last
        // character, so GetExpandedName has to drop it here.
        const QString source = dir.filePath("PROGRAMM.EXE_");
        // The original is still there after mscompress. With it removed, the content read back at
        // the end can come only from LZCopy.
        QVERIFY(QFile::remove(dir.filePath("PROGRAMM.EXE")));

        QString name;
        QCOMPARE(GetExpandedName(source, name), 1);
        QCOMPARE(name, dir.filePath("PROGRAMM.EXE"));
        const int in = LZOpenFile(source, LzOpen::Read);
        const int out = LZOpenFile(name, LzOpen::Create);
        QVERIFY(in > 0 && out > 0);
        // LZCopy returns the number of expanded bytes written, not the size of the compressed
        // file.
        QCOMPARE(LZCopy(in, out), std::int64_t(data.size()));
        LZClose(in);
        LZClose(out);
        QCOMPARE(InstallerFixture::readFile(name), data);
    }

    void ourOutputIsNoLargerThanMscompressAndExpandsWithMsexpand_data() {
        QTest::addColumn<QByteArray>("data");
        // Random data hardly compresses. Eight literals need one flag byte, so 5000 bytes grow to
        // about 5000 + 625 + 14 = 5639, and any waste shows against mscompress.
        for (const int size : {5000, 300000, 5000000})
            QTest::addRow("random, %d bytes", size) << InstallerFixture::sample(size, 11);
        for (const int size : {1000, 200000}) {
            QTest::addRow("text, %d bytes", size) << htmlText(size);
            QTest::addRow("zeros, %d bytes", size) << QByteArray(size, '\0');
        }
        // A string seen again exactly as far back as the window allows.
        QByteArray repeat = InstallerFixture::sample(10000, 5);
        // Bytes 3921 to 3938 are copied to 8000 to 8017; 18 is the longest match the format can
        // express. A compressor that doesn't look back that far stores them as literals and comes
        // out larger.
        repeat.replace(8000, 18, repeat.mid(8000 - 4079, 18));
        QTest::newRow("repeat 4079 bytes back") << repeat;
        // The window starts with blanks.
        QTest::newRow("blanks first") << QByteArray(16, ' ') + InstallerFixture::sample(1000, 6);
        QTest::newRow("text, then random, then text")
            << htmlText(60000) + InstallerFixture::sample(5000) + htmlText(9000);
    }
    void ourOutputIsNoLargerThanMscompressAndExpandsWithMsexpand() {
        QFETCH(QByteArray, data);
        requireTool("mscompress");
        requireTool("msexpand");
        QTemporaryDir dir;
        InstallerFixture::writeFile(dir.filePath("A.BIN"), data);
        QCOMPARE(run("mscompress", {dir.filePath("A.BIN")}), QByteArray());
        const QByteArray ours = compressed(data);
        // Equal size passes; on failure the message gives both sizes.
        QVERIFY2(ours.size() <= QFileInfo(dir.filePath("A.BIN_")).size(),
                 qPrintable(QString("%1 bytes against %2")
                                .arg(ours.size())
                                .arg(QFileInfo(dir.filePath("A.BIN_")).size())));
        InstallerFixture::writeFile(dir.filePath("A.BI_"), ours);
        // A small file counts only if an independent expander gets the data back from it.
        QCOMPARE(run("msexpand", {}, dir.filePath("A.BI_")), data);
    }

    void compressRefusesNamesItCannotRecord_data() {
        QTest::addColumn<QString>("name");
        // Replacing the last character of this name by an underscore would give the name of the
        // source itself.
        QTest::newRow("ends in _") << "DATEI.TX_";
        QTest::newRow("ends in a dot") << "DATEI.";
    }
    void compressRefusesNamesItCannotRecord() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        InstallerFixture::writeFile(dir.filePath(name), "Inhalt");
        QProcess process;
        process.start(COMPRESS_PROGRAM, {dir.filePath(name)});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(InstallerFixture::readFile(dir.filePath(name)), QByteArray("Inhalt"));
        // The source is still the single file in the directory, so the refusal left no output
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void compressFailsCleanly_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reported");
        QTest::newRow("a directory") << "directory"
                                     << "DATEI.TXT: is a directory";
        // The capitalised texts, here and in the last row, are worded as the system's own error
        // messages in the C locale.
        QTest::newRow("a missing file") << "missing"
                                        << "DATEI.TXT: No such file or directory";
        QTest::newRow("a pipe") << "pipe"
                                << "DATEI.TXT: is not a regular file";
        QTest::newRow("a name it cannot make") << "blocked"
                                               << "DATEI.TX_: Is a directory";
    }
    void compressFailsCleanly() {
        QFETCH(QString, what);
        QFETCH(QString, reported);
        QTemporaryDir dir;
        const QString file = dir.filePath("DATEI.TXT");
        if (what == "directory")
            QVERIFY(QDir().mkpath(file));
        // The pipe has no writer, so a program that simply opened it for reading would hang and
        // waitForFinished would time out.
        if (what == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
        if (what == "blocked") {
            InstallerFixture::writeFile(file, "Inhalt");
            // A directory already occupies the output's name, so the compressed file can't be put
            // there.
            QVERIFY(QDir().mkpath(dir.filePath("DATEI.TX_")));
        }
        // Hidden entries are listed so that a leftover temporary file would show, and System is
        // needed for the pipe to appear.
        const QStringList before =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QProcess process;
        process.start(COMPRESS_PROGRAM, {file});
        QVERIFY(process.waitForFinished());
        // A crash must not pass for an orderly failure, so the kind of exit is checked before the
        // code.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // Each reported text begins with a file name, so filePath turns it into the full path
        // followed by the message.
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
                 "compress: " + dir.filePath(reported) + "\n");
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
    }

    void unusableRecordedCharacterIsNoName_data() {
        // The recorded character would become the end of a file name, and a separator there would
        // turn the name into a different path.
        QTest::addColumn<char>("missing");
        QTest::newRow("slash") << '/';
        QTest::newRow("backslash") << '\\';
        QTest::newRow("control") << '\x01';
    }
    void unusableRecordedCharacterIsNoName() {
        QFETCH(char, missing);
        QTemporaryDir dir;
        InstallerFixture::writeFile(dir.filePath("X.TX_"), compressed("abc", missing));
        QString name;
        QCOMPARE(GetExpandedName(dir.filePath("X.TX_"), name), -1);
    }
};

QTEST_MAIN(TestSzdd)
#include "tst_szdd.moc"
