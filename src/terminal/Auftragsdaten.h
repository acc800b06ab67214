#pragma once
// Order data shared with the scheduling application: the order's work-unit demand,
// its target hours in QD_AuftragsInfo, the order-status write-back into the
// scheduling application's jobs, and the work-unit factor. Called by the terminal's
// and the journal's save after order work was written, and by the order windows.

#include "MitarbeiterCurrency.h"

#include <QString>

namespace modAllgemein {

// Work units the scheduling application plans for the order: the first job of each
// appointment of the order in DMSKX_Auftraege (first as stored, see ReihenfolgeArbeiten), else the jobs by Arbeiten.Auftragsnr,
// else by Arbeiten.Auftragsnummer. Missing tables or columns count as no rows.
Currency GetAuftragAWBedarf(const QString &Auftragsnr);

// What orders the scheduling application's jobs (Arbeiten) as it stored them, for an
// "order by": rowid on the file database; on SQL Server the table's identity column,
// or "" when it has none (the server's own order of the rows).
QString ReihenfolgeArbeiten();

// Refreshes QD_AuftragsInfo.Soll from the demand divided by AWFaktor (a new row gets
// Garantie 0, an existing row keeps it) and, when SETRQStatus is switched on in
// settings.ini, writes the status text of the action into the order's jobs. Reports
// its own errors; never stops the caller.
void UpdateAuftragsInfo(const QString &Taetigkeit, const QString &Auftragsnr);

// True when the scheduling application's tables Version and Settings both exist.
bool CheckSettingsTabellen();

// AWFaktor and AWFaktorFormat from the scheduling application's Settings; true when
// exactly two rows matched. An out value is set only when its row was found.
bool GetAWFaktor(Currency &AWFaktor, QString &AWFaktorFormat);

// A decimal number written with a comma or a point ("12,5" and "12.5" are 12.5);
// ok false for a text that is no number.
double LiesDezimalzahl(const QString &text, bool *ok);

// Whether the order-status write-back is switched on (SETRQStatus) and the status
// text for an action ("" for an action without one).
bool StatusRueckschreibungEin();
QString StatusTextFuer(const QString &Taetigkeit);

} // namespace modAllgemein
