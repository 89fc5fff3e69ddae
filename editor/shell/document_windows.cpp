/*
 * Keeps two lists of guarded pointers to the same windows: one in the order of creation, one in
 * the order of last activation, whose end is the current window. A destroyed window turns null in
 * both and is skipped on reading, so a missed remove() leaves no dangling pointer.
 */
#include "document_windows.h"

#include "document_form.h"

#include <QDir>
#include <QFileInfo>

QList<TForm1*> DocumentWindows::open(const QList<QPointer<TForm1>>& windows) {
    QList<TForm1*> result;
    for (const QPointer<TForm1>& window : windows)
        if (window)
            result.append(window);
    return result;
}

TForm1* DocumentWindows::current() const {
    const QList<TForm1*> windows = open(activation_);
    return windows.isEmpty() ? nullptr : windows.last();
}

QList<TForm1*> DocumentWindows::all() const {
    return open(made_);
}

void DocumentWindows::add(TForm1* window) {
    made_.append(window);
    activated(window);
}

void DocumentWindows::activated(TForm1* window) {
    // Windows not passed to add() are ignored, so add() must come first.
    if (!window || !made_.contains(window))
        return;
    activation_.removeAll(window);
    activation_.removeAll(nullptr);
    activation_.append(window);
}

void DocumentWindows::remove(TForm1* window) {
    made_.removeAll(window);
    made_.removeAll(nullptr);
    activation_.removeAll(window);
    activation_.removeAll(nullptr);
}

namespace {

QString sameFile(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path resolves links but is empty for a file that does not exist; the cleaned
    // absolute path then stands in, so "a/../b.htm" still equals "b.htm".
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace

TForm1* windowOfFile(const QList<TForm1*>& windows, const QString& fileName) {
    const QString wanted = sameFile(fileName);
    for (TForm1* window : windows)
        if (!window->document()->isUntitled() && sameFile(window->document()->fileName()) == wanted)
            return window;
    return nullptr;
}
