#pragma once
// The duty roster of one ISO calendar week: reading the week (employees employed
// in it, their week model, the day plan of each day, holidays and absences), the
// editors' lists of models overlapping the week, a week model's seven days, and
// the one writer of a week's roster rows used by saving and by copying. No
// Widgets header; holidays and absence reasons come from the domain objects
// handed in.

#include "Datenstand.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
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
    // The employee's roster rows of the week (its MitarbeiterWaz row and its
    // MitarbeiterTaz rows) as the window shows them, the row's share of the week's
    // stand (DienstplanService::Stand): a save or copy that writes this row
    // compares them with what is stored.
    QVector<QVector<QVariant>> geladen;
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

    // The stand of the given employees' roster rows of the shown week, as Woche
    // holds them: one query for all of them, whatever their number.
    static Datenstand Stand(const DienstplanWoche &Woche, const QList<int> &MitarbeiterIDs);

    // Replaces the roster rows of week KW/Jahr (Monday..Monday+6) for each employee
    // given: its MitarbeiterWaz row of that week and year, its MitarbeiterTaz rows of
    // those days. One transaction: the first failure rolls everything back (message
    // shown) and gives false. Writes what it is given, without looking at what is
    // stored (a workstation that loaded nothing).
    bool SchreibeWoche(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege);

    // Save and copy for a caller that loaded no week (nothing to compare): every
    // row given is written. Save: the week, then stamp area 2 after the commit.
    bool Speichern(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege,
                   clsDBUpdates *updates);
    // Copy to another week (Monday from GetKWDatum, never clipped), stamped like a save.
    bool Kopieren(int ZielKW, int ZielJahr, const QList<DienstplanEintrag> &Eintraege, clsDBUpdates *updates);

    // The window's save and copy, against the week as it loaded it (Woche, from this
    // service's LadeWoche). Inside the write transaction, before any write, every
    // row written is compared with its stand, and every week model and day model it
    // names that the catalogue held at the load must still be there and, when it
    // overlapped the shown week then, still overlap it. Veraltet: another
    // workstation changed one of those rows, or removed or ended such a model,
    // meanwhile; Meldung says which, nothing is written.
    enum class Ergebnis { Gespeichert, Veraltet, Fehler };
    // Writes only the rows that differ from the week as loaded: a row left as it was
    // is not written, so it neither undoes nor waits for another workstation's
    // change of that employee's week. Afterwards the rows written are the loaded
    // week (values and stands). Stamps area 2.
    Ergebnis Speichern(DienstplanWoche &Woche, const QList<DienstplanEintrag> &Eintraege, clsDBUpdates *updates,
                       QString &Meldung);
    // Writes every row into the target week, as the grid shows it: every row is
    // compared, so that no row copies a plan that is no longer stored. A copy onto
    // the shown days makes the rows written the loaded week as a save does.
    Ergebnis Kopieren(DienstplanWoche &Woche, int ZielKW, int ZielJahr, const QList<DienstplanEintrag> &Eintraege,
                      clsDBUpdates *updates, QString &Meldung);

private:
    struct Modell {
        int id = 0;
        QString bez;
        QDate von, bis;
    };
    Ergebnis schreibe(int KW, int Jahr, const QDate &Montag, const QList<DienstplanEintrag> &Eintraege,
                      DienstplanWoche *Geladen, QString &Meldung);
    // Writes the cells of one row that differ from the row as loaded, which the
    // caller found stored so.
    bool schreibeZellen(int KW, int Jahr, const QDate &Montag, const DienstplanEintrag &Eintrag,
                        const DienstplanZeile &Geladen);
    // The roster rows of week KW/Jahr, of the given employees or (none given) all,
    // as the stand query gives them: M_ID, 0 and WazID, or 1, TazID and Datum.
    static QString standSql(const QList<int> &MitarbeiterIDs);
    static QVariantList standParameter(int KW, int Jahr, const QDate &Montag);
    Datenstand::Befund pruefe(const DienstplanWoche &Geladen, const QList<DienstplanEintrag> &Eintraege,
                              QString &Meldung);

    clsData &m_db;
    clsFeiertage *m_feiertage;
    clsAusfallgruende *m_gruende;
    QList<Modell> m_waz, m_taz;
    QList<QPair<int, QPair<int, int>>> m_wazTaz;   // WazID, (Wochentag, TazID)
    QList<DienstplanModell> m_wazListe, m_tazListe;
};
