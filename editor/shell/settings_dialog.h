#pragma once
// The settings dialog "Grundeinstellungen". Its controls are the live
// settings: every command reads them at the moment it needs them.

#include <QDialog>
#include <QFont>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TMainForm;

class TTabbedNotebookDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTabbedNotebookDlg(TMainForm* mainForm);

    QTabWidget* TabbedNotebook1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox7 = nullptr; // syntax highlighting
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // The font of FontDialog1: given to documents made from now on.
    QFont documentFont() const;

    void BitBtn1Click();
    void BitBtn3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    void buildControls(QWidget* page);

    TMainForm* mainForm_;
    QFont fontDialogFont_;
};
