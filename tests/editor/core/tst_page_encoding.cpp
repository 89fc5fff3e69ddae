// What a page declares of its encoding, read as a browser's prescan reads
// it, and the line ends of a text.

#include "file_text.h"
#include "page_encoding.h"

#include <QTest>

// addColumn and QFETCH carry each value in a QVariant, so LineEnds has to be known to Qt's
// meta-type system, declared at global scope ahead of its first use in the class.
Q_DECLARE_METATYPE(LineEnds)

class TestPageEncoding : public QObject {
    Q_OBJECT
private slots:
    // Labels match without regard to case or surrounding blanks, and several labels lead to one
    // encoding: latin1, ISO-8859-1 and us-ascii all give windows-1252. The expected value is the
    // encoding's own spelling, since QCOMPARE on byte arrays does tell case apart.
    void labels_data() {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("latin1") << QByteArray("latin1") << QByteArray("windows-1252");
        QTest::newRow("iso-8859-1") << QByteArray("ISO-8859-1") << QByteArray("windows-1252");
        QTest::newRow("us-ascii") << QByteArray("us-ascii") << QByteArray("windows-1252");
        QTest::newRow("blanks around") << QByteArray(" \tutf8\n") << QByteArray("UTF-8");
        QTest::newRow("sjis") << QByteArray("SJIS") << QByteArray("Shift_JIS");
        QTest::newRow("gb2312") << QByteArray("gb2312") << QByteArray("GBK");
        QTest::newRow("ks_c_5601-1987") << QByteArray("ks_c_5601-1987") << QByteArray("EUC-KR");
        QTest::newRow("iso-8859-9") << QByteArray("iso-8859-9") << QByteArray("windows-1254");
        QTest::newRow("tis-620") << QByteArray("tis-620") << QByteArray("windows-874");
        QTest::newRow("utf-16") << QByteArray("utf-16") << QByteArray("UTF-16LE");
        // The hyphen alone makes this differ from the known latin1: labels are matched whole, with
        // no guess at near spellings. An empty array stands for "no such encoding".
        QTest::newRow("unknown") << QByteArray("latin-1") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("inner blank") << QByteArray("utf 8") << QByteArray();
    }
    void labels() {
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, encoding);
        QCOMPARE(encodingForLabel(label), encoding);
    }

    // Rows expecting none want an empty result, so a caller can tell "nothing declared" from a
    // declared encoding.
    void declared_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("encoding");
        const QByteArray none;
        QTest::newRow("meta charset")
            << QByteArray("<meta charset=\"koi8-r\">") << QByteArray("KOI8-R");
        QTest::newRow("unquoted, upper case")
            << QByteArray("<HTML><HEAD><META CHARSET=Windows-1251>") << QByteArray("windows-1251");
        QTest::newRow("single quotes, slash")
            << QByteArray("<meta/charset='euc-jp'/>") << QByteArray("EUC-JP");
        QTest::newRow("http-equiv")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\">")
            << QByteArray("Big5");
        // Attributes may come in either order, so the content value has to be kept until the whole
        // tag is read. Inside it, blanks around the equals sign and inner quotes are allowed.
        QTest::newRow("content before http-equiv")
            << QByteArray("<meta content='text/html;charset = \"gbk\"' http-equiv=content-type>")
            << QByteArray("GBK");
        QTest::newRow("content without http-equiv")
            << QByteArray("<meta content=\"text/html; charset=koi8-r\">") << none;
        // The charset attribute decides even though it stands after content.
        QTest::newRow("charset wins over content")
            << QByteArray("<meta http-equiv=Content-Type content=\"charset=koi8-r\" "
                          "charset=iso-8859-2>")
            << QByteArray("ISO-8859-2");
        QTest::newRow("first of a repeated attribute")
            << QByteArray("<meta charset=utf-8 charset=koi8-r>") << QByteArray("UTF-8");
        // A label that names no encoding does not end the search; the scan goes on to the next
        // meta.
        QTest::newRow("unknown label, then a good one")
            << QByteArray("<meta charset=x-nothing><meta charset=cp1250>")
            << QByteArray("windows-1250");
        QTest::newRow("in a comment") << QByteArray("<!-- <meta charset=koi8-r> --><p>") << none;
        QTest::newRow("after a comment")
            << QByteArray("<!--x--><meta charset=koi8-r>") << QByteArray("KOI8-R");
        // A quoted value is passed over as a whole. A scan that merely looked for "<meta" would
        // wrongly find KOI8-R here.
        QTest::newRow("in an attribute of another tag")
            << QByteArray("<p title=\"<meta charset=koi8-r>\">") << none;
        QTest::newRow("after other tags")
            << QByteArray("<!DOCTYPE html><html lang=ru><head><title>x</title>"
                          "<meta charset=\"windows-1251\">")
            << QByteArray("windows-1251");
        QTest::newRow("metadata is no meta") << QByteArray("<metadata charset=koi8-r>") << none;
        // The bytes of this tag could be read as ASCII, so the page cannot really be UTF-16. UTF-8
        // is taken instead.
        QTest::newRow("declared UTF-16 is UTF-8")
            << QByteArray("<meta charset=utf-16>") << QByteArray("UTF-8");
        QTest::newRow("x-user-defined is windows-1252")
            << QByteArray("<meta charset=x-user-defined>") << QByteArray("windows-1252");
        QTest::newRow("cut off in the tag") << QByteArray("<meta charset=\"koi8-r") << none;
        // Only the first 1024 bytes count: after 1020 blanks just "<met" falls inside them, and a
        // tag cut off declares nothing.
        QTest::newRow("beyond 1024 bytes")
            << QByteArray(1020, ' ') + "<meta charset=koi8-r>" << none;
        QTest::newRow("XML declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<html>")
            << QByteArray("ISO-8859-2");
        QTest::newRow("XML declaration, single quotes")
            << QByteArray("<?xml version='1.0' encoding = 'utf-8' ?>") << QByteArray("UTF-8");
        // The name speaks of rank, not position: the XML declaration comes first in the bytes, yet
        // the meta wins. The declaration counts only when no meta gives an encoding.
        QTest::newRow("meta before the XML declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><meta charset=koi8-r>")
            << QByteArray("KOI8-R");
        QTest::newRow("XML declaration not at the start")
            << QByteArray(" <?xml version=\"1.0\" encoding=\"utf-8\"?>") << none;
        // The length must be given, because a plain C string would end at the first zero byte. The
        // 10 bytes are five characters of two bytes each, low byte first.
        QTest::newRow("UTF-16LE XML declaration without mark")
            << QByteArray("<\0?\0x\0m\0l\0", 10) << QByteArray("UTF-16LE");
        QTest::newRow("nothing") << QByteArray("<html><p>Grüße") << none;
    }
    void declared() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, encoding);
        QCOMPARE(declaredEncoding(bytes), encoding);
    }

    // As written, a declared UTF-16 stays UTF-16.
    void declaredAsWritten() {
        // declaredCharset still resolves labels, as latin1 shows, but leaves out the step by which
        // declaredEncoding turns UTF-16 into UTF-8.
        QCOMPARE(declaredCharset("<meta charset=utf-16be>"), QByteArray("UTF-16BE"));
        QCOMPARE(declaredCharset("<meta charset=latin1>"), QByteArray("windows-1252"));
    }

    // The most frequent line end wins. On a tie CR LF goes before LF and LF before CR, and a text
    // without line ends counts as CR LF.
    void lineEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineEnds>("lineEnds");
        QTest::newRow("none") << "abc" << LineEnds::CrLf;
        QTest::newRow("CR LF") << "a\r\nb\r\n" << LineEnds::CrLf;
        QTest::newRow("LF") << "a\nb\n" << LineEnds::Lf;
        QTest::newRow("CR") << "a\rb\r" << LineEnds::Cr;
        QTest::newRow("mostly LF") << "a\nb\nc\r\nd" << LineEnds::Lf;
        QTest::newRow("tie of CR LF and LF") << "a\nb\r\n" << LineEnds::CrLf;
        QTest::newRow("tie of LF and CR") << "a\nb\r" << LineEnds::Lf;
        // Two pairs stand against one lone CR. If the CR of each pair counted too, CR would lead
        // with three.
        QTest::newRow("CR LF is no CR") << "a\r\nb\r\nc\r" << LineEnds::CrLf;
        // Long texts are counted in blocks of 64 characters.
        QTest::newRow("CR LF across the end of a block") << QString(63, 'x') + "\r\ny\n"
                                                         << LineEnds::CrLf;
        // 31 LF against 30 pairs, so one miscounted pair could change the result. The lone CR is
        // the last character, with nothing after it to look at.
        QTest::newRow("long text, mostly LF")
            << QString("a\r\n").repeated(30) + QString("b\n").repeated(31) + "\r" << LineEnds::Lf;
        QTest::newRow("long text, mostly CR")
            << QString("a\n").repeated(40) + QString("b\r").repeated(41) << LineEnds::Cr;
    }
    // In the row with 63 x, CR is the last character of the first block and LF the first of the
    // second. Counted as a pair this ties 1 to 1 with the later LF and gives CR LF; split, it
    // would make two LF and give Lf.
    void lineEnds() {
        QFETCH(QString, text);
        QFETCH(LineEnds, lineEnds);
        QCOMPARE(lineEndsOf(text), lineEnds);
    }

    // A pair is replaced as one unit. Replacing CR and LF separately would double the lines.
    void savedLineEnds() {
        const QString text = "a\r\nb\r\n";
        QCOMPARE(withLineEnds(text, LineEnds::CrLf), text);
        QCOMPARE(withLineEnds(text, LineEnds::Lf), QString("a\nb\n"));
        QCOMPARE(withLineEnds(text, LineEnds::Cr), QString("a\rb\r"));
    }

    // Every encoding a menu offers reads back what it wrote.
    void menusOfferWorkingEncodings() {
        // The characters reach from ASCII to one beyond the 16-bit range, so a single-byte
        // encoding has to replace some of them while a Unicode one keeps all.
        const QString sample = QString::fromUtf8("<p>x ä Ж 日 😀</p>\r\n");
        int offered = 0;
        for (const EncodingGroup& group : encodingGroups()) {
            QVERIFY(!group.encodings.isEmpty());
            for (const TextEncoding& encoding : group.encodings) {
                ++offered;
                const QByteArray bytes = encodeFileText(sample, encoding);
                // encodeFileText puts the byte order mark in front, while encodedTextLength counts
                // the text alone, so the mark is taken off before comparing.
                QCOMPARE(bytes.size() - markLength(encoding), encodedTextLength(sample, encoding));
                // Only the name is handed over; the comparison of back.encoding below then checks
                // the whole TextEncoding.
                const DecodedText back = decodeFileTextAs(bytes, encoding.name);
                QVERIFY2(back.notReadableAs.isEmpty(), encoding.name.constData());
                QCOMPARE(back.encoding, encoding);
                // What the encoding cannot hold came back as its reference.
                for (char32_t ch : sample.toUcs4())
                    QCOMPARE(back.text.contains(QString::fromUcs4(&ch, 1)),
                             canEncode(ch, encoding));
            }
        }
        // With no groups at all the loops would pass without checking anything; this lower bound
        // prevents that.
        QVERIFY2(offered >= 30, qPrintable(QString::number(offered)));
    }
};

// Nothing here needs a window, so the test runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestPageEncoding)
#include "tst_page_encoding.moc"
