/*
 * Declares the dialog with its OK button and picture label public; showEvent() supplies the
 * picture.
 */
#pragma once
// The "Infos" box.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    QPushButton* OKButton = nullptr;
    QLabel* ProgramIcon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
