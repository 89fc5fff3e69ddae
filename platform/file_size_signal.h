#pragma once
// A write past the file-size limit of the process (ulimit -f) fails with
// EFBIG instead of ending the program by a signal, so that it takes the
// ordinary error path: a message and no half-written file.

void ignoreFileSizeSignal();
