/*
 * Fills a tree widget under the documents with findings, rows or entries, and takes an activated
 * line back to its place in the text. showCheck() and showRows() begin with showFor(), which ties
 * the list to one document, while showEntries() cuts that tie and keeps a callback instead. Items
 * carry only an index, so findings_, rows_ and entryActivated_ must match what the list shows and
 * are replaced together with it. A long check goes in by slices from the event loop, and
 * listShown_ tells a waiting slice whether its list still stands.
 */
#include "check_results.h"

#include "caret_position.h"
#include "form_controls.h"
#include "memo_edit.h"

#include <QBoxLayout>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

const char* const kColumns[] = {"Zeile", "Spalte", "Art", "Meldung"};
// An item carries its index under one of these roles, and itemActivated() tells from the role
// which list the index belongs to.
constexpr int kFindingRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;
constexpr int kInitialHeight = 150;
constexpr int kSmallestHeight = 60;
// Findings put into the list at a time.
constexpr qsizetype kFindingsAtOnce = 5000;

// The top edge of the list: dragging it makes the list taller or shorter.
class HeightGrip : public QWidget {
public:
    explicit HeightGrip(QWidget* panel) : QWidget(panel), panel_(panel) {
        setFixedHeight(5);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        startY_ = event->globalPosition().y();
        startHeight_ = panel_->height();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // Measured in global coordinates, since the grip itself moves as the panel grows. Upwards
        // is negative: from a height of 150, a drag 40 pixels up gives 150 - (-40) = 190.
        const int wanted = startHeight_ - static_cast<int>(event->globalPosition().y() - startY_);
        const int room = panel_->parentWidget() ? panel_->parentWidget()->height() - 80 : wanted;
        // The upper bound is raised to the smallest height where the parent is very low, because
        // std::clamp needs its bounds in order. In a parent 600 high the list ends at 520.
        panel_->setFixedHeight(
            std::clamp(wanted, kSmallestHeight, std::max(kSmallestHeight, room)));
    }

private:
    QWidget* panel_;
    qreal startY_ = 0;
    int startHeight_ = 0;
};

// Where a line and column of the checked text lie in the memo's text (CR LF
// line ends); columns count as the status line's (see caret_position.h),
// past the line's end means its end.
qsizetype positionOf(const QString& text, int line, int column) {
    qsizetype start = 0;
    for (int l = 1; l < line; ++l) {
        const qsizetype next = text.indexOf('\n', start);
        if (next < 0)
            return text.size();
        start = next + 1;
    }
    qsizetype end = text.indexOf('\n', start);
    if (end < 0)
        end = text.size();
    if (end > start && text[end - 1] == '\r')
        --end;
    return start + offsetOfColumn(QStringView(text).mid(start, end - start), column);
}

// The length of the tag that starts at the position; 0 where none does.
qsizetype tagLength(const QString& text, qsizetype position) {
    if (position >= text.size() || text[position] != '<')
        return 0;
    // A tag must close before the next one opens: "<p>" gives 3, but "<b <i>" gives 0 at its
    // start, as the second "<" comes before the ">".
    const qsizetype end = text.indexOf('>', position);
    const qsizetype nextTag = text.indexOf('<', position + 1);
    if (end < 0 || (nextTag >= 0 && nextTag < end))
        return 0;
    return end - position + 1;
}

// The document window that holds the text control.
QMdiSubWindow* windowOf(QWidget* widget) {
    for (QWidget* parent = widget; parent; parent = parent->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(parent))
            return window;
    return nullptr;
}

} // namespace

CheckResults::CheckResults(QWidget* parent) : QFrame(parent) {
    // of() finds the list again by this name; under another one it would build a new list at each
    // call.
    setObjectName("CheckResults");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(kInitialHeight);
    setFont(formFont());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 2, 2);
    column->setSpacing(2);
    column->addWidget(new HeightGrip(this));

    auto* top = new QHBoxLayout;
    heading_ = new QLabel("Prüfergebnis", this);
    heading_->setObjectName("CheckHeading");
    heading_->setFont(formFont(8, true));
    auto* close = new QToolButton(this);
    close->setObjectName("CheckClose");
    close->setText("×");
    close->setToolTip("Prüfergebnis schließen");
    close->setAutoRaise(true);
    // Closing only hides the list. Its contents stay, and finishList() shows it again for the next
    // result.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    top->addWidget(heading_, 1);
    top->addWidget(close);
    column->addLayout(top);

    list_ = new QTreeWidget(this);
    list_->setObjectName("CheckList");
    list_->setRootIsDecorated(false);
    // Spares the view measuring every row, which counts with thousands of findings.
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    QStringList captions;
    for (const char* caption : kColumns)
        captions.append(caption);
    list_->setHeaderLabels(captions);
    list_->header()->setStretchLastSection(true);
    connect(list_, &QTreeWidget::itemActivated, this, &CheckResults::itemActivated);
    column->addWidget(list_, 1);
}

CheckResults* CheckResults::of(QWidget* window) {
    auto* mainForm = qobject_cast<QMainWindow*>(window->window());
    Q_ASSERT(mainForm);
    if (auto* existing = mainForm->findChild<CheckResults*>("CheckResults"))
        return existing;
    auto* documents = mainForm->findChild<QMdiArea*>();
    // Where the documents lie in a box layout the list goes in directly behind them; with any
    // other layout it gets a dock of its own at the bottom.
    auto* box = qobject_cast<QBoxLayout*>(documents->parentWidget()->layout());
    if (box) {
        auto* results = new CheckResults(documents->parentWidget());
        box->insertWidget(box->indexOf(documents) + 1, results);
        return results;
    }
    auto* dock = new QDockWidget("Prüfergebnis", mainForm);
    auto* results = new CheckResults(dock);
    dock->setWidget(results);
    mainForm->addDockWidget(Qt::BottomDockWidgetArea, dock);
    return results;
}

void CheckResults::showFor(MemoEdit* document, const QString& heading,
                           const QStringList& captions) {
    // The list belongs to its document and goes when the document closes.
    disconnect(documentClosed_);
    // The connection is kept so that the next list can cut it; otherwise closing a document shown
    // earlier would hide the results of another.
    documentClosed_ = connect(document, &QObject::destroyed, this, &QWidget::hide);
    document_ = document;
    ++listShown_;
    findings_.clear();
    rows_.clear();
    entryActivated_ = nullptr;
    heading_->setText(heading);
    list_->clear();
    list_->setColumnCount(static_cast<int>(captions.size()));
    list_->setHeaderLabels(captions);
}

void CheckResults::finishList(const QString& empty) {
    // The line for an empty list carries no role, so activating it does nothing.
    if (list_->topLevelItemCount() == 0) {
        auto* item = new QTreeWidgetItem(list_, {empty});
        item->setFirstColumnSpanned(true);
    }
    // The last column is left out, as it stretches over the remaining width.
    for (int column = 0; column < list_->columnCount() - 1; ++column)
        list_->resizeColumnToContents(column);
    show();
}

void CheckResults::showCheck(MemoEdit* document, const QString& caption, const PageCheck& check) {
    const QString name = QFileInfo(caption).fileName();
    const QString judged = check.standard.startsWith('<') ? "geprüft nach " : "geprüft als ";
    QStringList captions;
    for (const char* column : kColumns)
        captions.append(column);
    // The three texts are filled in by one arg() call, so a "%2" inside a file name is not taken
    // for a place to fill.
    showFor(document, QString("Prüfergebnis: %1 – %2%3").arg(name, judged, check.standard),
            captions);
    // Set only after showFor(), which empties findings_. The first slice goes in before
    // finishList(), so that the columns are fitted to real rows and the empty text appears only
    // without findings.
    findings_ = check.findings;
    const qsizetype listed = listFindings(0);
    finishList("Keine Fehler gefunden.");
    // With no more than one slice this emits checkListed before showCheck() returns, so a receiver
    // has to be connected beforehand, as in PageCheckRun::finish().
    listTheRest(listed);
}

// With 12000 findings the slices are 0 to 4999, 5000 to 9999 and 10000 to 11999. The result is the
// index to go on from, equal to the size after the last slice.
qsizetype CheckResults::listFindings(qsizetype from) {
    const qsizetype to = std::min(findings_.size(), from + kFindingsAtOnce);
    QList<QTreeWidgetItem*> items;
    items.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        const Finding& finding = findings_[i];
        auto* item =
            new QTreeWidgetItem({QString::number(finding.line), QString::number(finding.column),
                                 kindName(finding.kind), finding.text});
        item->setData(0, kFindingRole, static_cast<int>(i));
        item->setToolTip(3, finding.text);
        items.append(item);
    }
    // The items are made without a parent and handed over in one call, so the view takes in a
    // slice as a single insertion; the list owns them from here on.
    list_->addTopLevelItems(items);
    return to;
}

void CheckResults::listTheRest(qsizetype from) {
    if (from >= findings_.size()) {
        emit checkListed();
        return;
    }
    // A timer of zero lets waiting events run between two slices. If another list has been shown
    // meanwhile, the numbers differ and the chain ends without checkListed; if the list is
    // destroyed, the call is dropped with it.
    QTimer::singleShot(0, this, [this, from, shown = listShown_] {
        if (shown == listShown_)
            listTheRest(listFindings(from));
    });
}

void CheckResults::showRows(MemoEdit* document, const QString& heading, const QStringList& captions,
                            const QList<ResultRow>& rows, const QString& empty) {
    // Line and column come first here, so the texts of a row start at the third column.
    showFor(document, heading, QStringList{"Zeile", "Spalte"} + captions);
    rows_ = rows;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const ResultRow& row = rows_[i];
        auto* item = new QTreeWidgetItem(
            list_, QStringList{QString::number(row.line), QString::number(row.column)} + row.texts);
        item->setData(0, kRowRole, static_cast<int>(i));
        if (!row.texts.isEmpty())
            item->setToolTip(item->columnCount() - 1, row.texts.last());
    }
    finishList(empty);
}

void CheckResults::showEntries(const QString& heading, const QStringList& captions,
                               const QList<QStringList>& rows, const QString& empty,
                               std::function<void(int)> activated) {
    // Without a document nothing may hide this list when one closes, and itemActivated() must not
    // jump into the one shown before.
    disconnect(documentClosed_);
    document_.clear();
    ++listShown_;
    findings_.clear();
    rows_.clear();
    entryActivated_ = std::move(activated);
    heading_->setText(heading);
    list_->clear();
    list_->setColumnCount(static_cast<int>(captions.size()));
    list_->setHeaderLabels(captions);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(rows[i]);
        item->setData(0, kEntryRole, static_cast<int>(i));
        if (!rows[i].isEmpty())
            item->setToolTip(static_cast<int>(rows[i].size()) - 1, rows[i].last());
        items.append(item);
    }
    list_->addTopLevelItems(items);
    finishList(empty);
}

// Entries are handled by their callback alone. Findings and rows need their document, which
// document_ reports as null once it is destroyed.
void CheckResults::itemActivated(QTreeWidgetItem* item) {
    const QVariant entry = item ? item->data(0, kEntryRole) : QVariant();
    if (entry.isValid() && entryActivated_) {
        // A copy: the call may show other rows.
        const std::function<void(int)> activated = entryActivated_;
        activated(entry.toInt());
        return;
    }
    if (!item || !document_)
        return;
    const QVariant finding = item->data(0, kFindingRole);
    const QVariant row = item->data(0, kRowRole);
    if (!finding.isValid() && !row.isValid())
        return;
    const int line = finding.isValid() ? findings_[finding.toInt()].line : rows_[row.toInt()].line;
    const int column =
        finding.isValid() ? findings_[finding.toInt()].column : rows_[row.toInt()].column;
    MemoEdit* memo = document_;
    // The place is counted in the text as it stands now, so after an edit the line and column may
    // meet other text than the one checked.
    const QString text = memo->text();
    const qsizetype position = positionOf(text, line, column);
    // The document's window comes to the front before its text control takes the focus.
    if (QMdiSubWindow* window = windowOf(memo))
        if (QMdiArea* area = window->mdiArea())
            area->setActiveSubWindow(window);
    // A finding selects the whole tag that starts there, or just sets the caret where tagLength()
    // gives 0; a row brings its own length.
    memo->setSel(position,
                 finding.isValid() ? tagLength(text, position) : rows_[row.toInt()].length);
    memo->setFocus();
    memo->ensureCursorVisible();
}
