#pragma once
// What one burst of keys at the terminal means: digits and function keys choose an
// action, a "P" badge logs in, an "A" barcode chooses (or cancels) an action, a
// barcode of 6 or 14 characters is an order number. A pure function of the burst and
// the terminal's state; the window runs what it returns.

#include <QString>
#include <QtGlobal>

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

// How long after its first key a burst lasts: a scanner delivers a whole code
// within it, a hand on the keyboard never does.
constexpr qint64 StossMs = 100;

// The keys typed into an extra field (the order number, the second field). They
// stay ordinary typing there, but the burst is parsed as the hidden input box's
// would be: a badge that a scanner typed into the field and ended with its Enter
// logs its holder in, and the field goes back to the text it held before the
// burst. A burst is what arrives within StossMs after its first key. Times are
// milliseconds of any steady clock, passed in by the caller.
class Feldstoss {
public:
    // A printable character at ms; FeldText: the field's text before the character.
    void Zeichen(const QString &zeichen, qint64 ms, const QString &FeldText);
    // Any other key that changes the field (erasing, moving, pasting): no scan.
    void Abbrechen();
    // Enter at ms ends the burst. A badge gives Art::Ausweis with the badge in Text
    // (the field then takes TextVorher() again and keeps the Enter from its own
    // use); anything else gives Art::Nichts, and the Enter is the field's.
    Befehl Enter(qint64 ms, bool Key1to9Allowed);
    // The field's text before the first key of the current burst.
    const QString &TextVorher() const { return m_vorher; }

private:
    bool m_laeuft = false;
    qint64 m_beginn = 0;
    QString m_zeichen;
    QString m_vorher;
};

} // namespace Eingabe
