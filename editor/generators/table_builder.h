#pragma once
// The table builder: an HTML table laid out in a grid.

#include <QDialog>

class TMainForm;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};
