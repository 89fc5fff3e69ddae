/*
 * Checks the cp1252 conversion in both directions. Bytes must come back unchanged from decoding
 * and encoding, and characters that have no byte must be written as decimal character references.
 * Two of the tests also hold encodedLength against the bytes encode really makes, so the two
 * functions have to be changed together.
 */
#include "codepage.h"

#include <QTest>

class TestCodepage : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesDecodeAndEncode() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = cp1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp1252::encode(text), all);
        QCOMPARE(cp1252::encodedLength(text), 256);
    }

    void knownCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("euro") << QString(QChar(0x20AC)) << QByteArray("\x80");
        // The literal is cut before the e because a hex escape takes in every hex digit that
        // follows: "\xdfe" would be read as one number too large for a char.
        QTest::newRow("umlauts") << QString("Größe")
                                 << QByteArray("Gr\xf6\xdf"
                                               "e");
        // The code page gives 0x81 no character, so it stands for U+0081 both ways; without such a
        // rule the round trip over all 256 bytes would lose it.
        QTest::newRow("undefined 0x81") << QString(QChar(0x81)) << QByteArray("\x81");
        QTest::newRow("y diaeresis") << QString(QChar(0x178)) << QByteArray("\x9f");
    }
    void knownCharacters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp1252::encode(text), bytes);
        QCOMPARE(cp1252::decode(bytes), text);
    }

    void unmappableBecomesCharacterReference() {
        const QString text = QString("a") + QChar(0x142) + "b" + QString::fromUcs4(U"\U0001F600");
        QCOMPARE(cp1252::encode(text), QByteArray("a&#322;b&#128512;"));
        // 1 for a, 6 for &#322;, 1 for b and 9 for &#128512; make 17: the pair of surrogates
        // counts as one character with one reference.
        QCOMPARE(cp1252::encodedLength(text), qsizetype(17));
    }

    // Half of a surrogate pair without its other half is written as the
    // replacement character's reference, wherever it stands.
    void halfASurrogatePairBecomesReplacementReference_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("high at the end") << QString("a") + high << QByteArray("a&#65533;");
        QTest::newRow("low alone") << QString("a") + low + "b" << QByteArray("a&#65533;b");
        QTest::newRow("high before a letter") << QString(high) + "x" << QByteArray("&#65533;x");
        // The first high is followed by another high and so stands alone; the second one joins the
        // low to U+1F600, which is 128512.
        QTest::newRow("two highs, then a low")
            << QString(high) + high + low << QByteArray("&#65533;&#128512;");
    }
    void halfASurrogatePairBecomesReplacementReference() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp1252::encode(text), bytes);
    }
};

QTEST_APPLESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
