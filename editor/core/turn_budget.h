#pragma once
// Work that the window's thread does in slices between its other work (the
// colouring of a large text, the copy of a large text for its recovery
// snapshot) shares one budget of time in each turn of the event loop:
// however many kinds of it are under way, their slices in one turn together
// hold the window for about 1.5 ms, which leaves the window's own work in
// the same turn (a keystroke, painting) room below 5 ms.
//
// A slice starts a TurnSlice, works until timeIsUp() and then leaves the rest
// to the next turn; it always does some of its work first, so that
// every kind of work goes on even in a turn whose time another one took.

#include <QElapsedTimer>

class TurnSlice {
public:
    TurnSlice();
    ~TurnSlice();
    TurnSlice(const TurnSlice&) = delete;
    TurnSlice& operator=(const TurnSlice&) = delete;

    // Whether this turn's time is spent, by this slice and the ones before it
    // in the same turn.
    bool timeIsUp() const;

private:
    QElapsedTimer clock_;
    qint64 spentBefore_;
};
