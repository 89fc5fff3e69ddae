#pragma once
// Whether a field of the status line shows its whole text: the field is at
// least as wide as its text needs, so nothing is cut off at its end.

#include <QLabel>

inline bool showsWholeText(const QLabel* field) {
    return field && field->width() >= field->sizeHint().width();
}
