#pragma once
// What one burst of keys at the terminal means: digits and function keys choose an
// action, a "P" badge logs in, an "A" barcode chooses (or cancels) an action, a
// barcode of 6 or 14 characters is an order number. A pure function of the burst and
// the terminal's state; the window runs what it returns.

#include <QString>

namespace Eingabe {

struct Befehl {
    enum class Art {
        Nichts,         // ignored
        Knopf,          // press button Knopf (digit or function key)
        Ausweis,        // log out, put Text into the password field and log in
        AktionBarcode,  // press button Knopf with the save straight after the choice
        Storno,         // cancel mode for an "Auftrag komplett"
        Auftrag,        // order barcode: Praefix and Auftragsnr
        BitteAnmelden   // "Bitte melden Sie sich zuerst an."
    };
    Art art = Art::Nichts;
    int Knopf = 0;
    QString Text;
    QString Praefix;
    QString Auftragsnr;
    bool GewAktionLeeren = false;   // empty the hidden input box
};

// Buffer: the burst as typed; carriage returns are removed here.
Befehl Parse(QString Buffer, bool MitarbeiterAngemeldet, bool Key1to9Allowed);

} // namespace Eingabe
