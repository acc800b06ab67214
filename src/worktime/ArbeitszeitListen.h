#pragma once
// Fills list controls with day models and week models: a list box (QListWidget), a
// drop-down list (QComboBox) or a list view (QTreeWidget). A drop-down list that
// allows no typing ends with its first entry selected; a list view ends with its
// columns sized to header and contents and no row selected.

#include <QDate>
#include <QString>

class QObject;
class clsData;

namespace modTagesarbeitszeiten {
bool FillTazListe(QObject *Target, bool ShowAll, bool Cleartarget, const QString &DatumVon = QString(),
                  const QString &DatumBis = QString(), const QDate &Heute = QDate(), clsData *db = nullptr);
}

namespace modWochenarbeitszeiten {
bool FillWazListe(QObject *Target, bool ShowAll, bool Cleartarget, const QDate &Heute = QDate(),
                  clsData *db = nullptr);
}
