/*
 * Sends input and reads window properties by running xdotool and xprop. runTool waits for the tool
 * to end, at most 20 seconds, so the whole sequence has been sent when a call returns true. Key
 * strokes and drags are each put together as one chain of commands for a single xdotool process.
 */
#include "real_input.h"

#include <QProcess>

namespace {

bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

QString point(QPoint p) {
    return QString("%1 %2").arg(p.x()).arg(p.y());
}

} // namespace

bool pressKeys(const QStringList& keys) {
    // AltGr is held down by itself: xdotool's "a+b" form would pick a
    // modifier of its own for it.
    QStringList commands;
    for (const QString& key : keys) {
        const QStringList stroke{"key", "--delay", "40"};
        // "altgr+e" becomes three commands: keydown of ISO_Level3_Shift, the stroke "e", keyup.
        // The 6 is the length of "altgr+".
        if (key.startsWith("altgr+"))
            commands << "keydown"
                     << "ISO_Level3_Shift" << stroke << key.mid(6) << "keyup"
                     << "ISO_Level3_Shift";
        else
            commands << stroke << key;
    }
    return runTool("xdotool", commands);
}

bool dragMouse(QPoint from, QPoint to) {
    // The stop halfway gives the window two moves with the button held instead of a single jump:
    // from 10 20 to 30 40 by way of 20 30.
    const QPoint middle = (from + to) / 2;
    const QString script = QString("mousemove %1 sleep 0.1 mousedown 1 sleep 0.1 mousemove %2 "
                                   "sleep 0.1 mousemove %3 sleep 0.1 mouseup 1")
                               .arg(point(from), point(middle), point(to));
    return runTool("xdotool", script.split(' '));
}

QStringList windowProperty(unsigned long windowId, const QString& name) {
    QString output;
    if (!runTool("xprop", {"-id", QString::number(windowId), name}, &output))
        return {};
    // xprop writes the values after "=", separated by commas; for a property that is not there it
    // writes a line without "=".
    const qsizetype equals = output.indexOf('=');
    if (equals < 0)
        return {};
    QStringList values = output.mid(equals + 1).split(',', Qt::SkipEmptyParts);
    for (QString& value : values)
        value = value.trimmed();
    return values;
}
