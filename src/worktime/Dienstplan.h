#pragma once
// The duty roster of one ISO calendar week: reading the week (employees employed
// in it, their week model, the day plan of each day, holidays and absences), the
// editors' lists of models overlapping the week, a week model's seven days, and
// the one writer of a week's roster rows used by saving and by copying. No
// Widgets header; holidays and absence reasons come from the domain objects
// handed in.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class clsData;
class clsDBUpdates;
class clsFeiertage;
class clsAusfallgruende;

// Absence mark of a day cell: the tool-tip text (absences joined by ", "), the
// colour (&HBBGGRR) and whether the mark covers the whole cell or its middle third.
struct DienstplanAusfall {
    QString text;        // empty: no absence that day
    int farbe = 0;
    bool ganz = true;
};

struct DienstplanZeile {
    int mitarbeiterID = 0;
    QString name;                         // "Nachname, Vorname" ("Nachname" without first name)
    QString wazBez;                       // week model's name, "" when none or missing
    int wazID = 0;                        // 0: none
    std::array<QString, 7> tazBez;        // day models' names Monday..Sunday, "" when none or missing
    std::array<int, 7> tazID{};           // 0: no day plan that day
    std::array<DienstplanAusfall, 7> ausfall;
};

struct DienstplanTag {
    QDate datum;
    QString feiertag;                     // holiday's name, "" on an ordinary day
    QString toolTip() const;              // "dd.mm.yyyy" [+ " - " + holiday]
};

struct DienstplanWoche {
    int kw = 0, jahr = 0;
    QDate montag, sonntag;
    std::array<DienstplanTag, 7> tage;
    QList<DienstplanZeile> zeilen;
};

// What a week writer stores for one employee: week model and seven day models
// (0 = none).
struct DienstplanEintrag {
    int mitarbeiterID = 0;
    int wazID = 0;
    std::array<int, 7> tazID{};
};

struct DienstplanModell {
    QString bez;
    int id = 0;
};

class DienstplanService {
public:
    // feiertage and gruende may be null (no holidays; every absence red).
    DienstplanService(clsData &db, clsFeiertage *feiertage, clsAusfallgruende *gruende);

    static QString Leer() { return QStringLiteral("<< leer >>"); }

    // Reads the roster of week KW of Jahr for one team (TeamID 0: all teams). False
    // after a database error (message shown); the rows read so far stay in Woche.
    bool LadeWoche(int KW, int Jahr, int TeamID, DienstplanWoche &Woche);

    // The editor lists: "<< leer >>" (id 0) first, then the week models / day models
    // whose validity overlaps Montag..Sonntag, by name. Read at LadeWoche.
    QList<DienstplanModell> WazListe() const { return m_wazListe; }
    QList<DienstplanModell> TazListe() const { return m_tazListe; }

    // The seven days of a week model (names and ids; a weekday the model does not
    // name, or whose day model is missing, stays empty). From the catalogue read
    // at LadeWoche.
    void Expandiere(int WazID, std::array<QString, 7> &Bez, std::array<int, 7> &TazID) const;

    // Replaces the roster rows of week KW/Jahr (Monday..Monday+6) for each employee
    // given: its MitarbeiterWaz row of that week and year, its MitarbeiterTaz rows of
    // those days. One transaction: the first failure rolls everything back (message
    // shown) and gives false.
    bool SchreibeWoche(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege);

    // Save: the shown week, then stamp area 2 after the commit.
    bool Speichern(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege,
                   clsDBUpdates *updates);
    // Copy to another week (Monday from GetKWDatum, never clipped), stamped like a save.
    bool Kopieren(int ZielKW, int ZielJahr, const QList<DienstplanEintrag> &Eintraege, clsDBUpdates *updates);

private:
    struct Modell {
        int id = 0;
        QString bez;
        QDate von, bis;
    };
    clsData &m_db;
    clsFeiertage *m_feiertage;
    clsAusfallgruende *m_gruende;
    QList<Modell> m_waz, m_taz;
    QList<QPair<int, QPair<int, int>>> m_wazTaz;   // WazID, (Wochentag, TazID)
    QList<DienstplanModell> m_wazListe, m_tazListe;
};
