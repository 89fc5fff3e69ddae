// The file format of crash-recovery snapshots, read and written without any
// window.

#include "recovery_format.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestRecoveryFormat : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("untitled, 1252") << "" << int(TextEncoding::Cp1252) << "<P>Text";
        QTest::newRow("UTF-8 with umlauts") << "/tmp/ä.htm" << int(TextEncoding::Utf8)
                                            << "Grüße\r\n€";
        QTest::newRow("UTF-8 with mark, empty")
            << "seite.htm" << int(TextEncoding::Utf8WithMark) << "";
        QTest::newRow("quotes and braces") << "a\"b.htm" << int(TextEncoding::Cp1252)
                                           << "{\"x\": [1]}\\";
    }
    void roundTrip() {
        QFETCH(QString, fileName);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        const Snapshot written{fileName, TextEncoding(encoding), text};
        const std::optional<Snapshot> read = parseSnapshot(snapshotBytes(written));
        QVERIFY(read);
        QCOMPARE(read->fileName, fileName);
        QCOMPARE(int(read->encoding), encoding);
        QCOMPARE(read->text, text);
    }

    // A snapshot with a field missing, of the wrong type or of an unknown
    // value counts as damaged.
    void damaged_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QJsonObject good = QJsonDocument::fromJson(
                                     snapshotBytes({"a.htm", TextEncoding::Utf8, "x"}))
                                     .object();
        const auto without = [&](const char* key) {
            QJsonObject object = good;
            object.remove(key);
            return QJsonDocument(object).toJson();
        };
        const auto with = [&](const char* key, const QJsonValue& value) {
            QJsonObject object = good;
            object[key] = value;
            return QJsonDocument(object).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("{\"format\": ");
        QTest::newRow("an array") << QByteArray("[]");
        QTest::newRow("empty") << QByteArray();
        for (const char* key : {"format", "datei", "kodierung", "zeit", "text"})
            QTest::newRow(qPrintable(QString("without %1").arg(key))) << without(key);
        QTest::newRow("other format") << with("format", "tagwright");
        QTest::newRow("unknown encoding") << with("kodierung", "latin-1");
        QTest::newRow("text a number") << with("text", 3);
        QTest::newRow("file name a number") << with("datei", 3);
    }
    void damaged() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseSnapshot(bytes));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryFormat)
#include "tst_recovery_format.moc"
