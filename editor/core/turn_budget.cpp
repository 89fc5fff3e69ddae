#include "turn_budget.h"

#include <QAbstractEventDispatcher>
#include <QPointer>

namespace {

constexpr qint64 kTurnNs = 1'500'000;

// The time the slices of the current turn of this thread's event loop have
// taken so far. A new turn begins when the event loop is about to wait for
// events or has woken up.
struct Turn {
    qint64 spentNs = 0;
    QPointer<QAbstractEventDispatcher> followed;
};

Turn& currentTurn() {
    thread_local Turn turn;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && turn.followed != dispatcher) {
        turn.followed = dispatcher;
        Turn* followed = &turn;
        for (auto signal : {&QAbstractEventDispatcher::aboutToBlock, &QAbstractEventDispatcher::awake})
            QObject::connect(dispatcher, signal, dispatcher, [followed] { followed->spentNs = 0; });
    }
    return turn;
}

} // namespace

TurnSlice::TurnSlice() : spentBefore_(currentTurn().spentNs) {
    clock_.start();
}

TurnSlice::~TurnSlice() {
    currentTurn().spentNs += clock_.nsecsElapsed();
}

bool TurnSlice::timeIsUp() const {
    return spentBefore_ + clock_.nsecsElapsed() >= kTurnNs;
}
