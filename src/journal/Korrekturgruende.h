#pragma once
// The ready-made correction reasons (table KorrekturBemerkungen) as the remarks
// window keeps them: the list, saving a new or changed text, deleting. No window
// here; messages come back as texts.
//
// A remark the window shows is compared, inside the save's or delete's write
// transaction, with the remark as stored (its Datenstand): another workstation's
// change or delete made meanwhile is never overwritten or hidden.

#include "Datenstand.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace Korrekturgruende {

// Longest text the column holds.
constexpr int MaxLaenge = 80;

// The remarks whose text is not Null, in the order the table returns them:
// (BemID, Bem). False after a database error (reported).
bool Laden(QVector<QPair<int, QString>> &Liste);

// The remark as stored now: its stand (taken first) and its text; Vorhanden is
// false when there is no row (or its text is Null). False after a database error
// (reported).
bool Lese(int BemID, QString &Text, bool &Vorhanden, Datenstand &Stand);

// "Der Korrekturgrund „Falscher Auftrag gebucht“": the subject of the refusals.
QString Bezeichnung(const QString &Text);

enum class Ergebnis {
    Gespeichert,   // written (a new remark got its key in BemID)
    Fehlt,         // the edited remark is gone; nothing written, Meldung says so
    Veraltet,      // another workstation changed the remark meanwhile; nothing written, Meldung says so
    Abgelehnt,     // the text was refused; Meldung holds why
    Fehler         // a database error (reported)
};
// BemID 0 adds a remark under the largest key plus one (read and used in one
// transaction) and sets BemID; another BemID changes that remark. The text is
// stored as typed. Stand is the remark as the window showed it (Angezeigt its text
// then), compared inside the write transaction.
Ergebnis Speichern(int &BemID, const QString &Text, QString *Meldung = nullptr, const Datenstand *Stand = nullptr,
                   const QString &Angezeigt = QString());

// Deletes the remark; false after a database error (reported). With Stand, a
// remark changed or deleted at another workstation meanwhile is not deleted:
// false with the refusal in *Meldung.
bool Loeschen(int BemID, const Datenstand *Stand = nullptr, const QString &Angezeigt = QString(),
              QString *Meldung = nullptr);

} // namespace Korrekturgruende
