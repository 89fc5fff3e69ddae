#pragma once
// The help engine: shows topics of a help file by command number, as the
// Windows help engine does. A call that the engine cannot carry out returns
// false.

#include <QPointer>
#include <QString>
#include <QStringList>

class HelpViewer;
class QWidget;

namespace help {
constexpr unsigned Contents = 3;       // HELP_CONTENTS
constexpr unsigned HelpOnHelp = 4;     // HELP_HELPONHELP
constexpr unsigned Command = 0x102;    // HELP_COMMAND, data: a help macro
constexpr unsigned PartialKey = 0x105; // HELP_PARTIALKEY, data: a keyword

// Topic ids every help file of the programs has.
inline constexpr char ContentsTopic[] = "inhalt";
inline constexpr char HelpOnHelpTopic[] = "hilfebenutzen";

// The topic id of a macro JumpID("", "id") on the current help file; empty
// for any other macro.
QString jumpTarget(const QString& macro);
} // namespace help

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual bool call(QWidget* owner, const QString& helpFile, unsigned command,
                      const QString& data) = 0;

    // The installed engine, else the program's own (QtHelpEngine).
    static HelpEngine& current();
    // Installs another engine (nullptr: back to the default one). Not owned.
    static void install(HelpEngine* engine);
};

// The program's engine: the help file is a compiled Qt help file looked for,
// without regard to case, in one directory; by default in the program's,
// then in ../share/tagwright beside it (an installed program's). It is
// opened at the first call, in the help window, which lives as long as the
// owner's window. A file that is missing or cannot be read is reported in a
// message box, and the call fails.
class QtHelpEngine : public HelpEngine {
public:
    explicit QtHelpEngine(const QString& directory = {});
    ~QtHelpEngine() override;

    bool call(QWidget* owner, const QString& helpFile, unsigned command,
              const QString& data) override;

    // The help window once a call has opened it.
    HelpViewer* viewer() const;

    // The folders looked in, in order.
    QStringList searchFolders() const;

private:
    HelpViewer* openViewer(QWidget* owner, const QString& helpFile);
    void reportFailure(QWidget* owner, const QString& text) const;

    QString directory_;
    QPointer<QWidget> viewer_; // a HelpViewer
    QString viewerFile_;
};
