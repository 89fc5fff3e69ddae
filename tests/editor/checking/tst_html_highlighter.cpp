// Syntax highlighting of HTML in the document windows.

#include "document_form.h"
#include "editor_fixture.h"
#include "highlight_mask.h"
#include "html_highlighter.h"
#include "memo_edit.h"
#include "options.h"
#include "settings_dialog.h"
#include "test_files.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <cmath>

namespace {

// Returns the mask of a text: one letter per character, with the lines kept apart by line feeds.
// The document is declared before the highlighter, so it outlives the highlighter attached to it.
QString highlighted(const QString& text) {
    QTextDocument document(text);
    HtmlHighlighter highlighter;
    highlighter.setDocument(&document);
    highlighter.rehighlight();
    // Lines marked after the pass that found them.
    QCoreApplication::processEvents();
    return mask(document);
}

// Looks at the formats on each block's layout, where a QSyntaxHighlighter puts its colours, and
// not at the character formats stored in the text. One coloured block is enough for true; a
// document without any gives false.
bool hasFormats(const QTextDocument& document) {
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        if (!block.layout()->formats().isEmpty())
            return true;
    return false;
}

// Linear light of an sRGB channel.
double linear(double channel) {
    // Near black the sRGB curve is a straight line, above that a power curve: a channel of 0.5
    // gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1, the range the contrast formula
// expects.
double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

using Matrix = std::array<std::array<double, 3>, 3>;

// How a colour looks to a fully red-, green- or blue-blind eye (Machado,
// Oliveira and Fernandes, 2009), as CIE L*a*b*.
std::array<double, 3> seenAs(const QColor& colour, const Matrix& vision) {
    // The vision matrices and the step to XYZ both work on linear light, so the sRGB curve has to
    // be undone first.
    const double rgb[] = {linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    double seen[3];
    // Some matrix entries are negative or above 1, so a result can leave the range of a channel:
    // pure blue under protanopia gives a red of -0.204868, which becomes 0.
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2],
                             0.0, 1.0);
    // X and Z are divided by those of the white point, so that white comes out as 1 in all three;
    // Y needs no divisor because its weights already add up to 1.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // The cube root is replaced by a straight line near zero. At t = 0 it gives 16/116, which
    // makes the lightness of black 116 * 16/116 - 16 = 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Each row yields one seen channel from linear red, green and blue. The rows add up to 1 but for
// rounding, so greys stay grey. The identity matrix puts ordinary vision through the same check,
// and the name is what a failed check prints.
const std::pair<const char*, Matrix> kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// A part that sets no text colour is drawn in the control's own, taken here as black, so the
// contrast check has a colour to compare for every part.
QColor foregroundOf(HtmlPart part) {
    const QTextCharFormat format = HtmlHighlighter::format(part);
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor(Qt::black);
}

// Likewise a part without a ground of its own is measured against white.
QColor backgroundOf(HtmlPart part) {
    const QTextCharFormat format = HtmlHighlighter::format(part);
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color()
                                                            : QColor(Qt::white);
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data supplies the rows for
// the function of the same name.
class TestHtmlHighlighter : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Runs before every test function and every data row, so no options stored by one of them
    // reach the next and each starts from the defaults.
    void init() { QFile::remove(optionsFilePath()); }

    // In the expected masks T is a tag, A an attribute name, V a value, E an entity, C a comment,
    // S script or style content, X a fault and a dot plain text. Text and mask must agree in
    // length line by line.
    void snippets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tag") << "<B>fett </B>"
                             << "TTT.....TTTT";
        QTest::newRow("lower-case tag") << "<b>fett </b>"
                                        << "TTT.....TTTT";
        // The quotes belong to the value, the equals sign stays plain, and the closing ">" counts
        // as tag again.
        QTest::newRow("value in quotes") << "<A href=\"x.htm\">"
                                         << "TT.AAAA.VVVVVVVT";
        QTest::newRow("value without quotes") << "<UL type=square>"
                                              << "TTT.AAAA.VVVVVVT";
        // Blanks after "=" are skipped in search of the value, so "height=" becomes the value of
        // width, its equals sign included.
        QTest::newRow("empty value takes the next word") << "<APPLET width= height= src=\"\">"
                                                         << "TTTTTTT.AAAAA..VVVVVVV.AAA.VVT";
        QTest::newRow("entity with semicolon") << "a &amp; b"
                                               << "..EEEEE..";
        QTest::newRow("entity without semicolon") << "&lt b&auml"
                                                  << "EEE..EEEEE";
        // Decimal and hexadecimal references count, with or without the semicolon, but "&#"
        // without digits stays plain.
        QTest::newRow("numeric entities") << "&#228;&#xE4 &#"
                                          << "EEEEEEEEEEE...";
        QTest::newRow("lone ampersand") << "a & b"
                                        << ".....";
        QTest::newRow("entity in a value") << "<A title=\"a&amp;b\">"
                                           << "TT.AAAAA.VVEEEEEVVT";
        QTest::newRow("comment across three lines") << "<!-- eins\nzwei\ndrei -->x"
                                                    << "CCCCCCCCC\nCCCC\nCCCCCCCC.";
        // Inside a script neither "<" nor "&&" is markup or a fault; only the closing tag ends the
        // content.
        QTest::newRow("script content")
            << "<SCRIPT language=\"JavaScript\">\nif (a < b && c) x();\n</SCRIPT>"
            << "TTTTTTT.AAAAAAAA.VVVVVVVVVVVVT\nSSSSSSSSSSSSSSSSSSSS\nTTTTTTTTT";
        QTest::newRow("style content") << "<style>p { }</style><P>"
                                       << "TTTTTTTSSSSSTTTTTTTTTTT";
        // Only the four characters of the opener are marked as the fault. The rest is comment to
        // the end of the text, so the <B> in it is no tag.
        QTest::newRow("unclosed comment colours to the end")
            << "<P>\n<!-- offen\n<B>nicht fett</B>"
            << "TTT\nXXXXCCCCCC\nCCCCCCCCCCCCCCCCC";
        QTest::newRow("unclosed comment on the last line") << "<P> <!-- offen"
                                                           << "TTT.XXXXCCCCCC";
        // The middle line ends one comment and opens another, and only the opener that is never
        // closed may be marked.
        QTest::newRow("unclosed comment after one closed on its line")
            << "<!-- a\nb --> c <!-- d\ne"
            << "CCCCCC\nCCCCC...XXXXCC\nC";
        QTest::newRow("closed comment is no fault") << "<!-- a -->\n<!-- b\n-->"
                                                    << "CCCCCCCCCC\nCCCCCC\nCCC";
        QTest::newRow("stray <") << "a < b <3"
                                 << "..X...X.";
        // The fault shows at the "<" that arrives while a tag is still open; what follows it is
        // read as a new tag.
        QTest::newRow("tag without >") << "<B <I>"
                                       << "TT.XTT";
        // Here just the "<" is marked, as the tag before it is the unfinished one. An unclosed
        // comment would have all of "<!--" marked.
        QTest::newRow("tag without > before a comment") << "<B <!-- x -->"
                                                        << "TT.XCCCCCCCCC";
        QTest::newRow("tag across lines") << "<IMG\nsrc=\"a.gif\">"
                                          << "TTTT\nAAA.VVVVVVVT";
        QTest::newRow("doctype") << "<!DOCTYPE HTML>"
                                 << "TTTTTTTTT.AAAAT";
        QTest::newRow("self-closed script has no content") << "<SCRIPT/>a"
                                                           << "TTTTTTTTT.";
    }
    void snippets() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(highlighted(text), expected);
    }

    // The mark of a comment that runs to the end follows the edits.
    void unclosedCommentFollowsEdits() {
        // In the document of a text control, which reports every edit.
        MemoEdit memo;
        memo.setText("<P>\n<!-- offen\n<B>x</B>");
        QTextDocument& document = *memo.document();
        HtmlHighlighter highlighter;
        highlighter.setDocument(&document);
        highlighter.rehighlight();
        QCoreApplication::processEvents();
        QCOMPARE(mask(document), QString("TTT\nXXXXCCCCCC\nCCCCCCCC"));

        // A line above: the mark stays on the comment's first line.
        QTextCursor(&document).insertText("<H1>\n");
        QCoreApplication::processEvents();
        QCOMPARE(mask(document), QString("TTTT\nTTT\nXXXXCCCCCC\nCCCCCCCC"));

        // Block 2 is the opener's line now that <H1> stands above it. Editing that very line has
        // it highlighted anew, and the mark has to be there again afterwards.
        QTextCursor opener(document.findBlockByNumber(2));
        opener.movePosition(QTextCursor::EndOfBlock);
        opener.insertText("!");
        QCoreApplication::processEvents();
        const QString open = "TTTT\nTTT\nXXXXCCCCCCC\nCCCCCCCC";
        QCOMPARE(mask(document), open);

        // The closing "-->" arrives one line below the opener, whose own line is not edited; its
        // mark must go all the same.
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        end.insertText(" -->");
        QCoreApplication::processEvents();
        QCOMPARE(mask(document), QString("TTTT\nTTT\nCCCCCCCCCCC\nCCCCCCCCCCCC"));

        // One undo step takes back just the " -->", so the marking itself must not have added
        // steps to the undo history.
        document.undo();
        QCoreApplication::processEvents();
        QCOMPARE(mask(document), open);
    }

    void coloursReadWellAndStayApart() {
        for (HtmlPart part : HtmlHighlighter::kShownParts) {
            const double lighter =
                std::max(luminance(foregroundOf(part)), luminance(backgroundOf(part)));
            const double darker =
                std::min(luminance(foregroundOf(part)), luminance(backgroundOf(part)));
            // The contrast ratio of WCAG, which asks for at least 4.5 for normal text. Black on
            // white gives 1.05 / 0.05 = 21; the lighter colour goes on top, whichever of the two
            // is the text.
            const double contrast = (lighter + 0.05) / (darker + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
        // Text colours on the memo's white ground, told apart in every kind
        // of colour vision (CIE76 distance).
        const HtmlPart coloured[] = {HtmlPart::Tag, HtmlPart::AttributeName,
                                     HtmlPart::AttributeValue, HtmlPart::Entity, HtmlPart::Comment};
        for (const auto& [vision, matrix] : kVisions)
            for (HtmlPart a : coloured)
                for (HtmlPart b : coloured) {
                    // Takes each pair once and leaves out a part against itself, whose distance
                    // would be 0: five parts make ten pairs for each kind of vision.
                    if (a >= b)
                        continue;
                    const auto one = seenAs(foregroundOf(a), matrix);
                    const auto two = seenAs(foregroundOf(b), matrix);
                    const double distance =
                        std::hypot(one[0] - two[0], one[1] - two[1], one[2] - two[2]);
                    QVERIFY2(distance >= 10, vision);
                }
    }

    // Every document window shows its text highlighted, and the option
    // switches all open ones at once without touching text, caret,
    // selection, undo history or changed state.
    void optionSwitchesOpenDocumentsAtOnce() {
        EditorFixture editor;
        QCheckBox* option = editor.main->TabbedNotebookDlg->switchBox(Switch::Highlight);
        QVERIFY(option->isChecked());
        QCOMPARE(option->text(), QString("&Syntax hervorheben"));
        TForm1* first = editor.newDocument();
        TForm1* second = editor.newDocument();
        for (TForm1* document : {first, second}) {
            QCoreApplication::processEvents();
            QVERIFY(hasFormats(*document->Memo1->document()));
            // Start and length: six characters from offset 8, the "<HEAD>" compared below.
            document->Memo1->setSel(8, 6);
        }
        QTextDocument* text = second->Memo1->document();
        const QString before = second->Memo1->text();
        const int undoSteps = text->availableUndoSteps();
        const bool modified = text->isModified();
        QSignalSpy textChanged(second->Memo1, &QPlainTextEdit::textChanged);

        // The box is ticked at the start, so beginning with false makes every round a real change.
        // The last round leaves the option off for the document opened after the loop.
        for (bool on : {false, true, false}) {
            option->setChecked(on);
            for (TForm1* document : {first, second}) {
                // Asked before any events are processed: the switch has to take effect within
                // setChecked.
                QCOMPARE(hasFormats(*document->Memo1->document()), on);
                QCOMPARE(document->Memo1->selStart(), 8);
                QCOMPARE(document->Memo1->selText(), QString("<HEAD>"));
            }
            QCOMPARE(second->Memo1->text(), before);
            QCOMPARE(text->availableUndoSteps(), undoSteps);
            QCOMPARE(text->isModified(), modified);
            // Gives signals sent late the chance to arrive before they are counted.
            QCoreApplication::processEvents();
            QCOMPARE(textChanged.count(), 0);
        }
        // A document opened while the option is off stays plain, and switching on afterwards must
        // reach it too.
        TForm1* later = editor.newDocument();
        QCoreApplication::processEvents();
        QVERIFY(!hasFormats(*later->Memo1->document()));
        option->setChecked(true);
        QVERIFY(hasFormats(*later->Memo1->document()));
    }

    void savedBytesAreTheSameWithAndWithout() {
        // Holds what a save could alter: CR LF line ends, no line end after the last line, bytes
        // above 0x7F and a tab. The literal is split after \xfc because the "be" that follows
        // would be read as more hex digits.
        const QByteArray page = "<HTML>\r\n<!-- Kommentar\r\n\xfc"
                                "ber zwei Zeilen -->\r\n"
                                "<BODY bgcolor=#FFFFFF>\r\n<P>&lt &auml; \xe4\t<B>fett </B>\r\n"
                                "<SCRIPT>if (a < b) x();</SCRIPT>\r\n</BODY>\r\n</HTML>";
        const QString source = dir.filePath("quelle.htm");
        writeFile(source, page);
        EditorFixture editor;
        QByteArrayList saved;
        for (bool on : {true, false}) {
            editor.main->TabbedNotebookDlg->switchBox(Switch::Highlight)->setChecked(on);
            // The first answer goes to opening the file, the second to saving it under another
            // name, so the source stays as it was for the second round.
            editor.questions.fileAnswers = {source, dir.filePath(on ? "an.htm" : "aus.htm")};
            editor.choose("FileOpenItem");
            QCoreApplication::processEvents();
            // Without this check the comparison would also pass if the switch had no effect.
            QCOMPARE(hasFormats(*editor.memo()->document()), on);
            editor.choose("FileSaveAsItem");
            saved.append(readFile(dir.filePath(on ? "an.htm" : "aus.htm")));
        }
        // Both results are compared with the original bytes, not with each other, since a change
        // made in both rounds would otherwise go unnoticed.
        QCOMPARE(saved[0], page);
        QCOMPARE(saved[1], page);
    }

    void optionIsStoredAndReadBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("ticked");
        // A missing key means on.
        QTest::newRow("missing key") << QByteArray("[Optionen]\r\nSichern=1\r\n") << true;
        QTest::newRow("off") << QByteArray("[Optionen]\r\nSichern=1\r\nHervorheben=0\r\n") << false;
        // Numbers in hexadecimal notation are read as well.
        QTest::newRow("on") << QByteArray("[Optionen]\r\nSichern=1\r\nHervorheben=0x1\r\n") << true;
        // With Sichern=0 the stored Hervorheben=0 is not applied, and the box keeps its default.
        QTest::newRow("not saved")
            << QByteArray("[Optionen]\r\nSichern=0\r\nHervorheben=0\r\n") << true;
    }
    void optionIsStoredAndReadBack() {
        QFETCH(QByteArray, file);
        QFETCH(bool, ticked);
        writeFile(optionsFilePath(), file);
        {
            // This editor lives only to the end of the block, so it is gone before the file is
            // read and the second editor is built; the setting can pass between them only through
            // the file.
            EditorFixture editor;
            TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
            QCOMPARE(settings->switchBox(Switch::Highlight)->isChecked(), ticked);
            TForm1* document = editor.newDocument();
            QCoreApplication::processEvents();
            QCOMPARE(hasFormats(*document->Memo1->document()), ticked);
            // Stored at OK when the options are saved, turned over.
            editor.menuItem("Optionenspeichern1")->setChecked(true);
            settings->switchBox(Switch::Highlight)->setChecked(!ticked);
            settings->BitBtn1->click();
        }
        // The line end is part of the search: in the "on" row the old "Hervorheben=0x1" would
        // otherwise pass for the expected "Hervorheben=0".
        QVERIFY(readFile(optionsFilePath())
                    .contains(ticked ? "Hervorheben=0\r\n" : "Hervorheben=1\r\n"));
        EditorFixture again;
        QCOMPARE(again.main->TabbedNotebookDlg->switchBox(Switch::Highlight)->isChecked(), !ticked);
    }
};

// Supplies main with the application object that the widgets need. The class has Q_OBJECT inside a
// .cpp file, so its moc output is included below.
QTEST_MAIN(TestHtmlHighlighter)
#include "tst_html_highlighter.moc"
