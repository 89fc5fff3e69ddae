#pragma once
// The homepage wizard: a starter page from four short texts.

#include <QDialog>

class TMainForm;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};
