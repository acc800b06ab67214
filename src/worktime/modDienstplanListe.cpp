/*
 * Refills a combo box from KWListe(Jahr), storing each entry's week number as item data, and
 * selects the entry whose number equals KW.
 */
#include "modDienstplanListe.h"

#include "modDienstplan.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace modDienstplan {

void FillKWListe(int Jahr, QComboBox *Liste, int KW)
{
    if (!Liste)
        return;
    Liste->clear();
    // Stays -1 when no entry matches, so setCurrentIndex(-1) leaves the box with no selection.
    int auswahl = -1;
    for (const KWEintrag &e : KWListe(Jahr)) {
        Liste->addItem(e.text, e.kw);
        if (e.kw == KW)
            auswahl = Liste->count() - 1;
    }
    Liste->setCurrentIndex(auswahl);
}

} // namespace modDienstplan
