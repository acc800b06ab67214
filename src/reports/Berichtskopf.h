#pragma once
// The upper part of the page header shared by the evaluation reports (punch times,
// absence list, flex-time log): the target cleared when it is a section picture,
// the title in Arial 18 centred at y 700 between the margins, then in Arial 10 the
// line "Mitarbeiter: " with the parameter Mitarbeiter (and, where the report shows
// it, "Autohaus: " with the workstation's Firmenname) and the line "von Datum: " /
// "bis Datum: " with the parameters DatumVon and DatumBis; labels regular, values
// bold. The report continues with its column heads.

#include "Zeichnen.h"

namespace Berichtskopf {

// Arial of that size, regular, not struck through, solid lines; the row height
// (the height of "Wj", rounded).
int Schrift(Zeichenziel &T, double groesse);

// Clears a section picture, then draws the title in Arial 18 at y 700, centred
// between x 1000 and the width minus 1000; the title's row height.
int Titel(Zeichenziel &T, const QString &titel);

struct Stand {
    int y = 0;   // top of the date line
    int h = 0;   // the header's row height (Arial 10 bold "Wj")
};

struct Angaben {
    QString titel, mitarbeiter, datumVon, datumBis;
    bool mitFirma = false;
};
// Draws title, employee line and date line; bold is off afterwards.
Stand MitarbeiterUndZeitraum(Zeichenziel &T, const Angaben &a);

// The workstation's company name (settings.ini, Allgemein/Firmenname; "" when missing).
QString Firmenname();

} // namespace Berichtskopf
