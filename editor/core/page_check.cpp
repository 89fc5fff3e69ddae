#include "page_check.h"

#include "caret_position.h"
#include "check_messages.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

const char kDefaultStandard[] = "HTML 4.01 Transitional";

// Tidy reports every message of its run through this callback; the document
// carries the list the messages go into.
struct Collector {
    bool judgedAsDefault = false;
    QList<Finding> findings;
};

std::optional<FindingKind> kindOf(TidyReportLevel level) {
    switch (level) {
    case TidyInfo:
        return FindingKind::Hinweis;
    case TidyWarning:
    case TidyAccess:
        return FindingKind::Warnung;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        return FindingKind::Fehler;
    default:
        return std::nullopt; // settings and Tidy's own summaries
    }
}

QStringList argumentsOf(TidyMessage message) {
    QStringList arguments;
    TidyIterator position = tidyGetMessageArguments(message);
    while (position) {
        TidyMessageArgument argument = tidyGetNextMessageArgument(message, &position);
        switch (tidyGetArgType(message, &argument)) {
        case tidyFormatType_STRING:
            arguments.append(QString::fromUtf8(tidyGetArgValueString(message, &argument)));
            break;
        case tidyFormatType_INT:
            arguments.append(QString::number(tidyGetArgValueInt(message, &argument)));
            break;
        case tidyFormatType_UINT:
            // Tidy's only unsigned arguments are code points, shown as U+%04X.
            arguments.append(QString("%1")
                                 .arg(tidyGetArgValueUInt(message, &argument), 4, 16, QChar('0'))
                                 .toUpper());
            break;
        case tidyFormatType_DOUBLE:
            arguments.append(QString::number(tidyGetArgValueDouble(message, &argument)));
            break;
        default:
            arguments.append(QString());
            break;
        }
    }
    return arguments;
}

Bool TIDY_CALL collect(TidyMessage message) {
    auto* collector = static_cast<Collector*>(tidyGetAppData(tidyGetMessageDoc(message)));
    const std::optional<FindingKind> kind = kindOf(tidyGetMessageLevel(message));
    const unsigned code = tidyGetMessageCode(message);
    // Without a DOCTYPE the page is judged by the default on purpose.
    if (!kind || (collector->judgedAsDefault && code == MISSING_DOCTYPE))
        return no;
    Finding finding;
    finding.line = tidyGetMessageLine(message);
    finding.column = tidyGetMessageColumn(message);
    finding.kind = *kind;
    finding.code = QString::fromUtf8(tidyGetMessageKey(message));
    finding.text = germanMessage(code, argumentsOf(message));
    // A message newer than this program's texts still reads German.
    if (finding.text.isEmpty())
        finding.text = QString("Meldung %1 von HTML Tidy").arg(finding.code);
    collector->findings.append(finding);
    return no;
}

// The page's DOCTYPE declaration when it comes before everything but blanks,
// comments and processing instructions; empty otherwise.
QString doctypeOf(const QString& text) {
    // One for each thread: a large page is checked in a worker.
    static thread_local const QRegularExpression lead(
        R"(\A(?:\s|\x{FEFF}|<!--.*?-->|<\?.*?>)*(<!doctype\b[^>]*>))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = lead.match(text);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

// The page as Tidy reads it, byte by byte, until the end or until it is
// asked to stop.
struct PageSource {
    static constexpr qsizetype kStopLooked = 64 * 1024; // bytes between looks at stop

    const QByteArray& bytes;
    const std::atomic<bool>* stop;
    qsizetype at = 0;
    bool stopped = false;

    static int TIDY_CALL getByte(void* data) {
        auto* source = static_cast<PageSource*>(data);
        if (source->at % kStopLooked == 0 && source->stop &&
            source->stop->load(std::memory_order_relaxed))
            source->stopped = true;
        if (source->stopped || source->at >= source->bytes.size())
            return static_cast<int>(EndOfStream);
        return static_cast<unsigned char>(source->bytes[source->at++]);
    }
    static void TIDY_CALL ungetByte(void* data, byte) {
        auto* source = static_cast<PageSource*>(data);
        if (!source->stopped && source->at > 0)
            --source->at;
    }
    static Bool TIDY_CALL atEnd(void* data) {
        auto* source = static_cast<PageSource*>(data);
        return source->stopped || source->at >= source->bytes.size() ? yes : no;
    }
};

struct TidyDocDeleter {
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};

void runTidy(const QByteArray& bytes, Collector& collector, const std::atomic<bool>* stop) {
    std::unique_ptr<const _TidyDoc, TidyDocDeleter> doc(tidyCreate());
    TidyDoc tidy = doc.get();
    tidySetAppData(tidy, &collector);
    tidySetMessageCallback(tidy, collect);
    tidyOptSetValue(tidy, TidyInCharEncoding, "utf8");
    tidyOptSetValue(tidy, TidyDoctype, collector.judgedAsDefault ? "loose" : "auto");
    // Columns as the editor counts them: a tab moves on to the column after
    // the next multiple of eight.
    tidyOptSetInt(tidy, TidyTabSize, kTabWidth);
    tidyOptSetInt(tidy, TidyShowErrors, 100000);
    tidyOptSetBool(tidy, TidyShowWarnings, yes);
    tidyOptSetBool(tidy, TidyShowInfo, yes);
    tidyOptSetBool(tidy, TidyQuiet, yes);
    // Whatever Tidy would print goes into a buffer nobody reads.
    TidyBuffer discarded;
    tidyBufInit(&discarded);
    tidySetErrorBuffer(tidy, &discarded);
    PageSource page{bytes, stop};
    TidyInputSource input;
    tidyInitSource(&input, &page, &PageSource::getByte, &PageSource::ungetByte, &PageSource::atEnd);
    if (tidyParseSource(tidy, &input) >= 0 && !page.stopped)
        tidyCleanAndRepair(tidy);
    tidyBufFree(&discarded);
}

} // namespace

PageCheck checkPage(const QString& text, const std::atomic<bool>* stop) {
    PageCheck check;
    const QString doctype = doctypeOf(text);
    Collector collector;
    collector.judgedAsDefault = doctype.isEmpty();
    check.standard = doctype.isEmpty() ? QString(kDefaultStandard) : doctype;
    // Tidy reads up to the first NUL; a NUL in the text is checked as a
    // character of its own.
    QString page = text;
    page.replace(QChar(0), QChar(0xFFFD));
    runTidy(page.toUtf8(), collector, stop);
    check.findings = collector.findings;
    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         return std::pair(a.line, a.column) < std::pair(b.line, b.column);
                     });
    return check;
}

QString kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Fehler:
        return "Fehler";
    case FindingKind::Warnung:
        return "Warnung";
    case FindingKind::Hinweis:
        return "Hinweis";
    }
    return {};
}
