#include "spin_edit.h"

#include <QLineEdit>
#include <QRegularExpression>

SpinEdit::SpinEdit(int minimum, int maximum, int value, Typing typing, QWidget* parent)
    : QSpinBox(parent) {
    setRange(minimum, maximum);
    setValue(value);
    // The arrows still step the value; only the text cannot be typed into.
    lineEdit()->setReadOnly(typing == Typing::Disabled);
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    // Digits with an optional sign may be typed, whatever their value.
    static const QRegularExpression number("^[+-]?[0-9]*$");
    return number.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int SpinEdit::valueFromText(const QString& text) const {
    bool isNumber = false;
    const long long typed = text.toLongLong(&isNumber);
    if (!isNumber)
        return minimum();
    return static_cast<int>(std::clamp<long long>(typed, minimum(), maximum()));
}

void SpinEdit::fixup(QString& input) const {
    input = textFromValue(valueFromText(input));
}
