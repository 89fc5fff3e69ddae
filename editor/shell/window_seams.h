#pragma once
// The main window's side of the seams that are not the window itself: its
// open documents, and the result list under them.

#include "seams.h"

class TMainForm;

class MainWindowDocuments : public DocumentArea {
public:
    explicit MainWindowDocuments(TMainForm& mainForm) : mainForm_(mainForm) {}

    MemoEdit* currentText() const override;
    QString currentFileName() const override;
    QString currentCaption() const override;
    QStringList openFiles() const override;
    bool isOpen(const QString& fileName) const override;
    bool openFile(const QString& fileName) override;
    MemoEdit* showFile(const QString& fileName) override;
    void whenCurrentChanges(QObject* receiver, std::function<void()> changed) override;

private:
    TMainForm& mainForm_;
};

// The list is made and docked the first time something is shown in it.
class MainWindowResults : public ResultList {
public:
    explicit MainWindowResults(TMainForm& mainForm) : mainForm_(mainForm) {}

    void showEntries(const QString& heading, const QStringList& captions,
                     const QList<QStringList>& rows, const QString& empty,
                     std::function<void(int)> activated) override;

private:
    TMainForm& mainForm_;
};
