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
    const QByteArray hash =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return id.left(40) + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

bool writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, text.toUtf8());
}

class NoProgramManager : public ProgramGroupService {
public:
    bool running() const override { return false; }
    QStringList groups() const override { return {}; }
    void execute(const QString&) override {}
};

class CommandLog : public ProgramGroupService {
public:
    explicit CommandLog(QString path) : path_(std::move(path)) {}
    bool running() const override { return true; }
    QStringList groups() const override { return {}; }
    void execute(const QString& command) override {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(command.toUtf8() + '\n');
    }

private:
    QString path_;
};

// Groups become submenus of the application menu: a directory entry and a
// merged menu file per group, a desktop entry per item.
class FreedesktopMenu : public ProgramGroupService {
public:
    bool running() const override { return true; }

    QStringList groups() const override {
        QStringList names;
        const QDir directory(dataHome() + QStringLiteral("/desktop-directories"));
        for (const QString& entry :
             directory.entryList({prefix + QStringLiteral("*.directory")}, QDir::Files)) {
            QFile file(directory.filePath(entry));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("X-Tagwright-Group="))
                    names.append(unescaped(QString::fromUtf8(line.mid(18))));
        }
        return names;
    }

    void execute(const QString& text) override {
        DdeCommand command;
        if (!ParseDdeCommand(text, command))
            return;
        // A group needs a name: a menu without one could not be found again.
        const QString name = command.name.toLower();
        if (name == QLatin1String("creategroup"))
            createGroup(command.arguments.value(0));
        else if (name == QLatin1String("additem") && !group_.isEmpty())
            addItem(command.arguments);
    }

private:
    static QString unescaped(const QString& value) {
        QString result;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
                result += value[i];
                continue;
            }
            const QChar next = value[++i];
            result += next == QLatin1Char('n')   ? QChar('\n')
                      : next == QLatin1Char('t') ? QChar('\t')
                      : next == QLatin1Char('r') ? QChar('\r')
                      : next == QLatin1Char('s') ? QChar(' ')
                                                 : next;
        }
        return result;
    }

    void createGroup(const QString& group) {
        group_ = group;
        if (group.isEmpty())
            return;
        const QString id = fileId(group);
        writeText(dataHome() + QStringLiteral("/desktop-directories/") + prefix + id +
                      QStringLiteral(".directory"),
                  QStringLiteral("[Desktop Entry]\nType=Directory\nName=%1\nX-Tagwright-Group=%1\n")
                      .arg(EscapeDesktopValue(group)));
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
                .arg(xmlEscaped(group), prefix + id + QStringLiteral(".directory"), category()));
    }

    QString category() const { return QStringLiteral("X-Tagwright-") + fileId(group_); }

    void addItem(const QStringList& arguments) {
        const std::optional<QString> program = dos::hostPath(arguments.value(0));
        if (!program)
            return;
        const QString caption = arguments.value(1, QFileInfo(*program).fileName());
        // A program starts itself; any other file opens with its usual program.
        const QString exec = QFileInfo(*program).isExecutable() && QFileInfo(*program).isFile()
                                 ? QuoteExecArgument(*program)
                                 : QStringLiteral("xdg-open ") + QuoteExecArgument(*program);
        QString entry =
            QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                           "Path=%3\nCategories=%4;\n")
                .arg(EscapeDesktopValue(caption), EscapeDesktopValue(exec),
                     EscapeDesktopValue(QFileInfo(*program).absolutePath()), category());
        if (arguments.size() > 2)
            if (const std::optional<QString> icon = dos::hostPath(arguments[2]))
                entry += QStringLiteral("Icon=%1\n").arg(EscapeDesktopValue(*icon));
        const QString id = fileId(group_ + QLatin1Char('\n') + arguments.value(0));
        writeText(dataHome() + QStringLiteral("/applications/") + prefix + id +
                      QStringLiteral(".desktop"),
                  entry);
    }

    QString group_;
};

} // namespace

bool ParseDdeCommand(const QString& text, DdeCommand& command) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    const QString body = trimmed.mid(1, trimmed.size() - 2);
    const qsizetype open = body.indexOf(QLatin1Char('('));
    if (open <= 0 || !body.endsWith(QLatin1Char(')')))
        return false;
    command.name = body.left(open).trimmed();
    command.arguments = body.mid(open + 1, body.size() - open - 2).split(QLatin1Char(','));
    for (QString& argument : command.arguments)
        argument = argument.trimmed();
    return true;
}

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

QString QuoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

std::unique_ptr<ProgramGroupService> MakeProgramGroupService() {
    const QString choice = qEnvironmentVariable("INSTALL_PROGMAN");
    if (choice == QLatin1String("none"))
        return std::make_unique<NoProgramManager>();
    if (choice.startsWith(QLatin1String("log:")))
        return std::make_unique<CommandLog>(choice.mid(4));
    return std::make_unique<FreedesktopMenu>();
}
