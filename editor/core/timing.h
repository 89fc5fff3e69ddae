#pragma once
// How long the editor's timed work waits: the crash-recovery snapshots after
// typing, and the tick of the status line's clock. The program runs with the
// defaults; tests set shorter ones before they make the windows, so that
// they do not sleep through real seconds.

struct EditorTiming {
    int recoveryIdleMs = 2000;     // a snapshot this long after typing stops,
    int recoveryLongestMs = 30000; // and at least this often while it goes on
    int clockTickMs = 1000;
};

const EditorTiming& editorTiming();
// The timing of what is made from now on.
void setEditorTiming(const EditorTiming& timing);
