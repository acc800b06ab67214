#pragma once
// What a domain object hands out to fill a selection control: one entry per item,
// node or list-view row, free of any widget type. The adaptor in src/controls
// (ListFill) turns the entries into combo-box items, tree nodes or list-view rows.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The kind of control a fill is meant for; the domain object may give different
// entries (or none) per kind.
enum class ListKind {
    None,       // a control the fill does not know: left untouched
    ComboBox,   // text + item data = id
    ListBox,    // text + item data = id
    TreeNodes,  // child nodes under a given parent node: key, text, image, tag = id, children
    ListView    // report-view rows: key, text, tag = id, sub-item texts, fore colours
};

struct ListEntry {
    QString text;                // item text / node text / first column of a row
    QString key;                 // "T12", "F3", "A5", "M7", "T12_Dummy"; empty when the entry has none
    QVariant id;                 // item data of a box, tag of a node or row; invalid = none
    int foreColor = -1;          // text colour &H00BBGGRR of the item (first column); -1 = control default
    QString image;               // image name of a tree node ("imgGruppe"); empty = none
    QStringList subItems;        // texts of columns 2, 3, ... of a list-view row
    QList<int> subItemColors;    // colour per sub-item (&H00BBGGRR), -1 or missing = control default
    QList<ListEntry> children;   // child nodes (a team node's placeholder)
};

using ListEntries = QList<ListEntry>;

// Colour values used by the fills (&H00BBGGRR).
namespace ListColors {
constexpr int Black = 0x000000;
constexpr int Red = 0x0000FF;        // RGB(255, 0, 0)
constexpr int Blue = 0xFF0000;       // RGB(0, 0, 255)
}
