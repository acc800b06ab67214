#pragma once
// Rules of the holiday editor, without widgets: what the fields show for a holiday,
// the checks and the definition of a save ("dd.mm" or "O+n"/"O-n"), and the
// delete of a user's holiday, all through the holiday object (which stamps area 6).
// The current year comes in as an argument.

#include "AdminMeldung.h"
#include "Datenstand.h"

#include <QString>

class clsFeiertage;

namespace FeiertagService {

inline const QString Titel = QStringLiteral("Feiertage verwalten");
inline const QString MeldungName = QStringLiteral("Bitte geben Sie eine Bezeichnung für den Feiertag ein.");
inline const QString MeldungPlusMinus =
    QStringLiteral("Bitte wählen Sie Plus oder Minus für die Berechnung des Feiertages.");
inline const QString MeldungTage = QStringLiteral("Geben Sie einen gültigen Wert für die Anzahl der Tage ein.");
inline const QString MeldungDatum = QStringLiteral("Geben Sie ein gültiges Datum im Format DD.MM ein.");

constexpr int ArtNeu = 10;        // kind of a holiday being entered
constexpr int MaxTage = 999;      // FT_Def holds "O+" and three digits

// What the frame shows.
struct Felder {
    int art = ArtNeu;             // FT_Type, or ArtNeu
    int id = 0;
    QString name;
    bool fest = true;
    int plusMinus = 0;            // 0 Plus, 1 Minus, -1 none
    QString tage;
    QString datum;                // "dd.mm"
    bool aktiv = true;
    bool bearbeitbar() const { return art > 1; }
};

// A new holiday.
Felder Neu();
// A listed holiday for the given year; false when it is not found. With Stand
// the holiday is read as stored now (not from the cache) and Stand takes the row
// first, for the save and the delete to compare.
bool Lade(clsFeiertage &obj, int FeiertagID, int Jahr, Felder &F, Datenstand *Stand = nullptr);
// A fixed definition as "dd.mm" in the year; a day that year does not have
// (29.02) shows as stored, with two digits each.
QString FestText(const QString &Definition, int Jahr);

// The definition the fields give, or the refusing message.
AdminMeldung Definition(const Felder &F, int Jahr, QString *Def);

// Checks (for a user's or a new holiday) and saves; on success F.id holds the id.
// Stand is the holiday as the editor showed it and Name its name then: when
// another workstation changed or deleted it meanwhile, nothing is written and
// veraltet holds the refusal; the editor then shows the holidays as stored.
struct Ergebnis {
    bool gespeichert = false;
    AdminMeldung meldung;
    QString veraltet;
};
Ergebnis Speichere(clsFeiertage &obj, Felder &F, int Jahr, const Datenstand *Stand = nullptr,
                   const QString &Name = QString());

// Deletes a user's holiday (kind 2 or 3); built-in ones and unsaved new ones stay.
// With Stand refused like the save (a change made meanwhile stays, *Veraltet
// says so); a holiday already deleted elsewhere is reported the same way.
bool Loesche(clsFeiertage &obj, const Felder &F, const Datenstand *Stand = nullptr, QString *Veraltet = nullptr);

// "Der Feiertag „Kirmes“": the subject of the refusals.
QString Bezeichnung(const QString &Name);

} // namespace FeiertagService
