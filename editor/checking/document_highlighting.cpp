#include "document_highlighting.h"

#include "html_highlighter.h"
#include "memo_edit.h"
#include "settings.h"

void highlightDocument(MemoEdit* memo, const Settings& settings) {
    auto* highlighter = new HtmlHighlighter(memo);
    highlighter->setDocument(memo->document());
    highlighter->setShown(settings.isOn(Switch::Highlight));
    QObject::connect(&settings, &Settings::changed, highlighter, [highlighter, &settings] {
        const bool shown = settings.isOn(Switch::Highlight);
        if (shown != highlighter->isShown())
            highlighter->setShown(shown);
    });
}
