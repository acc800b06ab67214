#pragma once
// External applications of this workstation: the entries of settings.ini section
// QD_Zusatzanwendungen become items of the main window's four menus; choosing one
// starts the program (or opens the document) and hands it the logged-in employee,
// the program folder and the database settings as an XML document, Base64-encoded
// after "Data=" on its command line.
//
// The main window calls, once while it loads:
//   Zusatzanwendungen::CreateZusatzanwendungenMenus({mnuDatei, mnuExtAppProgramm0},
//       {mnuErfassung, mnuExtAppErfassung0}, {mnuAuswertungen, mnuExtAppAuswertungen0},
//       {mnuSettings, mnuExtAppEinstellungen0});

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QMenu;
class clsData;

namespace Zusatzanwendungen {

inline const QString IniSection = QStringLiteral("QD_Zusatzanwendungen");

enum class Menue { Programm, Erfassung, Auswertungen, Einstellungen };

// "PROGRAMM", "ERFASSUNG", "AUSWERTUNGEN", "EINSTELLUNGEN" without regard to
// letter case; anything else names no menu.
std::optional<Menue> MenueAusName(const QString &name);

struct Eintrag {
    int Nr = 0;                  // n of the keys Titel_n, ExeFile_n, ...
    QString Titel;
    QString ExeFile;
    QString Parameter;
    QString Menu;                // as read
    std::optional<Menue> Ziel;   // empty: the entry is skipped
};

// The entries n = 1, 2, ... up to the first empty or missing Titel_n.
QList<Eintrag> LeseEintraege(const QString &iniFile);

// Tag text of a menu item: ExeFile + CR LF + Parameter.
QString Tag(const Eintrag &e);

// One of the four menus with its separator (element 0 of the item array, hidden
// until the first item joins). Without a separator one is added at the menu's end.
struct MenueZiel {
    QMenu *menu = nullptr;
    QAction *trenner = nullptr;
};

// Reads settings.ini of the program folder and adds one item per entry after the
// separator of its menu, in the order of n, and shows that separator. Each item's
// triggered signal calls StartZusatzanwendung with the item. Returns the items.
QList<QAction *> CreateZusatzanwendungenMenus(MenueZiel programm, MenueZiel erfassung, MenueZiel auswertungen,
                                              MenueZiel einstellungen);
// The same, with a new hidden separator at the end of each menu.
QList<QAction *> CreateZusatzanwendungenMenus(QMenu *programm, QMenu *erfassung, QMenu *auswertungen,
                                              QMenu *einstellungen);

// The program folder as handed over: native separators, ending in one separator.
QString AppFolderText(const QString &folder);

// The hand-off document as text (declaration, DATA with CurrentUser, AppFolder and
// DBSettings). Characters beyond ISO-8859-1 are written as character references,
// so the single-byte encoding keeps them.
QString HandOffXml(int currentUser, const QString &appFolder, const clsData &db);

// Parameter text + "Data=" + Base64 of the document.
QString Befehlszeile(const QString &parameter, const QString &xml);

// What a tag starts: the program with its arguments (split from the command line
// as a shell would, but run without one), or the document opened by the desktop.
// Returns false when the tag has no line break, nothing could be started, or no
// database object exists. Nothing is reported and nothing logged.
bool StartZusatzanwendung(const QString &tag);
bool StartZusatzanwendung(QAction *item);

} // namespace Zusatzanwendungen
