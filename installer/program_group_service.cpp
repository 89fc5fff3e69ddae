/*
 * Gives program group commands three back ends: one that ignores them, one that logs them and one
 * that writes freedesktop menu files. The menu back end parses each text, remembers the group from
 * CreateGroup and files the following items under it, so the order of commands matters. A category
 * built from the group's name ties the items to their submenu. File names are derived from group
 * and program, so the same commands given again replace their files instead of adding more.
 */
#include "program_group_service.h"

#include "atomic_file.h"
#include "dos_drives.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Starts every file name written here and is also the filter by which groups() finds them;
// changing it would hide groups written before.
const QString prefix = QStringLiteral("tagwright-");

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// A name fit for file names and categories: letters and digits as they are,
// everything else replaced, and a short hash so different names stay apart.
QString fileId(const QString& name) {
    QString id;
    for (const QChar c : name)
        id += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    // The hash covers the full name, so names that differ only in replaced characters or beyond
    // the 40th still get different files. Büro 1 becomes B_ro_1, a hyphen and 8 hex digits.
    const QByteArray hash =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return id.left(40) + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The menu directories need not exist yet for a user, so they are made before the file.
bool writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, text.toUtf8());
}

class NoProgramManager : public ProgramGroupService {
public:
    bool running() const override { return false; }
    QStringList groups() const override { return {}; }
    // True because nothing failed to be written; false would make the caller report an error.
    bool execute(const QString&) override { return true; }
};

// Reports itself as running but without groups, so the options dialog starts with a new group.
class CommandLog : public ProgramGroupService {
public:
    explicit CommandLog(QString path) : path_(std::move(path)) {}
    bool running() const override { return true; }
    QStringList groups() const override { return {}; }
    bool execute(const QString& command) override {
        // Opened anew for each command and unbuffered, so a line is handed to the system before
        // the call returns and a failed write shows in the byte count.
        QFile file(path_);
        const QByteArray line = command.toUtf8() + '\n';
        return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) &&
               file.write(line) == line.size();
    }

private:
    QString path_;
};

// Groups become submenus of the application menu: a directory entry and a
// merged menu file per group, a desktop entry per item.
class FreedesktopMenu : public ProgramGroupService {
public:
    bool running() const override { return true; }

    // Reads back the names that createGroup stored, one per directory file. A file that cannot be
    // opened is left out and the rest are still listed.
    QStringList groups() const override {
        QStringList names;
        const QDir directory(dataHome() + QStringLiteral("/desktop-directories"));
        for (const QString& entry :
             directory.entryList({prefix + QStringLiteral("*.directory")}, QDir::Files)) {
            QFile file(directory.filePath(entry));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The key with its equals sign is 18 characters long, so mid(18) is the bare value.
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("X-Tagwright-Group="))
                    names.append(unescaped(QString::fromUtf8(line.mid(18))));
        }
        return names;
    }

    // Command names match in any case. ShowGroup, like an unknown name or a malformed text, falls
    // through to true, since a menu has no window to show. An item before the first CreateGroup is
    // dropped the same way.
    bool execute(const QString& text) override {
        DdeCommand command;
        if (!ParseDdeCommand(text, command))
            return true;
        const QString name = command.name.toLower();
        if (name == QLatin1String("creategroup"))
            return createGroup(command.arguments.value(0));
        if (name == QLatin1String("additem") && groupOpen_)
            return addItem(command.arguments);
        return true;
    }

private:
    // Undoes EscapeDesktopValue, so that a group name comes back as it was given. It also reads \s
    // as a blank, which that function does not write.
    static QString unescaped(const QString& value) {
        QString result;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash at the very end has no partner and is kept as it is.
            if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
                result += value[i];
                continue;
            }
            const QChar next = value[++i];
            // Any other character stands for itself, which is how a doubled backslash becomes a
            // single one.
            result += next == QLatin1Char('n')   ? QChar('\n')
                      : next == QLatin1Char('t') ? QChar('\t')
                      : next == QLatin1Char('r') ? QChar('\r')
                      : next == QLatin1Char('s') ? QChar(' ')
                                                 : next;
        }
        return result;
    }

    // A group without a name makes no submenu: its items go into the menu
    // itself.
    bool createGroup(const QString& group) {
        // Set before the files are written, because category() reads group_ for the menu text. The
        // group also stays open when writing fails.
        group_ = group;
        groupOpen_ = true;
        if (group.isEmpty())
            return true;
        // One id names both files, and the menu file refers to the directory file by it.
        const QString id = fileId(group);
        return writeText(dataHome() + QStringLiteral("/desktop-directories/") + prefix + id +
                             QStringLiteral(".directory"),
                         QStringLiteral(
                             "[Desktop Entry]\nType=Directory\nName=%1\nX-Tagwright-Group=%1\n")
                             .arg(EscapeDesktopValue(group))) &&
               writeText(
                   configHome() + QStringLiteral("/menus/applications-merged/") + prefix + id +
                       QStringLiteral(".menu"),
                   QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/menu-spec/"
                                  "menu-1.0.dtd\">\n"
                                  "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n"
                                  "    <Name>%1</Name>\n    <Directory>%2</Directory>\n"
                                  "    <Include><Category>%3</Category></Include>\n"
                                  "  </Menu>\n</Menu>\n")
                       .arg(xmlEscaped(group), prefix + id + QStringLiteral(".directory"),
                            category()));
    }

    // Used for the submenu's filter and for each item, so both must be built while the same group
    // is open.
    QString category() const { return QStringLiteral("X-Tagwright-") + fileId(group_); }

    bool addItem(const QStringList& arguments) {
        // A path without a counterpart on this system is skipped and counts as done, since no
        // write failed.
        const std::optional<QString> program = dos::hostPath(arguments.value(0));
        if (!program)
            return true;
        // The file name steps in only when the caption argument is absent; an empty caption stays
        // empty.
        const QString caption = arguments.value(1, QFileInfo(*program).fileName());
        // A program starts itself; any other file opens with its usual program.
        const QString exec = QFileInfo(*program).isExecutable() && QFileInfo(*program).isFile()
                                 ? QuoteExecArgument(*program)
                                 : QStringLiteral("xdg-open ") + QuoteExecArgument(*program);
        // All values go in with one arg call, so a %1 or %2 inside a caption or path is not taken
        // for a placeholder. Exec is escaped on top of its quoting, because a desktop entry undoes
        // the two layers in turn.
        QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                       "Path=%3\n")
                            .arg(EscapeDesktopValue(caption), EscapeDesktopValue(exec),
                                 EscapeDesktopValue(QFileInfo(*program).absolutePath()));
        // Without a group there is no submenu to match, so no category is written.
        if (!group_.isEmpty())
            entry += QStringLiteral("Categories=%1;\n").arg(category());
        if (arguments.size() > 2)
            if (const std::optional<QString> icon = dos::hostPath(arguments[2]))
                entry += QStringLiteral("Icon=%1\n").arg(EscapeDesktopValue(*icon));
        // The group is part of the id, so one program can stand in two groups. The line break
        // between the parts keeps AB with C apart from A with BC. The caption is not included: a
        // second item for the same program in a group replaces the first.
        const QString id = fileId(group_ + QLatin1Char('\n') + arguments.value(0));
        return writeText(dataHome() + QStringLiteral("/applications/") + prefix + id +
                             QStringLiteral(".desktop"),
                         entry);
    }

    QString group_;
    // Tells a group with an empty name, which takes items, from no group at all, which does not.
    bool groupOpen_ = false;
};

} // namespace

namespace {

// Reads the arguments of a command from just behind its opening parenthesis
// up to and including the closing one; false when they are malformed.
bool readArguments(const QString& text, qsizetype& at, QStringList& arguments) {
    const QChar quote = QLatin1Char('"');
    // Each round reads one argument and the delimiter behind it. Empty parentheses therefore give
    // one empty argument, not none.
    for (;;) {
        while (at < text.size() && text[at].isSpace())
            ++at;
        QString argument;
        if (at < text.size() && text[at] == quote) {
            // A doubled quote stands for one and a single quote ends the argument, so "a""b" is
            // read as a"b. Text that runs out before the closing quote is malformed.
            for (++at;; ++at) {
                if (at >= text.size())
                    return false;
                if (text[at] != quote) {
                    argument += text[at];
                } else if (at + 1 < text.size() && text[at + 1] == quote) {
                    argument += quote;
                    ++at;
                } else {
                    break;
                }
            }
            ++at;
            while (at < text.size() && text[at].isSpace())
                ++at;
        } else {
            while (at < text.size() && text[at] != QLatin1Char(',') && text[at] != QLatin1Char(')'))
                argument += text[at++];
            // Trims the blanks before the delimiter; those in front were skipped already. Blanks
            // inside quotes are kept.
            argument = argument.trimmed();
        }
        if (at >= text.size())
            return false;
        arguments.append(argument);
        // Moves past the delimiter in either case, so on success at points just behind the closing
        // parenthesis, where the caller goes on.
        if (text[at++] == QLatin1Char(')'))
            return true;
        // Reached after a quoted argument with something else behind it, such as "a"b.
        if (text[at - 1] != QLatin1Char(','))
            return false;
    }
}

} // namespace

// Splits [AddItem(C:\A.EXE,Editor)] into the name AddItem and the arguments C:\A.EXE and Editor.
// On false the caller's command is left as it was, because the result is gathered in a local copy
// first.
bool ParseDdeCommand(const QString& text, DdeCommand& command) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    const qsizetype open = trimmed.indexOf(QLatin1Char('('));
    // Covers both a missing parenthesis, found at -1, and one right behind the bracket, which
    // leaves no room for a name.
    if (open <= 1)
        return false;
    DdeCommand parsed;
    parsed.name = trimmed.mid(1, open - 1).trimmed();
    qsizetype at = open + 1;
    if (parsed.name.isEmpty() || !readArguments(trimmed, at, parsed.arguments))
        return false;
    // Nothing but blanks may follow before the closing bracket.
    if (!trimmed.mid(at, trimmed.size() - 1 - at).trimmed().isEmpty())
        return false;
    command = parsed;
    return true;
}

// The counterpart of readArguments: A,B becomes "A,B" and is read back as one argument. A leading
// quote has to be wrapped too, even behind blanks, or it would be read as the start of a quoted
// argument. Quotes further inside do no harm to an unquoted one.
QString DdeArgument(const QString& argument) {
    const QChar quote = QLatin1Char('"');
    if (!argument.contains(QLatin1Char(',')) && !argument.contains(QLatin1Char('(')) &&
        !argument.contains(QLatin1Char(')')) && !argument.trimmed().startsWith(quote))
        return argument;
    return quote + QString(argument).replace(quote, QStringLiteral("\"\"")) + quote;
}

// Each key of a desktop entry takes one line, so a raw line break in a value would start a new
// line of the file. Control characters without an escape here are dropped.
QString EscapeDesktopValue(const QString& value) {
    QString result;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c.unicode() < 0x20)
            continue;
        else
            result += c;
    }
    return result;
}

// Works on one argument, not a whole command line. The path /a/50%$x comes out as "/a/50%%\$x";
// the later EscapeDesktopValue then doubles the backslash.
QString QuoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A single percent sign would start a field code in Exec; doubled, it stands for itself.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The choice is compared exactly, and any value other than the two forms below gives the
// freedesktop menu, just as an unset variable does.
std::unique_ptr<ProgramGroupService> MakeProgramGroupService() {
    const QString choice = qEnvironmentVariable("INSTALL_PROGMAN");
    if (choice == QLatin1String("none"))
        return std::make_unique<NoProgramManager>();
    // What follows the four characters of the prefix is taken as the file's path as it stands.
    if (choice.startsWith(QLatin1String("log:")))
        return std::make_unique<CommandLog>(choice.mid(4));
    return std::make_unique<FreedesktopMenu>();
}
