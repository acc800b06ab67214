#pragma once
// The barcode sheets without widgets: which codes go where. From the actions (in
// Nr order, each at the place of its terminal button) or from the employees
// employed on a given day (in name order, filling the places one after the other),
// the items with their position k, code text and caption, and the employees
// whose password cannot be printed as a badge.
//
// Places: column ((k-1) mod 3) * 2 + 2 (B, D, F), band start row ((k-1) div 3) * 3 + 3;
// the caption in the row below. Rows and columns count from 1 here (A1 = 1, 1).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class clsData;

namespace Barcodes {

inline const QString TitelAktionen = QStringLiteral("Aktionen für die Quandro");
inline const QString TitelMitarbeiter = QStringLiteral("Mitarbeiterliste");
inline const QString BarcodeSchrift = QStringLiteral("Code-39-hoch©by Logitogo 2008");
inline const QString MeldungOhneBarcode = QStringLiteral(
    "Für folgende Mitarbeiter wurde kein Barcode erstellt, da ihr Kennwort zu lang ist oder Zeichen enthält, die ein "
    "Barcode nicht darstellen kann:");
constexpr int MaxKennwortLaenge = 10;

struct Eintrag {
    int k = 0;
    QString code;          // with "*" at both ends: "*A33*", "*PABC*"
    QString beschriftung;
    int zeile() const { return ((k - 1) / 3) * 3 + 3; }
    int spalte() const { return ((k - 1) % 3) * 2 + 2; }
};

struct Blatt {
    QString titel;
    QList<Eintrag> eintraege;
    QStringList ohneBarcode;   // "Nachname, Vorname" of employees left out
};

// The action sheet: every named action whose DisplayNumber is 1-9.
bool AktionenBlatt(clsData &db, Blatt &B);
// The badge sheet of the employees employed on Heute who have a password. A badge
// is "P" and the password in capitals, as the terminal compares it; a password
// that is longer than ten characters or has a character Code 39 lacks gets no
// badge and is named in ohneBarcode. Passwords never appear in a message.
bool MitarbeiterBlatt(clsData &db, const QDate &Heute, Blatt &B);

// The badge text of a password ("P" + capitals), and whether it can be printed.
QString Badge(const QString &Kennwort);
bool BadgeDruckbar(const QString &Kennwort);

// The message naming the employees without a badge ("" for none).
QString OhneBarcodeMeldung(const QStringList &Namen);

} // namespace Barcodes
