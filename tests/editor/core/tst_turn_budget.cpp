// The time that the slices of work on the window's thread (the colouring of
// a large text, the copy for a recovery snapshot) share in one turn of the
// event loop.

#include "turn_budget.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

// Takes a slice until the turn's time is up.
void spendTheTurn() {
    const TurnSlice slice;
    while (!slice.timeIsUp()) {
    }
}

// Whether a slice begun in the next turn of the event loop finds time left,
// the loop turned by processEvents or by a running event loop.
bool timeLeftInTheNextTurn(const QString& how) {
    if (how == "processEvents") {
        QCoreApplication::processEvents();
        return !TurnSlice().timeIsUp();
    }
    bool left = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        left = !TurnSlice().timeIsUp();
        loop.quit();
    });
    loop.exec();
    return left;
}

} // namespace

class TestTurnBudget : public QObject {
    Q_OBJECT
private slots:
    // What one slice spends is gone for the slices after it in the same
    // turn, whatever work they do; the next turn has its time again.
    void theSlicesOfATurnShareItsTime_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("processEvents") << "processEvents";
        QTest::newRow("event loop") << "event loop";
    }
    void theSlicesOfATurnShareItsTime() {
        QFETCH(QString, how);
        spendTheTurn();
        QVERIFY(TurnSlice().timeIsUp());
        QVERIFY(timeLeftInTheNextTurn(how));
    }
};

QTEST_GUILESS_MAIN(TestTurnBudget)
#include "tst_turn_budget.moc"
