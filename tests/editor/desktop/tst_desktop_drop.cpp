// Files dragged from another program onto the editor open as documents; a
// dragged text goes into the document's text as before. Real drags on an
// X11 display: another process starts them (drag_source.cpp), xdotool moves
// the mouse, and the drop reaches this editor through the X server.

#include "document_form.h"
#include "editor_fixture.h"
#include "file_drop.h"
#include "memo_edit.h"
#include "test_files.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

namespace {

constexpr int kPatienceMs = 20000;

QStringList captions(TMainForm& main) {
    QStringList result;
    for (TForm1* document : main.documents())
        result.append(document->caption());
    return result;
}

QString xdotoolPoint(QPoint p) {
    return QString("%1 %2").arg(p.x()).arg(p.y());
}

// Drags the payload from a window of the drag source to the point (screen
// coordinates) with the real mouse, while this program's events go on; the
// source lives on until `taken` holds (the target fetches the dropped data
// from it after the drop) or the patience is used up.
bool dragFromSource(const QStringList& payload, QPoint to, const std::function<bool()>& taken) {
    QProcess source;
    source.start(DRAG_SOURCE, payload);
    QByteArray said;
    if (!QTest::qWaitFor(
            [&] {
                said += source.readAllStandardOutput();
                return said.contains('\n');
            },
            kPatienceMs))
        return false;
    const QList<QByteArray> words = said.trimmed().split(' ');
    if (words.size() != 3 || words[0] != "bereit")
        return false;
    const QPoint from(words[1].toInt(), words[2].toInt());
    QStringList script{"mousemove", xdotoolPoint(from), "sleep", "0.2", "mousedown", "1",
                       "sleep", "0.3"};
    for (int step = 1; step <= 6; ++step)
        script << "mousemove" << xdotoolPoint(from + (to - from) * step / 6) << "sleep" << "0.15";
    script << "mouseup" << "1";
    QProcess mouse;
    mouse.start("xdotool", script.join(' ').split(' '));
    const bool moved = QTest::qWaitFor([&] { return mouse.state() == QProcess::NotRunning; },
                                       kPatienceMs) &&
                       mouse.exitCode() == 0;
    const bool ended = QTest::qWaitFor(
        [&] {
            said += source.readAllStandardOutput();
            return said.contains("fertig");
        },
        kPatienceMs);
    QTest::qWaitFor(taken, kPatienceMs);
    source.kill();
    source.waitForFinished();
    return moved && ended;
}

} // namespace

using Target = std::function<QPoint(TMainForm&, TForm1&)>;
Q_DECLARE_METATYPE(Target)

class TestDesktopDrop : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

private slots:
    void initTestCase() {
        writeFile(path("eins.htm"), "<P>eins</P>\r\n");
        writeFile(path("zwei.txt"), "zwei\r\n");
    }

    void drops_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QStringList>("payload");
        QTest::addColumn<QStringList>("documents");
        // What the drop put into the first document's text (where the mouse
        // let go); empty: the text stays as it was.
        QTest::addColumn<QString>("inserted");

        const Target freeArea = [](TMainForm& main, TForm1&) {
            QWidget* area = main.mdiArea()->viewport();
            return area->mapToGlobal(QPoint(area->width() - 40, area->height() - 40));
        };
        const Target frame = [](TMainForm&, TForm1& document) {
            const int titleBar = document.Memo1->mapTo(&document, QPoint(0, 0)).y();
            return document.mapToGlobal(QPoint(document.width() / 2, titleBar / 2));
        };
        const Target toolBar = [](TMainForm& main, TForm1&) {
            return main.mapToGlobal(QPoint(main.width() - 30, main.menuBar()->height() + 10));
        };
        const Target text = [](TMainForm&, TForm1& document) {
            return document.Memo1->mapToGlobal(document.Memo1->rect().center());
        };
        const QStringList two{path("eins.htm"), path("zwei.txt")};
        const QStringList opened{"unbenannt", path("eins.htm"), path("zwei.txt")};
        QTest::newRow("two files on the free document area") << freeArea << two << opened << "";
        QTest::newRow("two files on a document window's frame") << frame << two << opened << "";
        QTest::newRow("two files on the main window's tool bar") << toolBar << two << opened
                                                                  << "";
        QTest::newRow("a text into a document")
            << text << QStringList{"--text", "Hallo", "Welt"} << QStringList{"unbenannt"}
            << "Hallo Welt";
        // A file manager offers the files' names as text too: the text
        // control takes them as it always did.
        QTest::newRow("two files into a document's text")
            << text << two << QStringList{"unbenannt"}
            << QUrl::fromLocalFile(two[0]).toString() + "\r\n" + QUrl::fromLocalFile(two[1]).toString() + "\r\n";
    }

    void drops() {
        QFETCH(Target, target);
        QFETCH(QStringList, payload);
        QFETCH(QStringList, documents);
        QFETCH(QString, inserted);
        EditorFixture editor;
        new FileDrop(editor.main.get());
        editor.main->setGeometry(20, 40, 640, 480);
        TForm1* document = editor.newDocument();
        document->setGeometry(0, 0, 320, 200);
        QVERIFY(QTest::qWaitForWindowExposed(editor.main.get()));

        const QString before = document->Memo1->text();
        const auto insertedText = [&] {
            QString text = document->Memo1->text();
            const qsizetype at = text.indexOf(inserted);
            return at < 0 ? QString("<nichts>") : text.remove(at, inserted.size()) == before
                                                      ? inserted
                                                      : QString("<anderes>");
        };
        QVERIFY(dragFromSource(payload, target(*editor.main, *document), [&] {
            return captions(*editor.main) == documents && insertedText() == inserted;
        }));
        QCOMPARE(captions(*editor.main), documents);
        QCOMPARE(insertedText(), inserted);
        QVERIFY(editor.questions.boxes.isEmpty());
    }
};

QTEST_MAIN(TestDesktopDrop)
#include "tst_desktop_drop.moc"
