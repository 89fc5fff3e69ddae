#pragma once
// The settings dialog "Grundeinstellungen". Its controls edit the settings
// object of the main window: every change takes effect the moment it is made.

#include <QDialog>
#include <functional>

#include "settings.h"

class AdvancedPage;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class HelpCall;
class Settings;

class TTabbedNotebookDlg : public QDialog {
    Q_OBJECT
public:
    // What the dialog does with the options: store writes them at "OK",
    // apply puts them into effect whenever the dialog closes.
    struct Options {
        Settings& settings;
        std::function<void()> store;
        std::function<void()> apply;
    };
    TTabbedNotebookDlg(QWidget* parent, Options options, HelpCall& help);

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
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    // The second page, after "&Optionen".
    AdvancedPage* Erweitert = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    void BitBtn1Click();
    void BitBtn3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    void done(int result) override;

    // The check box of a switch, on whichever page it stands.
    QCheckBox* switchBox(Switch which) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    void buildControls(QWidget* page);
    void bindToSettings();
    void showSettings();

    Options options_;
    HelpCall& help_;
};
