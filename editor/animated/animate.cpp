#include "animate.h"

TAnimated::TAnimated(QWidget* parent) : QWidget(parent) {
    resize(30, 30);
}
