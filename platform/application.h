#pragma once
// Set-up shared by both programs: German texts in Qt's own dialogs and the
// font substitutes.

class QApplication;

void setUpApplication(QApplication& application);
