#pragma once
// Fills a drop-down list with the weeks of a year (modDienstplan::KWListe).

class QComboBox;

namespace modDienstplan {

// Replaces the items with the year's weeks (item data = week number) and selects
// the item of KW when the list holds one; otherwise no item is selected.
void FillKWListe(int Jahr, QComboBox *Liste, int KW);

} // namespace modDienstplan
