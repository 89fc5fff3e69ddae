// The print dialog: what it proposes for printing into a PDF file, and that
// the proposal is taken as it stands.

#include "application.h"
#include "modal_questions.h"
#include "text_printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestPrintDialog : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // The dialogs in German, as the program shows them.
    void initTestCase() { setUpApplication(*qApp); }

    void aPdfFileIsProposedBesideTheDocument_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("proposed");
        const QString folder = dir.path();
        QTest::newRow("page") << folder + "/seite.htm" << folder + "/seite.pdf";
        QTest::newRow("dots in the name")
            << folder + "/Seite.v2.HTM" << folder + "/Seite.v2.pdf";
        QTest::newRow("no extension") << folder + "/ohne" << folder + "/ohne.pdf";
        QTest::newRow("folder with a blank")
            << folder + "/mit Leer/a b.htm" << folder + "/mit Leer/a b.pdf";
        QTest::newRow("not saved yet") << "unbenannt" << QDir::home().filePath("unbenannt.pdf");
    }
    void aPdfFileIsProposedBesideTheDocument() {
        QFETCH(QString, document);
        QFETCH(QString, proposed);
        QCOMPARE(pdfFileFor(document), proposed);
    }

    // In the real dialog: the proposal stands in the file field, and
    // choosing "In PDF-Datei drucken" and "Drucken" sets the printer to it
    // without a complaint.
    void theDialogTakesTheProposedFile() {
        QVERIFY(QDir().mkpath(dir.filePath("seiten")));
        const QString document = dir.filePath("seiten/start.htm");
        QPrinter printer;
        printer.setDocName(document);
        QString shown;
        QStringList complaints;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* printers = dialog->findChild<QComboBox*>("printers");
            QVERIFY(printers);
            printers->setCurrentIndex(printers->count() - 1);
            auto* field = dialog->findChild<QLineEdit*>("filename");
            QVERIFY(field);
            shown = field->text();
            // A complaint of the dialog is a box of its own: it is noted and
            // closed, and the dialog cancelled.
            QTimer::singleShot(500, [&complaints, dialog] {
                for (QMessageBox* box : dialog->findChildren<QMessageBox*>()) {
                    complaints.append(box->text());
                    box->done(0);
                }
                if (dialog->isVisible())
                    dialog->reject();
            });
            dialog->accept();
        });
        QtModalQuestions questions;
        const bool printed = questions.printDialog(nullptr, printer);
        QCOMPARE(shown, dir.filePath("seiten/start.pdf"));
        QCOMPARE(complaints, QStringList());
        QVERIFY(printed);
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), dir.filePath("seiten/start.pdf"));
    }

    // Alt with a letter reaches one control of the dialog: Qt's own German
    // texts give "&Drucken" and "Ausgabe&datei:", "&Eigenschaften" and
    // "&Einstellungen >>" the same keys.
    void accessKeysStandOnce_data() {
        QTest::addColumn<bool>("setup");
        QTest::newRow("Drucken") << false;
        QTest::newRow("Druckereinrichtung") << true;
    }
    void accessKeysStandOnce() {
        QFETCH(bool, setup);
        QPrinter printer;
        printer.setDocName(dir.filePath("seite.htm"));
        QMap<QChar, QString> owners;
        QStringList clashes;
        int keys = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QStringList texts;
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisibleTo(dialog))
                    texts.append(button->text());
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisibleTo(dialog))
                    texts.append(label->text());
            for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
                if (box->isVisibleTo(dialog))
                    texts.append(box->title());
            for (const QString& text : texts) {
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (key.isEmpty())
                    continue;
                ++keys;
                const QChar letter = QChar(key[0].key()).toUpper();
                if (owners.contains(letter))
                    clashes.append(owners.value(letter) + " / " + text);
                owners.insert(letter, text);
            }
            dialog->reject();
        });
        QtModalQuestions questions;
        if (setup)
            questions.printSetupDialog(nullptr, printer);
        else
            questions.printDialog(nullptr, printer);
        QVERIFY(keys >= 3);
        QCOMPARE(clashes, QStringList());
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_print_dialog.moc"
