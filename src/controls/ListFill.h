#pragma once
// Fills selection controls from the entries a domain object hands out (ListEntry),
// acting by the kind of the control it is given:
//   QComboBox                      combo box: text, item data (Qt::UserRole) = id
//   QListWidget                    list box:  text, item data (Qt::UserRole) = id
//   QTreeWidget + a parent node    tree form: child nodes of that node with key,
//                                  tag, image and their own children
//   QTreeWidget without a node     list-view form: report rows with key, tag,
//                                  sub-item texts and fore colours
// Any other object is left untouched. Keys and tags live in item data roles of
// column 0; the named fills at the end keep one call per fill for the windows.

#include "ListEntry.h"

#include <QColor>
#include <QIcon>
#include <functional>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class clsFeiertage;
class clsTeam;
class clsAusfallgruende;
class clsMitarbeiter;
class QDate;
class QDateTime;

namespace ListFill {

// Item data roles (column 0 of tree and list-view items; Qt::UserRole is also
// the item data of combo and list boxes).
constexpr int TagRole = Qt::UserRole;
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;

// &H00BBGGRR -> QColor, byte-wise. A system colour (&H800000nn) or -1 gives an
// invalid QColor (the control's default).
QColor ToQColor(int farbe);

// The kind of Target (Target2 is the parent node of a tree fill, else nullptr).
ListKind KindOf(const QObject *Target, const QTreeWidgetItem *Target2 = nullptr);

// Puts the entries into Target as a control of the given kind.
// Combo and list boxes: cleared first when Cleartarget; the current selection is
// kept as it was (no signal is sent for the added items).
// Tree form: every child of Target2 is removed first, whatever Cleartarget says.
// List-view form: cleared first when Cleartarget; ends with no selected row.
void Apply(QObject *Target, QTreeWidgetItem *Target2, ListKind Kind, const ListEntries &Entries,
           bool Cleartarget);

// The entries for a kind; false when the domain object could not load its data
// (or offers nothing for that kind): the control is then left as it is.
using Source = std::function<bool(ListKind Kind, ListEntries &Entries)>;

// One fill: the kind of Target, the entries for it, Apply. True when filled.
bool Fill(QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget, const Source &source);

// Item key and tag as the fills stored them.
QString Key(const QTreeWidgetItem *item);
QVariant Tag(const QTreeWidgetItem *item);
// The item with this key anywhere in the tree or list view, or nullptr.
QTreeWidgetItem *FindByKey(QTreeWidget *tree, const QString &key);

// Turns an image name ("imgGruppe") into an icon; installed by the windows'
// start-up. Without one, nodes carry the name in ImageRole only.
using ImageProvider = std::function<QIcon(const QString &name)>;
void SetImageProvider(ImageProvider provider);

// --- the fills of the domain objects ---
// Holidays: only a list view is filled. True also when nothing was filled.
bool GetFeiertagsListe(clsFeiertage &obj, QObject *Target, bool Cleartarget);
// Teams: a combo box, or the tree form under Target2.
void GetTeamListe(clsTeam &obj, QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget);
// Absence reasons: list box, combo box or list view. False only after an error.
bool GetAusfallgruendeListe(clsAusfallgruende &obj, QObject *Target, bool Cleartarget,
                            bool HideUrlaub, bool HideFlexzeit);

// Employees of a team: a combo box, the tree form under Target2, or a list view
// (always cleared, its columns sized to the contents afterwards).
bool GetMitarbeiterListeByTeam(clsMitarbeiter &obj, QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget,
                               int TeamID, const QDate &Datum, bool ShowAllMitarbeiter);
// Combo box, always cleared: employees employed at either end of the range.
bool GetMitarbeiterByDateRange(clsMitarbeiter &obj, QObject *Target, int TeamID, const QDate &DatumVon,
                               const QDate &DatumBis);
// Combo box, always cleared: service advisers employed at both moments.
bool GetSBListe(clsMitarbeiter &obj, QObject *Target, const QDateTime &Datum1, const QDateTime &Datum2);
// Combo or list box of the order acceptors, cleared, with no item selected.
bool GetBenutzerListe(clsMitarbeiter &obj, QObject *Target);
// Combo box: service advisers employed beyond DatumBis, appended.
bool GetServiceberater(clsMitarbeiter &obj, QObject *Target, const QDateTime &DatumVon, const QDateTime &DatumBis);

} // namespace ListFill
