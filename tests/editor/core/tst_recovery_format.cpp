// The file format of crash-recovery snapshots, read and written without any
// window.

#include "recovery_format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Writes snapshots to bytes and parses them back, then checks that damaged bytes are refused. The
// round trip compares field by field what snapshotBytes() wrote and parseSnapshot() read. The
// damaged rows mostly start from one good snapshot and spoil a single JSON field, so a row that
// fails points at the check for that field. TextEncoding and LineEnds are declared as metatypes so
// that they can be test columns.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(LineEnds)

class TestRecoveryFormat : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineEnds>("lineEnds");
        QTest::newRow("untitled, 1252")
            << "" << TextEncoding::Cp1252 << "<P>Text" << LineEnds::CrLf;
        QTest::newRow("UTF-8 with umlauts")
            << "/tmp/ä.htm" << TextEncoding::Utf8 << "Grüße\r\n€" << LineEnds::CrLf;
        // An empty text is a valid snapshot and must not be confused with a missing text field.
        QTest::newRow("UTF-8 with mark, empty")
            << "seite.htm" << TextEncoding::Utf8WithMark << "" << LineEnds::CrLf;
        // Quotes, braces and the backslash have a meaning in JSON, so this row fails if the writer
        // does not escape them.
        QTest::newRow("quotes and braces")
            << "a\"b.htm" << TextEncoding::Cp1252 << "{\"x\": [1]}\\" << LineEnds::CrLf;
        QTest::newRow("Shift_JIS, LF")
            << "jp.htm" << TextEncoding{"Shift_JIS", false} << "日本" << LineEnds::Lf;
        QTest::newRow("UTF-16LE with mark, CR")
            << "w.htm" << TextEncoding{"UTF-16LE", true} << "x" << LineEnds::Cr;
    }
    void roundTrip() {
        QFETCH(QString, fileName);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        QFETCH(LineEnds, lineEnds);
        const Snapshot written{fileName, encoding, text, lineEnds};
        const std::optional<Snapshot> read = parseSnapshot(snapshotBytes(written));
        // QVERIFY leaves the slot on failure, so the lines below read the optional only when it
        // holds a value.
        QVERIFY(read);
        QCOMPARE(read->fileName, fileName);
        QCOMPARE(read->encoding.name, encoding.name);
        QCOMPARE(read->encoding.byteOrderMark, encoding.byteOrderMark);
        QCOMPARE(read->text, text);
        QCOMPARE(read->lineEnds, lineEnds);
    }

    // A snapshot with a field missing, of the wrong type or of an unknown
    // value counts as damaged.
    void damaged_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The good object comes from the writer itself, so the rows below change what
        // snapshotBytes() really produces.
        const QJsonObject good =
            QJsonDocument::fromJson(snapshotBytes({"a.htm", TextEncoding::Utf8, "x"})).object();
        // Works on a copy, so that one row's missing field does not carry over to the next.
        const auto without = [&](const char* key) {
            QJsonObject object = good;
            object.remove(key);
            return QJsonDocument(object).toJson();
        };
        // Assigning through the key replaces the value or adds the field if it is absent.
        const auto with = [&](const char* key, const QJsonValue& value) {
            QJsonObject object = good;
            object[key] = value;
            return QJsonDocument(object).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("{\"format\": ");
        // This is valid JSON, but its top level is not an object.
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("empty") << QByteArray();
        // The line ends are not in this list; "zeilenenden" is tested with an unknown value below.
        for (const char* key : {"format", "datei", "kodierung", "zeit", "text"})
            QTest::newRow(qPrintable(QString("without %1").arg(key))) << without(key);
        QTest::newRow("other format") << with("format", "tagwright");
        QTest::newRow("unknown encoding") << with("kodierung", "latin-1");
        QTest::newRow("unknown encoding with mark") << with("kodierung", "latin-1-bom");
        QTest::newRow("unknown line ends") << with("zeilenenden", "lfcr");
        QTest::newRow("text a number") << with("text", 3);
        // QJsonValue::toString() gives an empty string for a number, and an empty name belongs to
        // an untitled document. The type must therefore be checked, or this would pass as
        // untitled.
        QTest::newRow("file name a number") << with("datei", 3);
    }
    void damaged() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseSnapshot(bytes));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryFormat)
#include "tst_recovery_format.moc"
