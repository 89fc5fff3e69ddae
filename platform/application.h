#pragma once
// Set-up shared by both programs: German texts in Qt's own dialogs, the
// font substitutes, the keyboard rules, and large blocks of memory handed
// back to the system as soon as they are freed.

class QApplication;

void setUpApplication(QApplication& application);

// Makes every block of memory of a quarter megabyte or more a mapping of its
// own, which goes back to the system when the block is freed.
void handLargeBlocksBackAtOnce();
