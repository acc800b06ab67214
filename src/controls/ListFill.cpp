/*
 * Turns the entries a domain object hands out into the items of a combo box, a list box, the
 * children of a tree node or the rows of a list view. Fill asks KindOf for the kind of the target,
 * lets the source callback build the entries for that kind, and then hands them to Apply. Keys,
 * tags and image names go into data roles of column 0, where Key, Tag and FindByKey read them
 * back. One image provider, set by SetImageProvider, serves every fill that runs after it is set.
 */
#include "ListFill.h"
#include "modListViewEx.h"
#include "clsMitarbeiter.h"

#include "clsAusfallgruende.h"
#include "clsFeiertage.h"
#include "clsTeam.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace ListFill {

namespace {

// Created empty on first use; nodes described before SetImageProvider runs keep their image name
// but get no icon.
ImageProvider &imageProvider()
{
    static ImageProvider provider;
    return provider;
}

// An invalid colour leaves the column at the control's own colour.
void setForeground(QTreeWidgetItem *item, int column, int farbe)
{
    const QColor c = ToQColor(farbe);
    if (c.isValid())
        item->setForeground(column, c);
}

// Key, tag, image and colours of one node or row (column 0), sub-items after it.
void describe(QTreeWidgetItem *item, const ListEntry &e)
{
    item->setText(0, e.text);
    // An empty key or an invalid id stores nothing; Key and Tag then read back an empty string and
    // an invalid QVariant.
    if (!e.key.isEmpty())
        item->setData(0, KeyRole, e.key);
    if (e.id.isValid())
        item->setData(0, TagRole, e.id);
    if (!e.image.isEmpty()) {
        item->setData(0, ImageRole, e.image);
        if (imageProvider())
            item->setIcon(0, imageProvider()(e.image));
    }
    setForeground(item, 0, e.foreColor);
    // Sub-item i goes to column i + 1; when there are fewer colours than texts, value gives -1,
    // which leaves the default colour.
    for (int i = 0; i < e.subItems.size(); ++i) {
        item->setText(i + 1, e.subItems.at(i));
        setForeground(item, i + 1, e.subItemColors.value(i, -1));
    }
}

void addChildren(QTreeWidgetItem *parent, const ListEntries &entries)
{
    for (const ListEntry &e : entries) {
        auto *node = new QTreeWidgetItem;
        describe(node, e);
        parent->addChild(node);
        addChildren(node, e.children);
    }
}

void fillCombo(QComboBox *box, const ListEntries &entries, bool clear)
{
    // Adding items sends no selection signal, and the box keeps the selection it had
    // (none after a clear), as the windows expect.
    const QSignalBlocker blocker(box);
    if (clear)
        box->clear();
    // Read after any clear. A cleared box has -1, but adding the first item to an empty combo box
    // makes item 0 current, so the old index is set again.
    const int current = box->currentIndex();
    for (const ListEntry &e : entries)
        box->addItem(e.text, e.id);
    if (box->currentIndex() != current)
        box->setCurrentIndex(current);
}

void fillListBox(QListWidget *list, const ListEntries &entries, bool clear)
{
    const QSignalBlocker blocker(list);
    if (clear)
        list->clear();
    for (const ListEntry &e : entries) {
        auto *item = new QListWidgetItem(e.text, list);
        if (e.id.isValid())
            item->setData(Qt::UserRole, e.id);
    }
}

void fillTree(QTreeWidgetItem *parent, const ListEntries &entries)
{
    // Detaches and deletes every existing child first, so the node holds only the new entries.
    qDeleteAll(parent->takeChildren());
    addChildren(parent, entries);
}

void fillListView(QTreeWidget *view, const ListEntries &entries, bool clear)
{
    if (clear)
        view->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (const ListEntry &e : entries) {
        auto *item = new QTreeWidgetItem;
        describe(item, e);
        items.append(item);
    }
    view->addTopLevelItems(items);
    // The batch is added in one call, and afterwards no row is current or selected.
    view->clearSelection();
    view->setCurrentItem(nullptr);
}

// Depth-first, parent before children; with duplicate keys the first one found wins.
QTreeWidgetItem *findIn(QTreeWidgetItem *item, const QString &key)
{
    if (item->data(0, KeyRole).toString() == key)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem *found = findIn(item->child(i), key))
            return found;
    }
    return nullptr;
}

} // namespace

QColor ToQColor(int farbe)
{
    // Negative values and any set high byte give an invalid colour. Otherwise the low byte is red:
    // 0x0000FF gives pure red, 0xFF0000 pure blue.
    if (farbe < 0 || (static_cast<quint32>(farbe) & 0xFF000000u) != 0)
        return {};
    return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
}

ListKind KindOf(const QObject *Target, const QTreeWidgetItem *Target2)
{
    // Without a control, a parent node alone still means a tree fill.
    if (!Target)
        return Target2 ? ListKind::TreeNodes : ListKind::None;
    if (qobject_cast<const QComboBox *>(Target))
        return ListKind::ComboBox;
    if (qobject_cast<const QListWidget *>(Target))
        return ListKind::ListBox;
    if (qobject_cast<const QTreeWidget *>(Target))
        return Target2 ? ListKind::TreeNodes : ListKind::ListView;
    return ListKind::None;
}

// Target is cast again for each kind, so a kind that does not match the object does nothing.
void Apply(QObject *Target, QTreeWidgetItem *Target2, ListKind Kind, const ListEntries &Entries, bool Cleartarget)
{
    switch (Kind) {
    case ListKind::ComboBox:
        if (auto *box = qobject_cast<QComboBox *>(Target))
            fillCombo(box, Entries, Cleartarget);
        break;
    case ListKind::ListBox:
        if (auto *list = qobject_cast<QListWidget *>(Target))
            fillListBox(list, Entries, Cleartarget);
        break;
    case ListKind::TreeNodes:
        if (Target2)
            fillTree(Target2, Entries);
        break;
    case ListKind::ListView:
        if (auto *view = qobject_cast<QTreeWidget *>(Target))
            fillListView(view, Entries, Cleartarget);
        break;
    case ListKind::None:
        break;
    }
}

bool Fill(QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget, const Source &source)
{
    const ListKind kind = KindOf(Target, Target2);
    // The control is left untouched when there is no usable kind, no source, or the source reports
    // failure.
    if (kind == ListKind::None || !source)
        return false;
    ListEntries entries;
    if (!source(kind, entries))
        return false;
    Apply(Target, Target2, kind, entries, Cleartarget);
    return true;
}

QString Key(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QVariant Tag(const QTreeWidgetItem *item)
{
    return item ? item->data(0, TagRole) : QVariant();
}

QTreeWidgetItem *FindByKey(QTreeWidget *tree, const QString &key)
{
    if (!tree)
        return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *found = findIn(tree->topLevelItem(i), key))
            return found;
    }
    return nullptr;
}

void SetImageProvider(ImageProvider provider)
{
    imageProvider() = std::move(provider);
}

bool GetFeiertagsListe(clsFeiertage &obj, QObject *Target, bool Cleartarget)
{
    // The result of Fill is not used, so this returns true whether or not anything was filled.
    Fill(Target, nullptr, Cleartarget, [&obj](ListKind kind, ListEntries &entries) {
        return kind == ListKind::ListView && obj.GetFeiertagsListe(entries);
    });
    return true;
}

void GetTeamListe(clsTeam &obj, QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget)
{
    Fill(Target, Target2, Cleartarget,
         [&obj](ListKind kind, ListEntries &entries) { return obj.GetTeamListe(kind, entries); });
}

bool GetAusfallgruendeListe(clsAusfallgruende &obj, QObject *Target, bool Cleartarget, bool HideUrlaub,
                            bool HideFlexzeit)
{
    Fill(Target, nullptr, Cleartarget, [&](ListKind kind, ListEntries &entries) {
        return obj.GetAusfallgruendeListe(kind, HideUrlaub, HideFlexzeit, entries);
    });
    return true;
}

bool GetMitarbeiterListeByTeam(clsMitarbeiter &obj, QObject *Target, QTreeWidgetItem *Target2, bool Cleartarget,
                               int TeamID, const QDate &Datum, bool ShowAllMitarbeiter)
{
    const ListKind kind = KindOf(Target, Target2);
    // A list view is cleared even when Cleartarget is false, and its columns are sized only after
    // a fill that succeeded.
    const bool ok = Fill(Target, Target2, Cleartarget || kind == ListKind::ListView,
                         [&](ListKind k, ListEntries &entries) {
                             return obj.GetMitarbeiterListeByTeam(k, TeamID, Datum, ShowAllMitarbeiter, entries);
                         });
    if (ok && kind == ListKind::ListView)
        modListViewEx::AutoSizeSpalten(qobject_cast<QWidget *>(Target), -2);
    return ok;
}

bool GetMitarbeiterByDateRange(clsMitarbeiter &obj, QObject *Target, int TeamID, const QDate &DatumVon,
                               const QDate &DatumBis)
{
    return Fill(Target, nullptr, true, [&](ListKind k, ListEntries &entries) {
        return obj.GetMitarbeiterByDateRange(k, TeamID, DatumVon, DatumBis, entries);
    });
}

bool GetSBListe(clsMitarbeiter &obj, QObject *Target, const QDateTime &Datum1, const QDateTime &Datum2)
{
    return Fill(Target, nullptr, true, [&](ListKind k, ListEntries &entries) {
        return obj.GetSBListe(k, Datum1, Datum2, entries);
    });
}

bool GetBenutzerListe(clsMitarbeiter &obj, QObject *Target)
{
    const bool ok = Fill(Target, nullptr, true, [&](ListKind k, ListEntries &entries) {
        return obj.GetBenutzerListe(k, entries);
    });
    // Runs even when Fill failed. Signals are blocked, so no selection handler sees the reset.
    if (auto *combo = qobject_cast<QComboBox *>(Target)) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(-1);
    } else if (auto *list = qobject_cast<QListWidget *>(Target)) {
        const QSignalBlocker block(list);
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    return ok;
}

bool GetServiceberater(clsMitarbeiter &obj, QObject *Target, const QDateTime &DatumVon, const QDateTime &DatumBis)
{
    // Cleartarget is false: the advisers are added after the items the box already holds.
    return Fill(Target, nullptr, false, [&](ListKind k, ListEntries &entries) {
        return obj.GetServiceberater(k, DatumVon, DatumBis, entries);
    });
}

} // namespace ListFill
