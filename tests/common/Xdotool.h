#pragma once
// Real key strokes, mouse moves and window look-ups on the X server of a test
// that runs the real program (scripts/setup.sh installs xdotool).
//
// Keys typed through the X server go to whichever window is active: a test names
// the window it means, and the keys are sent only once the window manager has made
// that window the active one.

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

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

// The visible windows of the process `pid`, by id, with their titles.
inline QMap<QString, QString> Fenster(qint64 pid)
{
    QMap<QString, QString> f;
    for (const QString &id : Aufruf({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     QString::number(pid), QStringLiteral("--name"), QStringLiteral(".")}))
        f.insert(id, Aufruf({QStringLiteral("getwindowname"), id}).value(0));
    return f;
}

// The visible window of `pid` whose title contains `titel` ("" when there is none).
inline QString FensterMit(qint64 pid, const QString &titel)
{
    const QMap<QString, QString> f = Fenster(pid);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        if (it.value().contains(titel))
            return it.key();
    return QString();
}

// The id of the active window ("" when none is active).
inline QString AktivesFenster() { return Aufruf({QStringLiteral("getactivewindow")}).value(0).trimmed(); }

// Asks the window manager to activate `id` and waits until it is the active window,
// at most `wartenMs`. False when it did not become active in that time.
inline bool Aktivieren(const QString &id, int wartenMs = 20000)
{
    if (id.isEmpty())
        return false;
    const QDeadlineTimer frist(wartenMs);
    do {
        if (AktivesFenster() == id)
            return true;
        Aufruf({QStringLiteral("windowactivate"), id}, 5000);
        for (int i = 0; i < 10 && !frist.hasExpired(); ++i) {
            if (AktivesFenster() == id)
                return true;
            QThread::msleep(50);
        }
    } while (!frist.hasExpired());
    return AktivesFenster() == id;
}

// Sends the key strokes `tasten` ("Return", "alt+F4", ...) to the window `id`, once
// it is the active one; nothing is sent (false) when it cannot be made active.
inline bool Tasten(const QString &id, const QStringList &tasten)
{
    if (!Aktivieren(id))
        return false;
    Aufruf(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + tasten);
    return true;
}

// Types `text` into the window `id`, once it is the active one.
inline bool Tippen(const QString &id, const QString &text)
{
    if (!Aktivieren(id))
        return false;
    Aufruf({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    return true;
}

} // namespace Xdotool
