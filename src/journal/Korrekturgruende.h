#pragma once
// The ready-made correction reasons (table KorrekturBemerkungen) as the remarks
// window keeps them: the list, saving a new or changed text, deleting. No window
// here; messages come back as texts.

#include <QPair>
#include <QString>
#include <QVector>

namespace Korrekturgruende {

// Longest text the column holds.
constexpr int MaxLaenge = 80;

// The remarks whose text is not Null, in the order the table returns them:
// (BemID, Bem). False after a database error (reported).
bool Laden(QVector<QPair<int, QString>> &Liste);

enum class Ergebnis {
    Gespeichert,   // written (a new remark got its key in BemID)
    Fehlt,         // the edited remark is gone; nothing written, no message
    Abgelehnt,     // the text was refused; Meldung holds why
    Fehler         // a database error (reported)
};
// BemID 0 adds a remark under the largest key plus one (read and used in one
// transaction) and sets BemID; another BemID changes that remark. The text is
// stored as typed.
Ergebnis Speichern(int &BemID, const QString &Text, QString *Meldung = nullptr);

// Deletes the remark; false after a database error (reported).
bool Loeschen(int BemID);

} // namespace Korrekturgruende
