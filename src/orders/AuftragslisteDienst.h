#pragma once
// The order list's rules without a window: which orders had order work booked in
// a date range (optionally only those without target hours), how a typed target
// is read, and the save of the changed rows into QD_AuftragsInfo.

#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Auftragsliste {

// An order as the list shows it: its number without surrounding blanks, however
// the bookings stored it, and the target and guarantee the order information shows
// for it (AuftragsInfo::ZielAbfrage, ZielZeile), which is also where a save writes.
struct Auftrag {
    QString auftragsnr;
    QVariant soll;        // null: no target
    bool garantie = false;
    Datenstand stand;     // the order's target rows as listed, compared at its save
};

// An order's target rows as stored now (all spellings of its number in
// QD_AuftragsInfo; none before the first save).
Datenstand StandAuftrag(const QString &auftragsnr);
// One order's target and guarantee as stored now, with the stand of the same
// read. False after the common error message.
bool LadeAuftrag(const QString &auftragsnr, Auftrag &a);

// First day of the default range: today less one calendar month (31 March gives
// the last day of February).
QDate StandardVon(const QDate &heute);

// The distinct orders with valid order work ("Auftragsarbeit", Status 0) booked
// from von to bis inclusive, each with its target and guarantee, ordered by the
// order number; with nurOhneSoll only those without a target (no row or an empty
// Soll). An order booked under several spellings of its number (blanks around it,
// letter case) is one order. Empty order numbers are left out. False after the
// common error message.
bool LadeAuftraege(const QDate &von, const QDate &bis, bool nurOhneSoll, QVector<Auftrag> &liste);

// How a typed target reads: empty (blanks only) clears the target; digits with
// at most one "," or "." as the decimal separator are a number; anything else is
// refused.
enum class SollEingabe { Leer, Zahl, Ungueltig };
SollEingabe LeseSoll(const QString &text, Currency &wert);

// The text of a target as the list shows it ("#0.00"); "" for no target.
QString SollText(const QVariant &soll);

struct Aenderung {
    QString auftragsnr;
    QString sollText;     // as typed or shown
    bool garantie = false;
    // The order's target row as the list showed it; after the save, as written.
    Datenstand *stand = nullptr;
};

struct SpeicherErgebnis {
    bool gespeichert = false;
    int ungueltig = -1;   // index of the change whose target was refused
    QString warnung;      // the warning for that target
    QVector<int> veraltet;   // indexes of the changes whose orders changed meanwhile
    QString meldung;         // the refusal for them
};

QString WarnungSoll(const QString &auftragsnr);

// Writes the changes in one transaction: every target is read first; one that is
// neither empty nor a number refuses the whole save with its warning. False (after
// the common error message) when the write fails; then nothing is written. When
// another workstation changed the target row of a changed order after the list
// showed it (its stand), nothing is written either: veraltet names those changes
// and meldung says so, so that the list shows them as stored.
SpeicherErgebnis Speichere(const QVector<Aenderung> &aenderungen);

} // namespace Auftragsliste
