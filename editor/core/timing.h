#pragma once
// How long the editor's timed work waits: the crash-recovery snapshots after
// typing, the tick of the status line's clock, how long a search goes
// before it shows its progress and how often it shows it. The program runs with the
// defaults; tests set shorter ones before they make the windows, so that
// they do not sleep through real seconds.

struct EditorTiming {
    int recoveryIdleMs = 2000;     // a snapshot this long after typing stops,
    int recoveryLongestMs = 30000; // and at least this often while it goes on
    int clockTickMs = 1000;
    int searchProgressMs = 200;  // a search this long shows how far it is,
    int progressRepaintMs = 100; // painted again at most this often
};

const EditorTiming& editorTiming();
// The timing of what is made from now on.
void setEditorTiming(const EditorTiming& timing);
