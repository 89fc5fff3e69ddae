#pragma once
// The status window: it starts the installation on its first paint request
// and afterwards shows the file being copied, its destination, a bar and the
// percentage.

#include "window_system.h"

#include <QString>

class QPainter;

inline const QString statusWindowClass = QStringLiteral("SZStatusWindows");

// What the panel shows.
struct StatusPanel {
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    double percentage = 0;
    QString copyLine;
    QString targetLine;
    QString fileDescription;

    bool operator==(const StatusPanel&) const = default;
};

void PaintStatusPanel(QPainter& painter, const StatusPanel& panel);

LRESULT STATUSWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);
