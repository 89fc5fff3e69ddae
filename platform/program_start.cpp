#include "program_start.h"

#include <QProcess>

bool startProgram(const QString& program, const QString& argument) {
    return QProcess::startDetached(program, {argument});
}
