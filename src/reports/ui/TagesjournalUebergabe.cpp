/*
 * Fills a fresh daily-journal window in the order the preview needs: header parameters first, then
 * both recordsets, then the first page.
 */
#include "TagesjournalUebergabe.h"

#include "Berichtsfenster.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"

namespace TagesjournalUebergabe {

frmDruckvorschau *Drucken(int mitarbeiterID, const QDate &datum, const TagesjournalDruck::Kopf &kopf)
{
    if (mitarbeiterID < 1 || !datum.isValid())
        return nullptr;
    frmDruckvorschau *w = Berichtsfenster::NeuOeffnen(QStringLiteral("frmPrintTagesjournal"));
    if (!w)
        return nullptr;
    // A parameter error stops the hand-over after the message; the window is returned without
    // recordsets and is not previewed.
    try {
        for (const auto &p : TagesjournalDruck::Parameter(datum, kopf))
            w->AddParameter(p.first, p.second);
    } catch (const BerichtFehler &e) {
        modAllgemein::ShowFehler(e.Nummer, e.Text);
        return w;
    }
    auto anwesenheiten = std::make_shared<Recordset>();
    auto arbeiten = std::make_shared<Recordset>();
    // On a failed read the window keeps only its parameters and nothing is shown.
    if (!TagesjournalDruck::LeseBuchungen(mitarbeiterID, datum, *anwesenheiten, *arbeiten))
        return w;
    w->SetRecordsetAnwesenheit(anwesenheiten);
    w->SetRecordset(arbeiten);
    w->Preview();
    return w;
}

} // namespace TagesjournalUebergabe
