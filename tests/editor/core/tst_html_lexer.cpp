// The HTML lexer and its highlighting on a bare text document: the core
// colours a text with no window and no text control around it.

#include "highlight_mask.h"

#include <QTest>

class TestHtmlLexer : public QObject {
    Q_OBJECT
private slots:
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << "Text" << "....";
        QTest::newRow("tag") << "<B>x</B>" << "TTT.TTTT";
        QTest::newRow("attribute and quoted value")
            << "<A href=\"x\">" << "TT.AAAA.VVVT";
        QTest::newRow("unquoted value") << "<HR size=2>" << "TTT.AAAA.VT";
        QTest::newRow("entity") << "a&amp;b" << ".EEEEE.";
        QTest::newRow("comment") << "<!-- x -->y" << "CCCCCCCCCC.";
        QTest::newRow("stray <") << "a < b" << "..X..";
        QTest::newRow("script contents")
            << "<SCRIPT>a<b</SCRIPT>" << "TTTTTTTTSSSTTTTTTTTT";
        QTest::newRow("comment over lines") << "<!-- a\nb -->c" << "CCCCCC\nCCCCC.";
        QTest::newRow("unclosed comment") << "x\n<!-- a\nb" << ".\nXXXXCC\nC";
        QTest::newRow("value in quotes over lines")
            << "<IMG alt=\"a\nb\">" << "TTTT.AAA.VV\nVVT";
    }
    void lines() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTextDocument document(text);
        HtmlHighlighter highlighter;
        highlighter.setDocument(&document);
        highlighter.rehighlight();
        // Lines marked after the pass that found them.
        QCoreApplication::processEvents();
        QCOMPARE(mask(document), expected);
    }

    // Switched off, the text keeps no colour; switched on again, it gets its
    // colours back.
    void switchingOffAndOn() {
        QTextDocument document("<B>x</B>");
        HtmlHighlighter highlighter;
        highlighter.setDocument(&document);
        highlighter.setShown(false);
        QCOMPARE(mask(document), QString("........"));
        highlighter.setShown(true);
        QCOMPARE(mask(document), QString("TTT.TTTT"));
    }
};

QTEST_MAIN(TestHtmlLexer)
#include "tst_html_lexer.moc"
