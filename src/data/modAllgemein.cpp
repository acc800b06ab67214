/*
 * Keeps the module's process-wide state in file-local globals: the current error number and text,
 * the installed message and login handlers, the program-folder override, and a hold counter with
 * its queue of deferred messages. A message travels ShowFehler → FehlerText → ShowMeldung →
 * Melden, which runs the display closure at once or queues it while a hold is open.
 * MeldungenFreigeben drains that queue once the count is back at zero. The login setters overwrite
 * the three public fields before calling the login handler, so the handler sees the new state.
 */
#include "modAllgemein.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>

namespace modAllgemein {

namespace {
int g_errNumber = 0;
QString g_errDescription;
FehlerHandler g_fehlerHandler;
LoginChangedHandler g_loginHandler;
QString g_programFolder;
// Nesting depth of open holds; messages are queued while it is above zero.
int g_halten = 0;
QList<std::function<void()>> g_gehalten;
} // namespace

int AktuellerBenutzerID = 0;
QString AktuellerBenutzerName;
QString AktuellerBenutzerRechte;

void SetErr(int number, const QString &description)
{
    g_errNumber = number;
    g_errDescription = description;
}

int ErrNumber() { return g_errNumber; }
QString ErrDescription() { return g_errDescription; }

void ClearErr()
{
    g_errNumber = 0;
    g_errDescription.clear();
}

QString FehlerText(int nr, const QString &text)
{
    // With nr 0 the current error is used instead: after SetErr(3, "x"), FehlerText(0, "") gives
    // "Fehler 3 - x".
    if (nr != 0)
        return QStringLiteral("Fehler ") + QString::number(nr) + QStringLiteral(" - ") + text;
    return QStringLiteral("Fehler ") + QString::number(g_errNumber) + QStringLiteral(" - ") + g_errDescription;
}

void ShowFehler(int nr, const QString &text)
{
    // The text as it stands now: the current error is cleared when a transaction ends.
    ShowMeldung(FehlerText(nr, text));
}

void ShowMeldung(const QString &text)
{
    // The closure holds its own copy of the text. The handler is looked up when the closure runs,
    // so a held message goes to whatever handler is installed at release time.
    Melden([text] {
        if (g_fehlerHandler)
            g_fehlerHandler(AppTitle, text);
        else
            qWarning().noquote() << AppTitle << text;
    });
}

void MeldungenHalten() { ++g_halten; }

void MeldungenFreigeben()
{
    // An unmatched release leaves the count at zero instead of making it negative.
    if (g_halten > 0)
        --g_halten;
    // A message box runs an event loop, in which a timer may save again: each
    // message is taken off the list before it is shown, and showing stops while a
    // new hold is on (its end shows the rest).
    while (g_halten == 0 && !g_gehalten.isEmpty()) {
        const std::function<void()> anzeigen = g_gehalten.takeFirst();
        anzeigen();
    }
}

bool MeldungenWerdenGehalten() { return g_halten > 0; }

void Melden(std::function<void()> anzeigen)
{
    if (!anzeigen)
        return;
    if (g_halten > 0)
        g_gehalten.append(std::move(anzeigen));
    else
        anzeigen();
}

FehlerHandler SetFehlerHandler(FehlerHandler h)
{
    FehlerHandler old = std::move(g_fehlerHandler);
    g_fehlerHandler = std::move(h);
    return old;
}

QString ProgramFolder()
{
    // Until a folder is set, the application directory is used; without a QCoreApplication this
    // yields an empty string.
    if (g_programFolder.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return g_programFolder;
}

void SetProgramFolder(const QString &folder)
{
    // Stored as an absolute path, so a later change of the working directory does not move it; an
    // empty folder restores the fallback.
    g_programFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString ProgramFile(const QString &name)
{
    const QDir dir(ProgramFolder());
    if (dir.exists(name))
        return dir.filePath(name);
    // The program has always spelt its files in varying letter case.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries) {
        if (QString::compare(e, name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    // When nothing matches, the name is returned as given, so a file still to be created gets that
    // spelling.
    return dir.filePath(name);
}

QString SettingsIniPath() { return ProgramFile(QStringLiteral("settings.ini")); }

int SubtractFarbe(int farbe1, int farbe2)
{
    int result = 0;
    // Each of the three low bytes is subtracted separately and clamped at zero, and higher bits
    // are dropped. Example: 0x102030 minus 0x201010 gives bytes 0x20, 0x10 and 0 (0x10-0x20 is
    // negative), so 0x001020.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (farbe1 >> shift) & 0xFF;
        const int b = (farbe2 >> shift) & 0xFF;
        const int d = a - b;
        result |= (d > 0 ? d : 0) << shift;
    }
    return result;
}

bool HatRecht(const QString &rechte, int position)
{
    // With "0101", position 2 is true, position 3 is false, and position 5 is false because it
    // lies beyond the end.
    return position >= 1 && position <= rechte.size() && rechte.at(position - 1) == QLatin1Char('1');
}

int Benutzergruppe(const QString &rechte)
{
    // Checked from highest group down, so "1111" gives 4 because position 3 is tested first.
    if (HatRecht(rechte, 3))
        return 4;
    if (HatRecht(rechte, 4))
        return 3;
    if (HatRecht(rechte, 2))
        return 2;
    if (HatRecht(rechte, 1))
        return 1;
    return 0;
}

void SetLoginChangedHandler(LoginChangedHandler h) { g_loginHandler = std::move(h); }

void SetAktuellerBenutzer(int mitarbeiterID, const QString &name, const QString &rechte)
{
    AktuellerBenutzerID = mitarbeiterID;
    AktuellerBenutzerName = name;
    AktuellerBenutzerRechte = rechte;
    // Runs only after all three fields are set.
    if (g_loginHandler)
        g_loginHandler();
}

void ClearAktuellerBenutzer()
{
    AktuellerBenutzerID = 0;
    AktuellerBenutzerName.clear();
    AktuellerBenutzerRechte.clear();
    if (g_loginHandler)
        g_loginHandler();
}

} // namespace modAllgemein
