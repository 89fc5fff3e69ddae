#pragma once
// Icons whose pictures are made only when something first needs them.

#include <QIcon>
#include <functional>

// An icon that behaves as the one `make` returns, but calls `make` only when
// the icon is first drawn or asked about its pictures: a button that is never
// shown costs no drawing, no image decoding and no font loading. `make` must
// not return a null icon (the icon says it is not null without making it).
QIcon iconMadeWhenNeeded(std::function<QIcon()> make);
