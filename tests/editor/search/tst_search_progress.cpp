// Find, F3, replace and replace-all through a long document show how far
// they are in the status field once they take longer than a moment, and the
// window is painted meanwhile; a short document shows nothing.

#include "document_form.h"
#include "editor_fixture.h"
#include "generated_page.h"
#include "memo_edit.h"
#include "painted_texts.h"
#include "search_dialogs.h"
#include "timing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

enum class Command { Find, FindAgain, Replace, ReplaceAll };

// A moment as long as the test: only what does not wait for it shows.
constexpr int kLongMoment = 24 * 3600 * 1000;

struct ProgressCase {
    const char* name;
    qsizetype bytes;
    Command command;
    const char* shown; // the progress painted, as a pattern; nullptr: none
    int moment = 0;    // ms before the progress shows
};

const ProgressCase kCases[] = {
    {"find, 30 KB", 30 * 1024, Command::Find, nullptr},
    {"find, 2 MB", 2 * 1024 * 1024, Command::Find, R"(^Suche\.\.\. \d+ %$)"},
    {"F3, 2 MB", 2 * 1024 * 1024, Command::FindAgain, R"(^Suche\.\.\. \d+ %$)"},
    {"replace, 30 KB", 30 * 1024, Command::Replace, nullptr},
    {"replace, 2 MB", 2 * 1024 * 1024, Command::Replace, R"(^Suche\.\.\. \d+ %$)"},
    {"replace-all, 30 KB", 30 * 1024, Command::ReplaceAll, nullptr},
    {"replace-all, 2 MB", 2 * 1024 * 1024, Command::ReplaceAll, R"(^Ersetze\.\.\.( \d+ %)?$)"},
    // Replacing a stretch of megabytes takes the text control a moment by
    // itself: that is told before it starts, however fast the search was.
    {"replace-all, 5 MB, a fast search", 5 * 1024 * 1024, Command::ReplaceAll, R"(^Ersetze\.\.\.$)",
     kLongMoment},
    {"replace-all, 2 MB, a fast search", 2 * 1024 * 1024, Command::ReplaceAll, nullptr,
     kLongMoment},
};

// The word that stands only at the very end of the generated page.
const char kLastTag[] = "</HTML>";

} // namespace

class TestSearchProgress : public QObject {
    Q_OBJECT
private slots:
    void progressInTheStatusField_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }
    void progressInTheStatusField() {
        QFETCH(int, row);
        const ProgressCase& c = kCases[row];
        EditorFixture editor;
        // Every search is "longer than a moment" (unless the case says
        // otherwise): only the document's size decides whether there is
        // progress to show.
        EditorTiming timing = editorTiming();
        timing.searchProgressMs = c.moment;
        setEditorTiming(timing);
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        editor.newDocument();
        MemoEdit* memo = editor.memo();
        const QString text = generated_page::page(c.bytes);
        memo->setText(text);
        memo->setSel(0, 0);
        auto* field = editor.main->findChild<QLabel*>("Panel1");
        PaintedTexts painted(field);
        editor.questions.boxAnswers = {BoxAnswer::Ok, BoxAnswer::Ok};

        switch (c.command) {
        case Command::Find:
        case Command::FindAgain: {
            editor.choose("Find1");
            TFindDialog* dialog = editor.main->FindDialog1;
            dialog->FindEdit->setText(kLastTag);
            if (c.command == Command::Find) {
                QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
            } else {
                dialog->close();
                editor.choose("FindNext1");
            }
            QCOMPARE(memo->selStart(), text.lastIndexOf(kLastTag));
            break;
        }
        case Command::Replace: {
            editor.choose("Replace1");
            TReplaceDialog* dialog = editor.main->ReplaceDialog1;
            dialog->FindEdit->setText(kLastTag);
            dialog->ReplaceEdit->setText("</html>");
            QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
            QCOMPARE(memo->selStart(), text.lastIndexOf(kLastTag));
            break;
        }
        case Command::ReplaceAll: {
            editor.choose("Replace1");
            TReplaceDialog* dialog = editor.main->ReplaceDialog1;
            dialog->FindEdit->setText(generated_page::kCellWord);
            dialog->ReplaceEdit->setText("Feld");
            QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
            QString replaced = text;
            replaced.replace(generated_page::kCellWord, "Feld");
            EditorFixture::verifyOneUndoStep(memo, text, replaced);
            break;
        }
        }

        if (c.shown) {
            const QRegularExpression shown(c.shown);
            QVERIFY2(!painted.texts.isEmpty(), c.name);
            for (const QString& paintedText : painted.texts)
                QVERIFY2(shown.match(paintedText).hasMatch(), qPrintable(paintedText));
            QVERIFY(painted.allWhole);
        } else {
            QCOMPARE(painted.texts, QStringList());
        }
        QCOMPARE(field->text(), QString());
        QVERIFY(editor.questions.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestSearchProgress)
#include "tst_search_progress.moc"
