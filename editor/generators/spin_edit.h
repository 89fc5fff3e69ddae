#pragma once
// A spin field in the manner of the Windows 3.1 spin edit: a number between
// a minimum and a maximum, changed with the arrow buttons and arrow keys and,
// where allowed, by typing. A typed number outside the range reads as the
// nearest bound and is shown so when the field loses the focus; a text that
// is not a whole number reads as the minimum.

#include <QSpinBox>

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    enum class Typing { Allowed, Disabled };

    SpinEdit(int minimum, int maximum, int value, Typing typing, QWidget* parent);

    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};
