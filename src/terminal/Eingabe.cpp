#include "Eingabe.h"

namespace Eingabe {

namespace {
int ziffer1bis9(QChar c)
{
    return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) ? c.digitValue() : 0;
}
} // namespace

Befehl Parse(QString Buffer, bool MitarbeiterAngemeldet, bool Key1to9Allowed)
{
    using A = Befehl::Art;
    Befehl b;
    Buffer.remove(QChar(13));
    if (Buffer.isEmpty())
        return b;

    // Rule 1: a single key.
    if (Buffer.size() == 1 && Key1to9Allowed) {
        b.GewAktionLeeren = true;
        if (MitarbeiterAngemeldet && ziffer1bis9(Buffer.at(0))) {
            b.art = A::Knopf;
            b.Knopf = ziffer1bis9(Buffer.at(0));
        }
        return b;
    }
    // Rule 2: a function key "F1" to "F9".
    if (Buffer.size() == 2 && Buffer.at(0) == QLatin1Char('F')) {
        b.GewAktionLeeren = true;
        if (MitarbeiterAngemeldet && ziffer1bis9(Buffer.at(1))) {
            b.art = A::Knopf;
            b.Knopf = ziffer1bis9(Buffer.at(1));
        }
        return b;
    }
    // Rule 3: an employee badge.
    if (Buffer.at(0) == QLatin1Char('P')) {
        b.GewAktionLeeren = true;
        b.art = A::Ausweis;
        b.Text = Buffer;
        return b;
    }
    // Rule 4: an action barcode "A" + two characters that form a number.
    if (Buffer.size() == 3 && Buffer.at(0) == QLatin1Char('A')) {
        bool zahl = false;
        Buffer.mid(1).toInt(&zahl);
        if (zahl) {
            b.GewAktionLeeren = true;
            if (!MitarbeiterAngemeldet) {
                b.art = A::BitteAnmelden;
            } else if (ziffer1bis9(Buffer.at(1))) {
                b.art = A::AktionBarcode;
                b.Knopf = ziffer1bis9(Buffer.at(1));
            } else if (Buffer.at(1) == QLatin1Char('0')) {
                b.art = A::Storno;
            }
            return b;
        }
    }
    // Rule 5: an order barcode of 6 or 14 characters.
    if (Buffer.size() == 6 || Buffer.size() == 14) {
        if (!MitarbeiterAngemeldet) {
            b.art = A::BitteAnmelden;
            return b;
        }
        b.GewAktionLeeren = true;
        b.art = A::Auftrag;
        if (Buffer.size() == 6) {
            b.Auftragsnr = Buffer;
        } else {
            b.Praefix = Buffer.left(3);
            b.Auftragsnr = Buffer.mid(3, 6);
        }
        return b;
    }
    return b;
}

void Feldstoss::Zeichen(const QString &zeichen, qint64 ms, const QString &FeldText)
{
    if (!m_laeuft || ms - m_beginn > StossMs) {
        m_laeuft = true;
        m_beginn = ms;
        m_zeichen.clear();
        m_vorher = FeldText;
    }
    m_zeichen += zeichen;
}

void Feldstoss::Abbrechen()
{
    m_laeuft = false;
    m_zeichen.clear();
}

Befehl Feldstoss::Enter(qint64 ms, bool Key1to9Allowed)
{
    Befehl b;
    if (m_laeuft && ms - m_beginn <= StossMs) {
        // Only somebody's badge: order numbers and everything else typed into the
        // field stay its text. Who is logged in does not change what a badge is.
        b = Parse(m_zeichen + QChar(13), true, Key1to9Allowed);
        if (b.art != Befehl::Art::Ausweis)
            b = Befehl{};
    }
    Abbrechen();
    return b;
}

} // namespace Eingabe
