/*
 * Holds one process-wide set of delays, shared by reference and replaced whole.
 */
#include "timing.h"

namespace {
EditorTiming current;
}

const EditorTiming& editorTiming() {
    return current;
}

void setEditorTiming(const EditorTiming& timing) {
    current = timing;
}
