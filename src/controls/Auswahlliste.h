#pragma once
// The opened list of a drop-down list shows each entry whole: it is at least as
// wide as its longest entry (as the list draws it), as far as the screen allows,
// and follows the entries as they change. The closed box keeps its own width.

class QComboBox;

namespace Auswahlliste {

void GanzZeigen(QComboBox *liste);

// The width the opened list needs for its longest entry, in pixels, limited to
// the width of the screen the box stands on.
int NoetigeBreite(const QComboBox *liste);

} // namespace Auswahlliste
