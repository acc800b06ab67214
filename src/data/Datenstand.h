#pragma once
// A record as a window loaded it: the rows that one or more queries gave at that
// moment. The save compares it, inside its write transaction, with what the same
// queries give now; when another workstation changed or deleted the record
// meanwhile, the save refuses with a message and writes nothing, so the last save
// never silently undoes or hides another workstation's work.
//
// The queries read what the window shows and saves, never values that other
// writers move on their own (the flex-time balance that every clocking moves).
//
//   // when the window shows the record
//   m_stand = Datenstand::Lesen(db, "select Bez, Farbe from AusfallGruende where AusfallID=?", {id});
//   // in the save, after the transaction began
//   clsData::Transaction tx(db);
//   const Datenstand::Befund b = stand.Pruefen(db);
//   if (b != Datenstand::Befund::Gleich)
//       return {Veraltet, stand.Meldung(b, Datenstand::Bezeichnung("Der Ausfallgrund", name))};
//   // ... the writes, tx.commit(); the window shows the message and reloads
//
// Like every rule, it shows nothing itself but the common error message of a failed
// read: the window shows the refusal once the transaction has ended.
//
// A default-constructed stand (a new record) has nothing to compare and is always
// current.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class clsData;

class Datenstand {
public:
    enum class Befund {
        Gleich,       // stored as loaded
        Geaendert,    // another workstation changed it
        Geloescht,    // the record (the first query's rows) is gone
        Fehler        // the database could not be read; the common message has been shown
    };

    Datenstand() = default;

    // The record as stored now. The first query is the record itself: when it gave
    // rows at the load and gives none at the save, the record was deleted. On a read
    // error the stand is empty and the common message has been shown.
    static Datenstand Lesen(clsData &db, const QString &sql, const QVariantList &params = {});
    // A record in the rows the window read itself, where one query serves many
    // records and each keeps its share (a roster week of many employees): the
    // rows must be what `sql` with `params` gives for the record, in its order and
    // form (the same select list, read through GetQueryRecordset). Pruefen then
    // reads `sql` as for a stand taken by Lesen.
    static Datenstand Aus(const QString &sql, const QVariantList &params, const QVector<QVector<QVariant>> &zeilen);
    // Adds a further query of the same record (its day rows, its program settings).
    // False after a read error (the stand is then empty).
    bool Dazu(clsData &db, const QString &sql, const QVariantList &params = {});

    bool IstLeer() const { return m_teile.isEmpty(); }
    // Whether the first query found the record at the load.
    bool Gefunden() const { return !m_teile.isEmpty() && !m_teile.first().zeilen.isEmpty(); }
    // The record was read and is not there (deleted, at another workstation too):
    // not empty after a read error, nor found.
    bool Fehlt() const { return !m_teile.isEmpty() && m_teile.first().zeilen.isEmpty(); }

    // Reads the same queries again and compares. Call it inside the save's write
    // transaction, so that nobody can change the record between check and write.
    Befund Pruefen(clsData &db) const;

    // "Der Mitarbeiter „Fischer, Michael“", or "Der Datensatz" without a name: the
    // subject of the messages.
    static QString Bezeichnung(const QString &artikelUndArt, const QString &name = QString());

    // What the refused save was to do: store the record, delete it, or cancel it (a
    // booking, which stays stored marked as cancelled).
    enum class Vorgang { Speichern, Loeschen, Stornieren };
    // The refusal for a Befund Geaendert or Geloescht about `was` (a Bezeichnung);
    // empty for Gleich and Fehler.
    static QString Meldung(Befund befund, const QString &was, Vorgang vorgang = Vorgang::Speichern);
    // A record chosen in a list (the row clicked) that another workstation deleted
    // since the list was filled: "<was> wurde inzwischen an einem anderen Arbeitsplatz
    // gelöscht."
    static QString MeldungAuswahlGeloescht(const QString &was);
    // A record the save points to (a team, a model, a reason, an action) that another
    // workstation deleted meanwhile; `was` e.g. "Das Team „Lack“".
    static QString MeldungVerweisGeloescht(const QString &was);
    // A record the save points to that another workstation renamed meanwhile: it is
    // still there, under `nameJetzt`, and the save wants it chosen anew.
    static QString MeldungVerweisUmbenannt(const QString &was, const QString &nameJetzt);

    // Whether a record the save points to is still there: the query gives a row.
    // Gleich when it does, Geloescht when not, Fehler after a read error.
    static Befund Verweis(clsData &db, const QString &sql, const QVariantList &params = {});
    // A record the save points to by its key that the window offered under a name (a
    // reason chosen from the list): whether `tabelle` still holds the row with
    // `schluessel` = id and `spalte` = name, the name compared as the database
    // compares texts. Gleich when it does; Geaendert when the key is there under
    // another name (then in *nameJetzt); Geloescht when the key is gone; Fehler
    // after a read error. The identifiers are the program's own, never typed ones.
    static Befund VerweisMitName(clsData &db, const QString &tabelle, const QString &schluessel, const QVariant &id,
                                 const QString &spalte, const QVariant &name, QString *nameJetzt = nullptr);

private:
    struct Teil {
        QString sql;
        QVariantList params;
        QVector<QVector<QVariant>> zeilen;
    };
    static bool lesen(clsData &db, const QString &sql, const QVariantList &params, QVector<QVector<QVariant>> &zeilen);
    QVector<Teil> m_teile;
};
