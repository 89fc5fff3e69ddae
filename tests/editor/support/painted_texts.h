#pragma once
// Every text a field of the status line was painted with while it lives, and
// whether it showed the whole of it each time.

#include "whole_text.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>

class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* field) : field_(field) { field->installEventFilter(this); }

    QStringList texts;
    bool allWhole = true;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !field_->text().isEmpty()) {
            texts.append(field_->text());
            allWhole = allWhole && showsWholeText(field_);
        }
        return false;
    }

private:
    QLabel* field_;
};
