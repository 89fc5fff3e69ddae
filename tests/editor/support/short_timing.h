#pragma once

#include "timing.h"

// Short waits for the windows made while it lives: the snapshots of crash
// recovery and the clock come in tenths of a second, not seconds.
struct ShortTiming {
    static constexpr EditorTiming kShort{100, 1000, 100};
    ShortTiming() { setEditorTiming(kShort); }
    ~ShortTiming() { setEditorTiming({}); }
};
