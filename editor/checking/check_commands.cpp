// "Seite &prüfen": checks the current document with HTML Tidy and shows the
// findings under the documents. A large page is checked in a worker thread.

#include "check_results.h"
#include "checking_commands.h"
#include "command_registry.h"
#include "memo_edit.h"
#include "page_check.h"
#include "page_check_run.h"

#include <QTextDocument>

namespace {

// Pages up to this many characters (eight times the 32 KB a page held
// before large documents) are checked at once, while the window waits as
// briefly as for any command; larger ones in the worker.
constexpr qsizetype kCheckedAtOnce = 256 * 1024;

void Seiteprfen1Click(CommandContext& context, PageCheckRun& run) {
    MemoEdit* memo = context.documents.currentText();
    if (!memo)
        return;
    const QString caption = context.documents.currentCaption();
    if (memo->document()->characterCount() > kCheckedAtOnce) {
        run.start(memo, caption);
        return;
    }
    CheckResults::of(&context.window)->showCheck(memo, caption, checkPage(memo->text()));
}

} // namespace

void registerCheckCommands(CommandRegistry& registry, CommandContext& context) {
    auto* run = new PageCheckRun(context, registry);
    registry.place("Search1");
    registry.addSeparator("N24");
    registry.addCommand({.name = "Seiteprfen1",
                         .caption = "Seite &prüfen",
                         .shortcut = "F7",
                         .needsDocument = true},
                        [&context, run] { Seiteprfen1Click(context, *run); });
}
