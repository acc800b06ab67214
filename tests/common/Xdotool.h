#pragma once
// Real key strokes, mouse moves and window look-ups on the X server of a test
// that runs the real program (scripts/setup.sh installs xdotool).

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace Xdotool {

inline bool Vorhanden() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

// Runs xdotool with `args` and gives the lines it printed.
inline QStringList Aufruf(const QStringList &args, int wartenMs = 10000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(wartenMs);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace Xdotool
