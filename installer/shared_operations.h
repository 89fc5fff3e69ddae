#pragma once
// Small operations every installer step uses.

class QWidget;

// Delivers the messages waiting in the queue, if any, and returns.
void PumpMessage();
// Delivers messages until at least ms milliseconds have passed.
void WaitMilliseconds(unsigned ms);
// With on, the hourglass replaces the cursor; with off, the cursor comes back.
void SetWaitCursor(bool on);
// Centres a window on the screen, keeping its size.
void CenterWindow(QWidget* window);
