#pragma once
// The help engine: shows topics of a help file by command number, as the
// Windows help engine does. A call that the engine cannot carry out returns
// false.

#include <QString>

class QWidget;

namespace help {
constexpr unsigned Contents = 3;       // HELP_CONTENTS
constexpr unsigned HelpOnHelp = 4;     // HELP_HELPONHELP
constexpr unsigned Command = 0x102;    // HELP_COMMAND, data: a help macro
constexpr unsigned PartialKey = 0x105; // HELP_PARTIALKEY, data: a keyword
} // namespace help

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual bool call(QWidget* owner, const QString& helpFile, unsigned command,
                      const QString& data) = 0;

    static HelpEngine& current();
    // Installs another engine (nullptr: back to the default one). Not owned.
    static void install(HelpEngine* engine);
};
