#pragma once
// The daily journal's rules without a window: the day view (shift header and the
// rows of attendances with their work bookings), the input checks and the saving
// of a journal entry with its correction record and the flex-time move, and the
// cancellation of a booking. The window frmTagesJournal shows and calls these.
//
// "Today" and change times come from the booking rules' clock (Buchungen::Heute,
// Buchungen::Jetzt). Messages for the user go through a handler; database errors
// are reported by clsData as the common error message.

#include "Buchungen.h"
#include "Datenstand.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace Tagesjournal {

// --- colours ---------------------------------------------------------------
inline QColor FarbeKommtGeht() { return QColor(0xE0, 0xE0, 0xE0); }
inline QColor FarbeHinweis() { return QColor(200, 100, 100); }
inline QColor FarbeAuftragKomplett() { return QColor(210, 255, 210); }
inline QColor FarbeStorniert() { return QColor(255, 220, 220); }

// --- grid columns --------------------------------------------------------------
enum Spalte {
    ColArt = 0,
    ColLfdNr,
    ColStatus,
    ColAktion,
    ColVon,
    ColBis,
    ColStunden,
    ColZusatzbemerkung,
    ColBemerkung,
    SpaltenAnzahl
};
// Header texts of the nine columns.
QStringList Spaltenkoepfe();
// Alignment of a column: 0 left, 1 centre, 2 right, -1 the grid's default.
int SpaltenAusrichtung(int Spalte);

// --- day view ----------------------------------------------------------------
struct Schichtkopf {
    QString Schicht, Von, Bis, Pausen, Ausfallzeiten;
};

// The fields of the journal that show a booking: its day as "dd.mm.yyyy" (the
// journal's date), its times as "HH:MM" ("" for none) and, of a work booking, its
// action and its two extra texts as stored.
struct Buchungsfelder {
    QString Datum, Von, Bis, Taetigkeit, Zusatz1, Zusatz2;
    bool operator==(const Buchungsfelder &) const = default;
};
// One of those fields, in the order the window shows them (the day above the entry).
enum class Feld { Keins = -1, Datum, Von, Bis, Taetigkeit, Zusatz1, Zusatz2 };

// The fields the user typed since the booking was loaded into the entry. They stay
// his until a save goes through or another booking is loaded: a refusal never turns
// one of them back into the stored value.
class Getippt {
public:
    bool hat(Feld f) const { return f != Feld::Keins && (m_bits & bit(f)); }
    void setze(Feld f) { if (f != Feld::Keins) m_bits |= bit(f); }
    bool leer() const { return m_bits == 0; }
    bool operator==(const Getippt &) const = default;

private:
    static unsigned bit(Feld f) { return 1u << unsigned(f); }
    unsigned m_bits = 0;
};

// A booking as the day view read it: its day, employee, times, action and extra
// fields and status. A save or a cancellation of the booking compares it, inside its
// write transaction, with the booking as stored, so that it never silently undoes
// what another workstation corrected meanwhile.
struct Buchungsstand {
    Datenstand Stand;   // empty: nothing to compare (a new entry), or the booking is gone
    QString Was;        // the booking as the refusal names it: "Die Schicht von 07:00 bis 12:00 Uhr"
    Buchungsfelder Felder;   // its values as the input frame shows them
    bool storniert = false;  // it is cancelled (Status 9)
};

struct Zeile {
    enum class Art { Kommt, Arbeit, Geht, Platzhalter };
    Art art = Art::Platzhalter;
    QString Text[SpaltenAnzahl];
    bool storniert = false;     // the booking has Status 9
    bool hinweis = false;       // ColBemerkung holds a note ("nicht gebucht", ...)
    Buchungsstand Geladen;      // the booking of the row (both rows of a shift); empty for the placeholder
    // Colours as the window applies them.
    QColor Hintergrund() const;          // invalid = the grid's default
    QColor Textfarbe(int spalte) const;  // invalid = the grid's default
    bool Durchgestrichen(int spalte) const { return storniert && spalte != ColBemerkung; }
};

// Shift header of the day (day model, pause windows, absences). False after a
// database error (reported).
bool LadeSchichtkopf(int MitarbeiterID, const QDate &Datum, Schichtkopf &Kopf);
// The rows of the day: per attendance its "kommt" row, the work bookings that
// fall into it and its "geht" row; work bookings after the last closed attendance
// follow it, and a day without attendance shows the placeholder row followed by
// its work bookings. False after a database error (reported).
bool LadeZeilen(int MitarbeiterID, const QDate &Datum, QVector<Zeile> &Zeilen);
// The day as its rows show it: equal texts for the same rows with the same values.
// The window keeps it of the day it shows, so that a save can tell whether the
// stored day has changed since.
QString Tagesstand(const QVector<Zeile> &Zeilen);
// A booking as stored now, as the day view would read it; `b.Stand` stays empty
// when it is gone. False after a database error (reported).
bool LadeBuchungsstand(bool Anwesenheit, int LfdNr, Buchungsstand &b);
// The booking a grid row loads into the entry, shown on the journal's day `Tag`:
// the times the grid showed (`ImRaster`, the day view's read of the row; a shift's
// "kommt" and "geht" rows alike) and a work booking's action and extra fields as
// stored now. When the booking as stored differs from that, the entry compares
// with the grid's booking, so that its save or cancellation is refused instead of
// writing the older values back unnoticed. False when it cannot be loaded: no grid
// row, a database error (reported), or the booking is gone (then `b.Stand` is empty).
bool EintragAusRaster(bool Anwesenheit, int LfdNr, const QString &Tag, const Buchungsstand *ImRaster, Buchungsstand &b);

// Hours as the grid shows them ("#0.00", decimal comma).
QString StundenText(const QVariant &Stunden);

// --- time texts -------------------------------------------------------------
// A time text "H:MM" or "H:MM:SS" as a time (invalid when it is none).
QTime ZeitAusText(const QString &Text);
// The time text with ":" + Sekunden appended when it has no seconds yet.
QString AddSekunden(const QString &Zeit, const QString &Sekunden);

// --- saving an entry -----------------------------------------------------------
// What the input frame holds when "Speichern" is pressed.
struct Eingabe {
    int MitarbeiterID = 0;           // 0 = no employee selected
    QString DatumText;               // the date picker's text
    int Key = 0;                     // LfdNr of the loaded booking, 0 = new entry
    bool AktionGewaehlt = false;
    int AktionNr = 0;                // -1 attendance, Nr of a work action, -2 other action text
    QString AktionText;
    QString ZeitVon, ZeitBis;
    QString Bemerkung;               // reason of the correction
    QString Zusatz1, Zusatz2;
    bool ZusatzSichtbar = false;     // the extra-field panel
    bool Zusatz1Sichtbar = false, Zusatz2Sichtbar = false;
    QString Zusatz1Caption, Zusatz2Caption;
    int Zusatz2Pflicht = 0;
    QString BenutzerName;            // AktuellerBenutzerName
    int BenutzerID = 0;              // AktuellerBenutzerID
    QString Tagesstand;              // the day as the window shows it (Tagesstand), "" when not known
    // The loaded booking (Key > 0) as the input frame showed it when it was filled:
    // what the save compares with the booking as stored. After Ergebnis::Veto the
    // booking as that save wrote it.
    Buchungsstand Geladen;
    // The fields the user typed since the booking was loaded (kept by the window
    // across refusals).
    Getippt Eigene;
    // Set by a save refused because another workstation changed the loaded booking
    // (Ergebnis::Geaendert): the entry's fields (the day in DatumText too) then hold
    // what the user typed since the load and the stored value in every other field,
    // Eigene those typed fields, Geladen is the booking as stored now, and
    // ErsteAenderung the first field the user typed.
    Feld ErsteAenderung = Feld::Keins;

    // The entry's booking fields: of a shift its day and times only.
    Buchungsfelder Felder() const
    {
        if (AktionNr == -1)
            return {DatumText, ZeitVon, ZeitBis, {}, {}, {}};
        return {DatumText, ZeitVon, ZeitBis, AktionText, Zusatz1, Zusatz2};
    }
};

// After a refusal because another workstation changed the booking meanwhile: the
// entry keeps, field by field, each value the user typed since the booking was
// loaded into it: the fields in `eigene`, and those that differ from what the entry
// was last filled with (`geladen`), also where the other workstation changed the
// same field. Every other field takes the stored value (`gespeichert`). `eigene`
// receives every field the user typed. A time counts as changed when it is another
// time ("8:30" is "08:30"), a day when it is another day. `erste` receives the first
// field the user typed, Feld::Keins when he typed none.
Buchungsfelder Zusammenfuehren(const Buchungsfelder &geladen, const Buchungsfelder &eingabe,
                               const Buchungsfelder &gespeichert, Getippt &eigene, Feld *erste = nullptr);

enum class Ergebnis {
    Abgelehnt,     // a check refused it (message shown) or the dealer system vetoed before writing
    Gespeichert,   // written, account moved (when the day's values could be computed)
    Veto,          // written, then the after-save hook of a work booking stopped the rest;
                   // the entry's Key and Geladen are the booking as written, Eigene is
                   // empty (the save went through), so a second save corrects it
    Fehler,        // a database error (reported); nothing of the failing step stays
    Veraltet,      // the loaded booking was cancelled or is gone meanwhile (another
                   // workstation): refused with its message, nothing written
    Geaendert,     // the loaded booking was changed meanwhile (another workstation):
                   // refused with its message, nothing written; the entry keeps what
                   // the user changed and shows the stored booking elsewhere, so that
                   // a second save writes only his changes on top of the stored booking
    TagGeaendert   // a check of the day (open or overlapping shift, overlapping work,
                   // work outside the shifts) refused it with its message, and the
                   // stored day is no longer the one the window shows: another
                   // workstation booked, changed or cancelled meanwhile. Nothing written.
};

// A work action as the journal's list holds it.
struct Aktion {
    int Nr = 0;
    QString Bezeichnung;
    int Produktiv = 0;
    int Pausenzeit = 0;
    QString Zusatz1, Zusatz2;
    QVariant Zusatz2Pflichtfeld;
};
// The work actions (Typ 2) in Nr order. False after a database error.
bool LadeAktionen(QVector<Aktion> &Aktionen);
// The ready-made correction reasons (Bem not Null, in table order).
bool LadeKorrekturgruende(QStringList &Gruende);

class Speichern {
public:
    using Meldung = std::function<void(const QString &text)>;
    // Messages of the checks and refusals (an exclamation box in the window).
    void SetMeldung(Meldung m) { m_meldung = std::move(m); }
    void SetAktionen(const QVector<Aktion> &a) { m_aktionen = a; }

    // The input checks in their order; the first message that holds, "" when all pass.
    // (Whether a loaded booking is still open is checked before them, against the
    // database, by Ausfuehren.)
    QString Pruefen(const Eingabe &e) const;
    // The whole save. For a new entry Key is set to the new booking's key once the
    // booking is committed (also before a veto, which comes after that commit); a save
    // that fails and rolls back leaves the entry as it was typed, Key 0 included.
    Ergebnis Ausfuehren(Eingabe &e);

private:
    // The two writes; their checks run inside the write transaction.
    Ergebnis anwesenheit(Eingabe &e, const QDate &tag, const QDateTime &jetzt);
    Ergebnis arbeit(Eingabe &e, const QDate &tag, const QDateTime &jetzt);
    const Aktion *aktion(int nr) const;
    void melde(const QString &t) const;
    // The result of a refusal by a check of the day (message raised).
    Ergebnis abgelehnt(const Eingabe &e, const QDate &tag) const;

    Meldung m_meldung;
    QVector<Aktion> m_aktionen;
};

// --- cancelling a booking ------------------------------------------------------
class Storno {
public:
    using Meldung = std::function<void(const QString &text)>;
    // Asks for the reason; returns false when aborted.
    using Begruendung = std::function<bool(QString &grund)>;
    void SetMeldung(Meldung m) { m_meldung = std::move(m); }
    void SetBegruendung(Begruendung b) { m_begruendung = std::move(b); }
    void SetAktionen(const QVector<Aktion> &a) { m_aktionen = a; }
    // The booking as the window showed it; compared inside the write transaction.
    void SetGeladen(const Buchungsstand &g) { m_geladen = g; }
    // After a refusal because another workstation changed the booking: the day it is
    // stored on now ("dd.mm.yyyy"), when that is another day than the journal's day
    // passed to Ausfuehren (the window then moves there).
    QString GespeicherterTag() const { return m_gespeicherterTag; }

    // Veraltet: the booking was cancelled already, is gone or was changed, or work was
    // booked inside the shift (message shown), as another workstation may have done
    // meanwhile; nothing written.
    enum class Ergebnis { Nichts, Abgelehnt, Abgebrochen, Storniert, Fehler, Veraltet };
    // Kind: -1 attendance, Nr >= 1 work booking, -2 other action, 0 none chosen.
    Ergebnis Ausfuehren(int Key, int Art, int MitarbeiterID, const QString &DatumText,
                        const QString &BenutzerName, int BenutzerID);

private:
    Ergebnis anwesenheit(int key, int ma, const QDate &tag, const QString &benutzer, int benutzerID);
    Ergebnis arbeit(int key, int ma, const QDate &tag, const QString &benutzer, int benutzerID);
    void melde(const QString &t) const;
    // The refusal when the booking is cancelled already or gone (message raised), or
    // none when it can be cancelled.
    std::optional<Ergebnis> nichtStornierbar(const QString &tabelle, int key) const;
    // Inside the write transaction: the refusal when the booking is no longer stored
    // as the window showed it (message raised), or none.
    // `journaltag`: the day the journal shows.
    std::optional<Ergebnis> geaendert(bool anwesenheit, int key, const QDate &journaltag);
    Meldung m_meldung;
    Begruendung m_begruendung;
    QVector<Aktion> m_aktionen;
    Buchungsstand m_geladen;
    QString m_gespeicherterTag;
};

// Longest texts the columns hold.
constexpr int MaxBemerkung = 250;
constexpr int MaxZusatz = Buchungen::MaxZusatz;

} // namespace Tagesjournal
