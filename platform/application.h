#pragma once
// Set-up shared by both programs: German texts in Qt's own dialogs, the
// font substitutes and the keyboard rules.

class QApplication;

void setUpApplication(QApplication& application);
