#pragma once
// Real key strokes, mouse clicks and window look-ups through the X server of a
// desktop test, on the real program's windows or the test's own (scripts/setup.sh
// installs xdotool).
//
// Keys typed through the X server go to whichever window is active: a test names
// the window it means, and the keys are sent only once the window manager has made
// that window the active one. Every wait here is for a condition, within a bound
// generous enough for a loaded machine; while it waits, the test's own event loop
// goes on (its own windows, if any, keep answering the window manager).
//
// Window ids are xdotool's (decimal); a window of the test process itself has the
// id QString::number(widget->window()->winId()).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace Xdotool {

inline bool Vorhanden() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

// Runs xdotool with `args` and gives the lines it printed; `ok` (if given) tells
// whether it ran to the end with exit code 0 within `wartenMs`.
inline QStringList Aufruf(const QStringList &args, int wartenMs = 10000, bool *ok = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    const bool fertig = p.waitForFinished(wartenMs);
    if (!fertig) {
        p.kill();
        p.waitForFinished();
    }
    if (ok)
        *ok = fertig && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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

// The visible windows of `pid` titled exactly `titel`, in the order they were made
// (the X server's ids grow).
inline QStringList FensterMitTitel(qint64 pid, const QString &titel)
{
    QStringList ids;
    const QMap<QString, QString> f = Fenster(pid);
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        if (it.value() == titel)
            ids << it.key();
    std::sort(ids.begin(), ids.end(),
              [](const QString &a, const QString &b) { return a.toULongLong() < b.toULongLong(); });
    return ids;
}

// The window type of `id` as xprop prints it ("_NET_WM_WINDOW_TYPE_NORMAL", ..._SPLASH,
// ..._DIALOG), "" when the window is gone or has no type yet (xprop, from x11-utils).
inline QByteArray FensterArt(const QString &id)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QByteArray();
    const QByteArray art = p.readAllStandardOutput();
    return art.contains("_NET_WM_WINDOW_TYPE_") ? art : QByteArray();
}

// Where the window `id` is and how large, as the X server has it (its inside in
// screen coordinates, without the window manager's frame): what the window manager
// has applied, not just what the program asked for. A program's own idea of its
// geometry equals it once the window manager's answer has come through. Empty when
// unknown. (xwininfo, from x11-utils: xdotool's own report adds the frame twice.)
inline QRect Geometrie(const QString &id)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return QRect();
    QHash<QString, int> werte;
    for (const QString &zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int doppelpunkt = zeile.indexOf(QLatin1Char(':'));
        if (doppelpunkt > 0)
            werte.insert(zeile.left(doppelpunkt).trimmed(), zeile.mid(doppelpunkt + 1).trimmed().toInt());
    }
    return QRect(werte.value(QStringLiteral("Absolute upper-left X")), werte.value(QStringLiteral("Absolute upper-left Y")),
                 werte.value(QStringLiteral("Width")), werte.value(QStringLiteral("Height")));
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
        // The request is repeated now and then: one sent while the window manager
        // was still busy with the window (mapping, framing) may come to nothing.
        Aufruf({QStringLiteral("windowactivate"), id}, 5000);
        for (int i = 0; i < 10 && !frist.hasExpired(); ++i) {
            if (AktivesFenster() == id)
                return true;
            QTest::qWait(50);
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
    bool ok = false;
    Aufruf(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + tasten, 10000, &ok);
    return ok;
}

// Types `text` into the window `id`, once it is the active one.
inline bool Tippen(const QString &id, const QString &text)
{
    if (!Aktivieren(id))
        return false;
    bool ok = false;
    Aufruf({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}, 30000, &ok);
    return ok;
}

// A real click of the left mouse button at `p`, in the coordinates of the window
// `id` (wherever the window manager has put it). A click goes where the pointer is,
// active window or not: the test makes sure that `id` is the window it means to
// click (Aktivieren first, where the window must be the active one).
inline bool Klicken(const QString &id, const QPoint &p)
{
    bool ok = false;
    Aufruf({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(p.x()),
            QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")},
           10000, &ok);
    return ok;
}

} // namespace Xdotool
