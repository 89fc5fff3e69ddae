#pragma once
// The help window: a compiled Qt help file shown with its contents tree, its
// keyword index with a search field that narrows as one types, a full-text
// search, back and forward, and the topics in a text browser. The window
// owns the help engine that reads the file; it is made at the first help
// call and then only shown and hidden, so it keeps its place and size.

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <memory>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

// Shows the topics of the help file. Links to other topics are followed;
// links to the web go to the desktop's browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

private:
    QHelpEngine* engine_;
};

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // Opens the compiled help file; nullptr with a German reason in
    // failure when it cannot be read.
    static std::unique_ptr<HelpViewer> open(const QString& helpFile, QString& failure);
    ~HelpViewer() override;

    // The contents page, with the contents tree in front.
    void showContents();
    // The keyword index with the keyword in its search field.
    void showIndex(const QString& keyword);
    // The topic with the given id; false when the file has none.
    bool showTopic(const QString& id);

    HelpBrowser* browser() const { return browser_; }
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* indexField() const { return indexField_; }
    QHelpEngine* helpEngine() const { return engine_; }

private:
    HelpViewer();
    bool load(const QString& helpFile, QString& failure);
    void build();
    QWidget* buildIndexPage();
    QWidget* buildSearchPage();
    void buildToolBar();
    void showUrl(const QUrl& url);
    void bringToFront();
    void selectInContents(const QUrl& url);

    QTemporaryDir collectionDir_;
    QHelpEngine* engine_ = nullptr;
    QString namespace_;
    HelpBrowser* browser_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* indexField_ = nullptr;
    bool placed_ = false;
};
