/*
 * Reads the numbered entries of the settings section, turns each entry with a known menu into a
 * QAction placed after that menu's separator, and keeps ExeFile and Parameter in the action's
 * data, joined by CR LF. When an item is triggered, that tag is split again and an XML document is
 * built with the current user, the program folder and the database settings. The document is
 * Base64-encoded after "Data=" behind the parameter text, and the file is then started as a
 * process, opened by the desktop, or opened as an address. A per-menu Ziel record keeps later
 * items behind earlier ones.
 */
#include "Zusatzanwendungen.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"
#include "modCrypt.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamWriter>

namespace Zusatzanwendungen {

namespace {

// Joins ExeFile and Parameter in the tag and splits them again in StartZusatzanwendung; a
// Parameter that itself holds CR LF splits into more parts, of which only the first two are used.
const QString kCrLf = QStringLiteral("\r\n");

// Object name base per menu: the separator gets the base alone, items the base plus 1, 2, ...; the
// final return covers a value outside the four enumerators.
const char *arrayName(Menue m)
{
    switch (m) {
    case Menue::Programm: return "mnuExtAppProgramm";
    case Menue::Erfassung: return "mnuExtAppErfassung";
    case Menue::Auswertungen: return "mnuExtAppAuswertungen";
    case Menue::Einstellungen: return "mnuExtAppEinstellungen";
    }
    return "mnuExtApp";
}

// Per menu: where the next item goes and how many items the array holds.
struct Ziel {
    QMenu *menu = nullptr;
    QAction *trenner = nullptr;
    QAction *letztes = nullptr;   // separator or last created item
    // Counts the items added to this menu in this call, so the first one is named with suffix 1.
    int hoechsterIndex = 0;
};

// Every character beyond ISO-8859-1 as a character reference. Safe on the whole
// text: such characters can only stand in element text (names and the
// declaration are ASCII).
QString latin1Sicher(const QString &xml)
{
    // Example: "€" (U+20AC) becomes "&#8364;", and a surrogate pair for U+1F600 becomes
    // "&#128512;" with i skipping the low half; characters up to 0xFF are copied unchanged.
    QString out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const QChar c = xml.at(i);
        if (c.unicode() <= 0xFF) {
            out.append(c);
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < xml.size() && xml.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, xml.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            out.append(QLatin1Char('?'));   // a lone surrogate is no character
            continue;
        }
        out.append(QStringLiteral("&#%1;").arg(quint32(code)));
    }
    return out;
}

} // namespace

std::optional<Menue> MenueAusName(const QString &name)
{
    // Compared after toUpper, so "erfassung" matches; an empty name gives no menu.
    const QString n = name.toUpper();
    if (n == QLatin1String("PROGRAMM"))
        return Menue::Programm;
    if (n == QLatin1String("ERFASSUNG"))
        return Menue::Erfassung;
    if (n == QLatin1String("AUSWERTUNGEN"))
        return Menue::Auswertungen;
    if (n == QLatin1String("EINSTELLUNGEN"))
        return Menue::Einstellungen;
    return std::nullopt;
}

QList<Eintrag> LeseEintraege(const QString &iniFile)
{
    QList<Eintrag> eintraege;
    // No upper bound: reading stops at the first n without Titel_n, so with Titel_1 and Titel_3
    // only entry 1 is read.
    for (int n = 1;; ++n) {
        const QString nr = QString::number(n);
        auto wert = [&](const char *key) {
            return modAllgemein::GetIniWert(iniFile, IniSection, QLatin1String(key) + nr, QString());
        };
        Eintrag e;
        e.Nr = n;
        e.Titel = wert("Titel_");
        if (e.Titel.isEmpty())
            break;
        e.ExeFile = wert("ExeFile_");
        e.Parameter = wert("Parameter_");
        e.Menu = wert("Menu_");
        // Entries whose Menu names no menu are still returned, with an empty Ziel; the menu
        // builder skips them.
        e.Ziel = MenueAusName(e.Menu);
        eintraege.append(e);
    }
    return eintraege;
}

QString Tag(const Eintrag &e) { return e.ExeFile + kCrLf + e.Parameter; }

QList<QAction *> CreateZusatzanwendungenMenus(MenueZiel programm, MenueZiel erfassung, MenueZiel auswertungen,
                                              MenueZiel einstellungen)
{
    // Indexed by int(Menue), so the order of these arrays must follow the enum order Programm,
    // Erfassung, Auswertungen, Einstellungen.
    Ziel ziele[4];
    const MenueZiel gegeben[4] = {programm, erfassung, auswertungen, einstellungen};
    for (int i = 0; i < 4; ++i) {
        ziele[i].menu = gegeben[i].menu;
        ziele[i].trenner = gegeben[i].trenner;
        ziele[i].letztes = gegeben[i].trenner;
    }

    QList<QAction *> items;
    const QList<Eintrag> eintraege = LeseEintraege(modAllgemein::SettingsIniPath());
    for (const Eintrag &e : eintraege) {
        if (!e.Ziel)
            continue;
        Ziel &z = ziele[int(*e.Ziel)];
        if (!z.menu)
            continue;
        // A menu given without a separator gets one at its end only when its first item arrives,
        // so a menu without entries gets none.
        if (!z.trenner) {
            z.trenner = z.menu->addSeparator();
            z.trenner->setObjectName(QLatin1String(arrayName(*e.Ziel)));
            z.letztes = z.trenner;
        }
        auto *item = new QAction(e.Titel, z.menu);
        item->setObjectName(QLatin1String(arrayName(*e.Ziel)) + QString::number(++z.hoechsterIndex));
        item->setData(Tag(e));
        // After the separator and the items created before, in the order of n.
        const QList<QAction *> vorhanden = z.menu->actions();
        // Inserts just after letztes by inserting before the action that follows it. Example:
        // separator at index 3 of 5 actions, so the first item goes before action 4 and the second
        // right after the first. When letztes is last or no longer in the menu, davor is null and
        // the item is appended.
        const qsizetype pos = vorhanden.indexOf(z.letztes);
        QAction *davor = (pos >= 0 && pos + 1 < vorhanden.size()) ? vorhanden.at(pos + 1) : nullptr;
        z.menu->insertAction(davor, item);
        item->setVisible(true);
        z.trenner->setVisible(true);
        z.letztes = item;
        // The item is the connection's context, so the connection ends when the item is destroyed.
        QObject::connect(item, &QAction::triggered, item, [item] { StartZusatzanwendung(item); });
        items.append(item);
    }
    return items;
}

QList<QAction *> CreateZusatzanwendungenMenus(QMenu *programm, QMenu *erfassung, QMenu *auswertungen,
                                              QMenu *einstellungen)
{
    // Each given menu gets a hidden separator at its end before the entries are read, so menus
    // without entries keep only that invisible separator.
    auto mitTrenner = [](QMenu *menu, Menue m) {
        MenueZiel z;
        z.menu = menu;
        if (menu) {
            z.trenner = menu->addSeparator();
            z.trenner->setObjectName(QLatin1String(arrayName(m)));
            z.trenner->setVisible(false);
        }
        return z;
    };
    return CreateZusatzanwendungenMenus(mitTrenner(programm, Menue::Programm), mitTrenner(erfassung, Menue::Erfassung),
                                        mitTrenner(auswertungen, Menue::Auswertungen),
                                        mitTrenner(einstellungen, Menue::Einstellungen));
}

QString AppFolderText(const QString &folder)
{
    // Example on Windows: "C:/Prog" becomes "C:\Prog\"; a folder already ending in a separator
    // gets no second one.
    QString f = QDir::toNativeSeparators(folder);
    const QChar sep = QDir::separator();
    if (!f.endsWith(sep))
        f += sep;
    return f;
}

QString HandOffXml(int currentUser, const QString &appFolder, const clsData &db)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(false);
    // The declaration is written as a processing instruction because the text is built as a
    // QString; latin1Sicher at the end makes the content fit the ISO-8859-1 it names.
    w.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding='ISO-8859-1'"));
    w.writeStartElement(QStringLiteral("DATA"));
    w.writeTextElement(QStringLiteral("CurrentUser"), QString::number(currentUser));
    w.writeTextElement(QStringLiteral("AppFolder"), AppFolderText(appFolder));
    w.writeStartElement(QStringLiteral("DBSettings"));
    // Kind 1 writes only DBTYPE Access and Database; any other kind writes SQLServer with server,
    // user name and password as well.
    if (db.DatenbankArt() == 1) {
        w.writeTextElement(QStringLiteral("DBTYPE"), QStringLiteral("Access"));
    } else {
        w.writeTextElement(QStringLiteral("DBTYPE"), QStringLiteral("SQLServer"));
        w.writeTextElement(QStringLiteral("Server"), db.ServerName());
        w.writeTextElement(QStringLiteral("UserName"), db.UserName());
        w.writeTextElement(QStringLiteral("Passwort"), db.Passwort());
    }
    w.writeTextElement(QStringLiteral("Database"), db.Datenbank());
    w.writeEndElement();   // DBSettings
    w.writeEndElement();   // DATA
    return latin1Sicher(text);
}

QString Befehlszeile(const QString &parameter, const QString &xml)
{
    // Nothing is inserted between the parameter text and "Data=", so a separating space must
    // already end the parameter.
    return parameter + QStringLiteral("Data=") + modCrypt::Base64Encode(xml);
}

bool StartZusatzanwendung(const QString &tag)
{
    // A tag without CR LF gives a single part and so returns false.
    const QStringList teile = tag.split(kCrLf);
    if (teile.size() < 2)
        return false;
    // Checked before the document is built, because HandOffXml dereferences ObjData.
    if (!ObjData)
        return false;
    const QString datei = teile.at(0);
    const QString parameter = teile.at(1);
    if (datei.isEmpty())
        return false;

    const QString ordner = modAllgemein::ProgramFolder();
    const QString befehlszeile =
        Befehlszeile(parameter, HandOffXml(modAllgemein::AktuellerBenutzerID, ordner, *ObjData));

    // A relative name is looked for in the program folder first, then on the path.
    QFileInfo fi(datei);
    if (fi.isRelative()) {
        const QFileInfo imOrdner(QDir(ordner).filePath(datei));
        if (imOrdner.exists()) {
            fi = imOrdner;
        } else {
            const QString gefunden = QStandardPaths::findExecutable(datei);
            if (!gefunden.isEmpty())
                fi = QFileInfo(gefunden);
        }
    }

    // An executable file starts detached, with the program folder as its working directory.
    if (fi.isFile() && fi.isExecutable()) {
        // The command line is split into arguments as a shell would read it, but
        // the program starts without one.
        return QProcess::startDetached(fi.absoluteFilePath(), QProcess::splitCommand(befehlszeile), ordner);
    }
    // An existing file that is not executable is opened by the desktop with its associated
    // application.
    if (fi.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
    // An address such as http://... opens in its application; a drive letter
    // ("C:") is no scheme.
    const QUrl url(datei, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return false;
}

bool StartZusatzanwendung(QAction *item)
{
    // A null item starts nothing and returns false.
    if (!item)
        return false;
    return StartZusatzanwendung(item->data().toString());
}

} // namespace Zusatzanwendungen
