// The special-character palette: its window, its fifteen buttons and what
// each inserts, also with no document open.

#include "character_palette_dialog.h"
#include "markup_document.h"
#include "test_files.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Drives the palette from one table, kButtons, which holds each button's number, place, caption
// and inserted text; the layout test, the insertion test and the test without documents read it.
// Tests build their own EditorFixture, so no document or palette state passes between them. For an
// insertion, MarkupDocument first sets text, selection and clipboard, then the Sonderzeichen1
// command shows the palette, a simulated click presses the button and verifyInserted() compares
// text, caret and clipboard.
struct PaletteButton {
    int number;
    QPoint place;
    const char* caption;
    const char* inserted;
};

// Row by row, as the palette shows them.
const PaletteButton kButtons[] = {
    {1, {11, 8}, "ä", "&auml;"},   {2, {35, 8}, "Ä", "&Auml;"},   {7, {59, 8}, "ß", "&szlig;"},
    {5, {11, 32}, "ö", "&ouml;"},  {6, {35, 32}, "Ö", "&Ouml;"},  {8, {59, 32}, "\"", "&quot"},
    {3, {11, 56}, "ü", "&uuml;"},  {4, {35, 56}, "Ü", "&Uuml;"},  {9, {59, 56}, "&&", "&amp;"},
    {15, {11, 80}, "£", "\u00A3"}, {12, {35, 80}, "¥", "\u00A5"}, {14, {59, 80}, "©", "\u00A9"},
    {10, {11, 104}, "<", "&lt"},   {11, {35, 104}, ">", "&gt"},   {13, {59, 104}, "®", "\u00AE"},
};

} // namespace

class TestCharacterPalette : public QObject {
    Q_OBJECT

    static TBtnBottomDlg2* palette(const EditorFixture& editor) {
        return editor.main->BtnBottomDlg2;
    }

private slots:
    void window() {
        EditorFixture editor;
        TBtnBottomDlg2* dialog = palette(editor);
        QVERIFY(!dialog->isVisible());
        editor.newDocument();
        editor.choose("Sonderzeichen1");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Sonderz."));
        QCOMPARE(dialog->size(), QSize(94, 136));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!dialog->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(dialog->font().bold());
        QCOMPARE(dialog->Bevel1->geometry(), dialog->rect());
        // The loop below finds missing or wrong buttons; this count also catches a button that the
        // table does not list.
        QCOMPARE(dialog->findChildren<QToolButton*>().size(), qsizetype(std::size(kButtons)));
        for (const PaletteButton& entry : kButtons) {
            QToolButton* button = dialog->button(entry.number);
            QVERIFY2(button, entry.caption);
            // text() returns the caption as it was set, so button 9 is compared with "&&". Qt
            // shows that as one ampersand, whereas a single one would mark a shortcut letter.
            QCOMPARE(button->text(), QString(entry.caption));
            // Places lie 24 apart and the buttons are 25 wide, so neighbours share one pixel line:
            // the first covers x 11 to 35 and the next starts at 35.
            QCOMPARE(button->geometry(), QRect(entry.place, QSize(25, 25)));
            // Without a focus policy a click leaves the keyboard focus where it was, so typing can
            // go on in the document.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(button->autoRaise());
        }
    }

    void eachButtonInsertsItsText_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("inserted");
        for (const PaletteButton& entry : kButtons)
            QTest::newRow(entry.caption) << entry.number << QString(entry.inserted);
    }
    void eachButtonInsertsItsText() {
        QFETCH(int, number);
        QFETCH(QString, inserted);
        EditorFixture editor;
        // Position 4 with length 4 selects "Wort". For "&auml;" the text becomes "ein &auml; hier"
        // and the caret stands at 4 + 6 = 10.
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, 4);
        editor.choose("Sonderzeichen1");
        QTest::mouseClick(palette(editor)->button(number), Qt::LeftButton);
        document.verifyInserted(inserted);
        QVERIFY(palette(editor)->isVisible());
    }

    // Each click must insert at the caret the previous one left. Starting from 1, the caret moves
    // to 4, 7 and 10, and the text ends as "a&lt&lt&lt b".
    void clicksFollowOneAnother() {
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "a b", 1, 0);
        editor.choose("Sonderzeichen1");
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(palette(editor)->button(10), Qt::LeftButton);
        document.verifyInserted("&lt&lt&lt");
    }

    void signIsSavedAsOneByte() {
        QTemporaryDir dir;
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "Preis: 5", 7, 0);
        editor.choose("Sonderzeichen1");
        QTest::mouseClick(palette(editor)->button(15), Qt::LeftButton);
        QCOMPARE(document.memo->text().size(), document.before.size() + 1);
        const QString path = dir.filePath("preis.htm");
        editor.questions.fileAnswers = {path};
        editor.choose("FileSaveAsItem");
        // The expected bytes are split into two literals because a hex escape takes every hex
        // digit that follows: "\xA35" would be read as one escape. In UTF-8 the sign would take
        // two bytes, C2 A3, and the comparison would fail.
        QCOMPARE(readFile(path), QByteArray("Preis: \xA3"
                                            "5"));
    }

    void staysUsableWithoutDocuments() {
        EditorFixture editor;
        TForm1* first = editor.newDocument();
        editor.choose("Sonderzeichen1");
        first->close();
        QVERIFY(!editor.main->CurrentDocument());
        QVERIFY(palette(editor)->isVisible());
        // Nothing to insert into: the click is ignored.
        for (const PaletteButton& entry : kButtons) {
            QToolButton* button = palette(editor)->button(entry.number);
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(editor.questions.unexpected.isEmpty());
        // A new document gets the next click.
        const MarkupDocument document = MarkupDocument::make(editor, "", 0, 0);
        QTest::mouseClick(palette(editor)->button(9), Qt::LeftButton);
        document.verifyInserted("&amp;");
    }

    void closingHidesAndTheCommandShowsAgain() {
        EditorFixture editor;
        editor.newDocument();
        TBtnBottomDlg2* dialog = palette(editor);
        editor.choose("Sonderzeichen1");
        const QRect screen = dialog->screen()->availableGeometry();
        QVERIFY(qAbs(dialog->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(dialog->frameGeometry().center().y() - screen.center().y()) <= 1);
        // Moved off the centre on purpose, so that centring again would show up as a different
        // position.
        const QPoint moved = dialog->pos() + QPoint(-40, 30);
        dialog->move(moved);
        // The pointer is used again below, so closing must hide the dialog and not delete it.
        QVERIFY(dialog->close());
        QVERIFY(!dialog->isVisible());
        editor.choose("Sonderzeichen1");
        QVERIFY(dialog->isVisible());
        // Shown where the user left it, not centred again.
        QCOMPARE(dialog->pos(), moved);
        // Shown already: the command only brings it to the front.
        editor.choose("Sonderzeichen1");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->pos(), moved);
    }

    void helpOnTheContextMenu() {
        EditorFixture editor;
        auto* help = palette(editor)->findChild<QAction*>("HelpItem");
        QVERIFY(help);
        QCOMPARE(palette(editor)->contextMenuPolicy(), Qt::ActionsContextMenu);
        // With ActionsContextMenu Qt builds the menu from the widget's own action list. Being a
        // child object is not enough for HelpItem to appear there.
        QVERIFY(palette(editor)->actions().contains(help));
        help->trigger();
        QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"sonderzeichen\")"}));
    }
};

QTEST_MAIN(TestCharacterPalette)
#include "tst_character_palette.moc"
