#pragma once
// The two views of the absence window as plain data, without widgets: the month
// view of a team (two or three months, one row per employee with the vacation
// figures of the year, one column per day) and the year view of one employee
// (12 months by 31 days, with the vacation figures beside it). The window copies
// a model into its grid; the mouse rules (AusfallMaus.h) read the grid's texts
// back.
//
// Texts that a day cell keeps:
// - absence row text: the eleven fields of one absence joined by "<|>"
//   (LfdNr, MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, Tage, Stunden,
//   Grund, IsUrlaub, AsID); Null is "", dates dd.mm.yyyy, times HH:MM:SS,
//   numbers as plain decimal text;
// - absence cell text: "" for a free day; one absence: short code, CR LF, CR LF,
//   row text; more: "*", CR LF, then one CR LF and row text per absence.
// Colours are &HBBGGRR values (255 red, &HFF0000 blue).

#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class clsData;
class clsFeiertage;
class clsAusfallgruende;

namespace Ausfallansicht {

inline const QString CrLf = QStringLiteral("\r\n");
inline const QString Trenner = QStringLiteral("<|>");

constexpr int Rot = 255;
constexpr int Blau = 0xFF0000;
constexpr int Weiss = 0xFFFFFF;
constexpr int Grau = 0xDDDDDD;        // white less &H222222, channel by channel
constexpr int Hellgrau = 0xF0F0F0;    // weekend and holiday cells of the year view
constexpr int Schwarz = 0;

// --- fixed German tables (the regional settings the program has always shown) ---
// Weekday abbreviation "Mo" .. "So" (1 = Monday).
QString WochentagKurz(int Wochentag);
// Month abbreviation "Jan", "Feb", "Mrz", ... and full name "Januar", ...
QString MonatKurz(int Monat);
QString MonatName(int Monat);
// "Fr. 05.03.2010": weekday abbreviation, a point, a blank, dd.mm.yyyy.
QString DatumMitWochentag(const QDate &Datum);

// A year both databases' date columns hold.
constexpr bool JahrGueltig(int Jahr) { return Jahr >= 1753 && Jahr <= 9999; }
// The year typed into a year field: a number rounded to a whole one inside
// 1753-9999; nullopt for anything else.
std::optional<int> JahrAusText(const QString &Text);

// --- absence row text and cell text ---
struct AusfallSatz {
    QVariant LfdNr, MitarbeiterID, DatumVon, ZeitVon, DatumBis, ZeitBis, Tage, Stunden, Grund, IsUrlaub, AsID;
};
QString ZeilenText(const AusfallSatz &a);
// Adds one absence to a cell text; true when the cell then holds two or more.
bool ZelleHinzufuegen(QString &Zelle, const QString &KurzBez, const QString &ZeilenText);
// True when a cell holds an absence (a CR LF).
inline bool HatAusfall(const QString &Zelle) { return Zelle.contains(CrLf); }
// The absence row texts of a cell (lines 3 onward).
QStringList Zeilen(const QString &Zelle);

// --- month view ---
// First and last day of the window of month m (1-12) of year Y.
struct Fenster {
    QDate S, E;
};
Fenster MonatsFenster(int Monat, int Jahr);

struct MonatsSpalte {
    QDate Datum;
    QString Kopf0, Kopf1, Kopf2;    // "Mo", "05", "Mrz\r\n3"
    int Markierung = Schwarz;       // &HFF0000 holiday, 255 weekend, 0 otherwise
};

struct Tageszelle {
    QString Text;
    int Hintergrund = Weiss;
    bool Ausfall = false;           // text colour 0, bold, centred
};

struct MonatsZeile {
    int MitarbeiterID = 0;
    QString Name;                                // "Nachname, Vorname"
    std::array<QString, 5> Werte{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("0")};
    bool RestRot = false;                        // column 6 in red
    QVector<Tageszelle> Tage;                    // one per day column
};

struct MonatsModell {
    int Monat = 0;
    int Jahr = 0;
    QString JahrText;
    Fenster F;
    QVector<MonatsSpalte> Spalten;               // grid column 7 + index
    int ScrollSpalte = 7;                        // grid column of the 1st of the month
    QVector<MonatsZeile> Zeilen;
    bool ok = true;                              // false: a read failed (shown); the model holds what came before
};

// Column headers 2 to 6 (rows 0 to 2) of year Y.
std::array<std::array<QString, 3>, 5> MonatsKopfWerte(int Jahr);
// Widths of columns 0 to 6 in twips (2 to 6 are 0 without entitlement visibility).
std::array<int, 7> MonatsBreiten(bool UrlaubsanspruchSichtbar);
constexpr int TagesBreite = 400;

// --- year view ---
struct Jahreszelle {
    enum Art { Normal, KeinTag, Frei /* Sa, So, FT */, Ausfall };
    Art art = Normal;
    QString Text;
    int Hintergrund = Weiss;
};

struct JahresModell {
    int MitarbeiterID = 0;
    int Jahr = 0;
    QString JahrText;
    // [Monat 1-12][Tag 1-31]; index 0 unused.
    std::array<std::array<Jahreszelle, 32>, 13> Zellen{};
    std::array<QString, 5> Titel;
    std::array<QString, 5> Werte{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("0")};
    bool RestRot = false;
    bool ok = true;
};

// --- the builds (four reads for the month, three for the year) ---
class Ausfallansichten {
public:
    Ausfallansichten(clsData &db, clsFeiertage &feiertage, clsAusfallgruende &gruende);
    // The program-wide objects.
    Ausfallansichten();

    // Team 0: every employee (of any team) employed at some day of the window.
    MonatsModell Monat(int TeamID, int Monat, int Jahr);
    JahresModell Jahr(int MitarbeiterID, int Jahr);

private:
    struct Grund {
        int Farbe = Rot;
        QString KurzBez;
    };
    Grund GrundNachName(const QString &Name, QHash<QString, Grund> &bekannt);

    clsData &m_db;
    clsFeiertage &m_feiertage;
    clsAusfallgruende &m_gruende;
};

} // namespace Ausfallansicht
