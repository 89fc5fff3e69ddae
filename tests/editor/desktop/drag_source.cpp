// A program that files or text are dragged from, for the drop tests: a
// window that starts a drag of its arguments (files, or with --text a text)
// when the mouse button goes down in it. Prints "bereit X Y" with the
// window's middle in screen coordinates once it is shown, and "fertig" when
// the drag has ended; it runs until it is ended.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QMimeData* (*make)()) : make_(make) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(make_());
        drag->exec(Qt::CopyAction);
        // It lives on: the target fetches the data after the drop.
        std::printf("fertig\n");
        std::fflush(stdout);
    }

private:
    QMimeData* (*make_)();
};

QStringList payload;
bool isText = false;

QMimeData* makeData() {
    auto* data = new QMimeData;
    if (isText) {
        data->setText(payload.join(' '));
        return data;
    }
    QList<QUrl> urls;
    for (const QString& file : payload)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    payload = QCoreApplication::arguments().mid(1);
    isText = !payload.isEmpty() && payload.first() == "--text";
    if (isText)
        payload.removeFirst();
    Source window(makeData);
    window.setWindowTitle("Quelle");
    window.resize(160, 120);
    window.move(700, 500);
    window.show();
    QTimer::singleShot(500, &window, [&window] {
        const QPoint middle = window.mapToGlobal(window.rect().center());
        std::printf("bereit %d %d\n", middle.x(), middle.y());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
