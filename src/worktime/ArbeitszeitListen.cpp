/*
 * Wraps ListFill::Fill for day models and week models. When no database is passed, each fill falls
 * back to the global ObjData, and when no valid date is passed it falls back to
 * Arbeitszeit::Heute. It hands the entry building to TazEintraege or WazEintraege, and only after
 * a successful fill does it set the selection through Auswahl. Without any database it returns
 * false and leaves the target untouched. A list box gets no selection change at all.
 */
#include "ArbeitszeitListen.h"

#include "Arbeitszeit.h"
#include "ListFill.h"
#include "Objects.h"
#include "Tagesarbeitszeiten.h"
#include "Wochenarbeitszeiten.h"
#include "modListViewEx.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

// Selection after a fill, as the controls of the program leave it.
void Auswahl(QObject *Target)
{
    // A read-only combo box with entries starts on the first entry, and an editable one ends with
    // no current item, so its text is empty. An empty read-only box is left as it is.
    if (auto *box = qobject_cast<QComboBox *>(Target)) {
        if (!box->isEditable() && box->count() > 0)
            box->setCurrentIndex(0);
        else if (box->isEditable())
            box->setCurrentIndex(-1);
    } else if (auto *lv = qobject_cast<QTreeWidget *>(Target)) {
        // The columns are sized to the wider of header and contents. Then both the selection and
        // the current item are cleared, so no row starts highlighted.
        modListViewEx::AutoSizeSpalten(lv, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
        lv->clearSelection();
        lv->setCurrentItem(nullptr);
    }
}

} // namespace

namespace modTagesarbeitszeiten {

bool FillTazListe(QObject *Target, bool ShowAll, bool Cleartarget, const QString &DatumVon, const QString &DatumBis,
                  const QDate &Heute, clsData *db)
{
    clsData *d = db ? db : ObjData;
    if (!d)
        return false;
    // An invalid Heute, which is the default, means the date Arbeitszeit::Heute gives, so a test
    // that moves that date also moves which models the list treats as current.
    const QDate heute = Heute.isValid() ? Heute : Arbeitszeit::Heute();
    const bool ok = ListFill::Fill(Target, nullptr, Cleartarget, [&](ListKind Kind, ListEntries &Eintraege) {
        return TazEintraege(*d, Kind, ShowAll, DatumVon, DatumBis, heute, Eintraege);
    });
    if (ok)
        Auswahl(Target);
    return ok;
}

} // namespace modTagesarbeitszeiten

namespace modWochenarbeitszeiten {

bool FillWazListe(QObject *Target, bool ShowAll, bool Cleartarget, const QDate &Heute, clsData *db)
{
    clsData *d = db ? db : ObjData;
    if (!d)
        return false;
    const QDate heute = Heute.isValid() ? Heute : Arbeitszeit::Heute();
    const bool ok = ListFill::Fill(Target, nullptr, Cleartarget, [&](ListKind Kind, ListEntries &Eintraege) {
        return WazEintraege(*d, Kind, ShowAll, heute, Eintraege);
    });
    if (ok)
        Auswahl(Target);
    return ok;
}

} // namespace modWochenarbeitszeiten
