/*
 * Reads and writes the yearly vacation entitlement per employee, in QD_Jahresurlaub, together with
 * what is carried over from last year. Laden fills the window's rows in a fixed order: names, then
 * each employee's stand, then this year's figures and last year's carry-over from Vorjahre.
 * Vorjahre reads two years of stored rows and booked vacation days, and Berechnen derives the
 * carry-over from them. Speichern writes one employee's figures inside a transaction. It refuses
 * when the stored row no longer matches the stand the window loaded, or when last year's figures
 * taken over have changed since; it then returns what is stored now.
 */
#include "JahresurlaubService.h"

#include "DomainUtil.h"
#include "Objects.h"
#include "Zahlen.h"
#include "clsData.h"

#include <QHash>

namespace {
// Holds the database connection open for one scope. Connect runs in the constructor and Disconnect
// in the destructor, so every return path of Laden and Speichern closes it.
struct Verbindung {
    explicit Verbindung(clsData &d) : db(d) { db.Connect(); }
    ~Verbindung() { db.Disconnect(); }
    clsData &db;
};

// " and MitarbeiterID=n" for one employee (n > 0), "" for everyone.
QString NurMitarbeiter(int MitarbeiterID)
{
    return MitarbeiterID > 0 ? QStringLiteral(" and MitarbeiterID=") + QString::number(MitarbeiterID) : QString();
}

// Vacation days per employee booked in a year (counted in the year of DatumVon).
bool UrlaubstageJahr(clsData &db, int Jahr, int MitarbeiterID, QHash<int, Currency> &tage)
{
    // Absence days are summed only when IsUrlaub=1, and each absence counts fully in the year of
    // its DatumVon, even when it runs into the next year. Employees with no such absence get no
    // key in tage, and callers then read the default Currency from value().
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, sum(Tage) as AnzTage from AusfallzeitenQD where "
                                             "year(DatumVon)=")
                                  + QString::number(Jahr) + QStringLiteral(" and IsUrlaub=1")
                                  + NurMitarbeiter(MitarbeiterID) + QStringLiteral(" group by MitarbeiterID"),
                              rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i)
        tage.insert(DomainUtil::Int(rs.valueAt(i, QStringLiteral("MitarbeiterID"))),
                    Currency::fromVariant(rs.valueAt(i, QStringLiteral("AnzTage"))));
    return true;
}

bool JahrZeilen(clsData &db, int Jahr, int MitarbeiterID, QHash<int, JahresurlaubService::Zeile> &zeilen)
{
    // Each row becomes a Zeile of Urlaub and ResturlaubVorjahr, keyed by MitarbeiterID. Years with
    // no stored row leave the hash without that key.
    Recordset rs;
    if (!db.GetQueryRecordset(QStringLiteral("select * from QD_Jahresurlaub where Jahr=") + QString::number(Jahr)
                                  + NurMitarbeiter(MitarbeiterID),
                              rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i)
        zeilen.insert(DomainUtil::Int(rs.valueAt(i, QStringLiteral("MitarbeiterID"))),
                      {Currency::fromVariant(rs.valueAt(i, QStringLiteral("Urlaub"))),
                       Currency::fromVariant(rs.valueAt(i, QStringLiteral("ResturlaubVorjahr")))});
    return true;
}
} // namespace

JahresurlaubService::JahresurlaubService(clsData &db) : m_db(db) {}
JahresurlaubService::JahresurlaubService() : JahresurlaubService(*ObjData) {}

JahresurlaubService::Uebertrag JahresurlaubService::Berechnen(const std::optional<Zeile> &Vorjahr,
                                                             const std::optional<Zeile> &Vorvorjahr,
                                                             Currency TageVorvorjahr, Currency TageVorjahr)
{
    // RestInVorjahr stays empty when neither year has a stored row. A stored last-year row wins
    // over one derived from the year before. Example: no row for last year, the year before holds
    // Urlaub 30 and Rest 5, and 28 days were taken then, so RestInVorjahr is 30+5-28 = 7. With 4
    // days taken last year, RestEndeVorjahr is 0+7-4 = 3.
    Uebertrag u;
    if (Vorjahr)
        u.RestInVorjahr = Vorjahr->Rest;
    else if (Vorvorjahr)
        u.RestInVorjahr = Vorvorjahr->Urlaub + Vorvorjahr->Rest - TageVorvorjahr;
    u.RestEndeVorjahr = (Vorjahr ? Vorjahr->Urlaub : Currency()) + u.RestInVorjahr.value_or(Currency()) - TageVorjahr;
    return u;
}

bool JahresurlaubService::Laden(int Jahr, QList<UrlaubsZeile> &Zeilen)
{
    Zeilen.clear();
    Verbindung verbindung(m_db);
    Recordset rs;
    // Only employees employed on at least one day of the year are read, and they are sorted by
    // Nachname and Vorname under the Deutsch collation. Name is "Nachname, Vorname", or only
    // Nachname when Vorname is empty.
    if (!m_db.GetQueryRecordset(QStringLiteral("select MitarbeiterID, Nachname, Vorname from Mitarbeiter where Von<=")
                                    + m_db.GetSQLDatum(QDate(Jahr, 12, 31)) + QStringLiteral(" and Bis>=")
                                    + m_db.GetSQLDatum(QDate(Jahr, 1, 1))
                                    + QStringLiteral(" order by Nachname collate Deutsch, Vorname collate Deutsch"),
                                rs))
        return false;
    for (int i = 0; i < rs.recordCount(); ++i) {
        UrlaubsZeile z;
        z.MitarbeiterID = DomainUtil::Int(rs.valueAt(i, QStringLiteral("MitarbeiterID")));
        const QString nach = DomainUtil::Text(rs.valueAt(i, QStringLiteral("Nachname")));
        const QString vor = DomainUtil::Text(rs.valueAt(i, QStringLiteral("Vorname")));
        z.Name = vor.isEmpty() ? nach : nach + QStringLiteral(", ") + vor;
        Zeilen << z;
    }
    // The stands before the figures: what is shown is at least as new, so a change
    // in between makes the save refuse rather than pass unseen.
    for (UrlaubsZeile &z : Zeilen) {
        z.Stand = Stand(Jahr, z.MitarbeiterID);
        // An empty stand makes the load return false. Zeilen then keeps the rows already built.
        if (z.Stand.IstLeer())
            return false;
    }
    QHash<int, Zeile> jahr;
    QHash<int, UrlaubsVorjahr> vorjahre;
    // ID 0 reads every employee's rows in one query each, instead of one query per row.
    if (!JahrZeilen(m_db, Jahr, 0, jahr) || !Vorjahre(Jahr, 0, vorjahre))
        return false;
    for (UrlaubsZeile &z : Zeilen) {
        // Employees without a row this year keep UrlaubsZeile's own Urlaub and Rest. An employee
        // missing from vorjahre gets a default UrlaubsVorjahr.
        if (const auto it = jahr.constFind(z.MitarbeiterID); it != jahr.cend()) {
            z.Urlaub = it->Urlaub;
            z.Rest = it->Rest;
        }
        z.Vorjahr = vorjahre.value(z.MitarbeiterID);
    }
    return true;
}

bool JahresurlaubService::Vorjahre(int Jahr, int MitarbeiterID, QHash<int, UrlaubsVorjahr> &Ergebnis)
{
    Ergebnis.clear();
    QHash<int, Zeile> vorjahr, vorvorjahr;
    QHash<int, Currency> tageVorjahr, tageVorvorjahr;
    if (!JahrZeilen(m_db, Jahr - 1, MitarbeiterID, vorjahr) || !JahrZeilen(m_db, Jahr - 2, MitarbeiterID, vorvorjahr)
        || !UrlaubstageJahr(m_db, Jahr - 2, MitarbeiterID, tageVorvorjahr)
        || !UrlaubstageJahr(m_db, Jahr - 1, MitarbeiterID, tageVorjahr))
        return false;
    // The IDs come from last year's rows, the rows of the year before and last year's vacation
    // days. An ID can occur more than once; it is worked out again and inserted with the same
    // value. Replacing the list for a single employee makes sure that employee always gets an
    // entry, even when nothing is stored.
    QList<int> ids = vorjahr.keys() + vorvorjahr.keys() + tageVorjahr.keys();
    if (MitarbeiterID > 0)
        ids = {MitarbeiterID};
    for (int id : std::as_const(ids)) {
        const std::optional<Zeile> vj = vorjahr.contains(id) ? std::optional<Zeile>(vorjahr.value(id)) : std::nullopt;
        const std::optional<Zeile> vvj =
            vorvorjahr.contains(id) ? std::optional<Zeile>(vorvorjahr.value(id)) : std::nullopt;
        const Uebertrag u = Berechnen(vj, vvj, tageVorvorjahr.value(id), tageVorjahr.value(id));
        UrlaubsVorjahr v;
        if (vj)
            v.Urlaub = vj->Urlaub;
        // v.Urlaub is set only when last year has a stored row. RestInVorjahr can stay empty, as
        // in Berechnen.
        v.RestInVorjahr = u.RestInVorjahr;
        v.Tage = tageVorjahr.value(id);
        v.RestEnde = u.RestEndeVorjahr;
        Ergebnis.insert(id, v);
    }
    return true;
}

Datenstand JahresurlaubService::Stand(int Jahr, int MitarbeiterID)
{
    // The ordered select of the one stored row gives the stand that Speichern compares later
    // through Pruefen.
    return Datenstand::Lesen(m_db,
                             QStringLiteral("select Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where MitarbeiterID=? "
                                            "and Jahr=? order by Urlaub, ResturlaubVorjahr"),
                             {MitarbeiterID, Jahr});
}

bool JahresurlaubService::Speichern(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest)
{
    // Passes an empty stand, an empty name and the default UrlaubsUebernahme. Only the ok() of the
    // result is kept.
    return Speichern(Jahr, MitarbeiterID, Urlaub, Rest, Datenstand(), QString()).ok();
}

UrlaubsSpeicherung JahresurlaubService::Speichern(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest,
                                                  const Datenstand &Stand, const QString &Name,
                                                  const UrlaubsUebernahme &Uebernahme)
{
    UrlaubsSpeicherung r;
    Verbindung verbindung(m_db);
    {
        clsData::Transaction tx(m_db);
        // Each early return inside this block leaves before commit and sends r back with the
        // status it was constructed with.
        if (!tx.ok())
            return r;
        const Datenstand::Befund befund = Stand.Pruefen(m_db);
        if (befund == Datenstand::Befund::Fehler)
            return r;
        if (befund == Datenstand::Befund::Gleich) {
            // The carry-over is worked out again inside the transaction, the way Laden does it,
            // and compared with the figures the window took over.
            if (Uebernahme.Aktiv()) {
                // Last year as stored now, worked out as the load does.
                QHash<int, UrlaubsVorjahr> jetzt;
                if (!Vorjahre(Jahr, MitarbeiterID, jetzt))
                    return r;
                const UrlaubsVorjahr v = jetzt.value(MitarbeiterID);
                if (Uebernahme.Veraltet(v)) {
                    r.status = UrlaubsSpeicherung::VorjahrVeraltet;
                    // Returning the stand that was passed in, not a new one, means the next save
                    // with this stand passes the stand check again. As MeldungVorjahr says, saving
                    // again then stores the figures.
                    r.Stand = Stand;
                    r.Vorjahr = v;
                    r.Meldung = MeldungVorjahr(Jahr, Name, Uebernahme, Urlaub, Rest, v);
                    return r;
                }
            }
            if (!Schreiben(Jahr, MitarbeiterID, Urlaub, Rest))
                return r;
            // The row as now stored is the one the window shows next.
            r.Stand = this->Stand(Jahr, MitarbeiterID);
            if (r.Stand.IstLeer() || !tx.commit())
                return r;
            r.status = UrlaubsSpeicherung::Gespeichert;
            return r;
        }
        // Reached when Pruefen gives neither Fehler nor Gleich. The message names the year and the
        // employee.
        r.Meldung = Datenstand::Meldung(
            befund, Datenstand::Bezeichnung(QStringLiteral("Der Urlaubsanspruch ") + QString::number(Jahr)
                                                + QStringLiteral(" von"),
                                            Name));
    }
    // Refused, nothing written: the figures as stored now, the stand first.
    r.Stand = this->Stand(Jahr, MitarbeiterID);
    // An empty stand or a failed read returns r without a status. When the row does not exist,
    // r.Urlaub and r.Rest keep their defaults.
    Recordset rs;
    if (r.Stand.IstLeer()
        || !m_db.GetQueryRecordset(QStringLiteral("select Urlaub, ResturlaubVorjahr from QD_Jahresurlaub where "
                                                  "MitarbeiterID=? and Jahr=?"),
                                   {MitarbeiterID, Jahr}, rs))
        return r;
    if (!rs.eof()) {
        r.Urlaub = Currency::fromVariant(rs.value(QStringLiteral("Urlaub")));
        r.Rest = Currency::fromVariant(rs.value(QStringLiteral("ResturlaubVorjahr")));
    }
    r.status = UrlaubsSpeicherung::Veraltet;
    return r;
}

QString JahresurlaubService::MeldungVorjahr(int Jahr, const QString &Name, const UrlaubsUebernahme &Uebernahme,
                                           Currency Urlaub, Currency Rest, const UrlaubsVorjahr &jetzt)
{
    // Shows the new figure, and the figure the window showed only when the two differ. Example:
    // new 7, shown 5 gives "Resturlaub 7 (angezeigt war 5)".
    const auto figur = [](const QString &was, Currency neu, Currency gezeigt) {
        QString t = was + QLatin1Char(' ') + Zahlen::Text(neu);
        if (neu != gezeigt)
            t += QStringLiteral(" (angezeigt war ") + Zahlen::Text(gezeigt) + QLatin1Char(')');
        return t;
    };
    QStringList figuren;
    if (Uebernahme.Urlaub)
        figuren << figur(QStringLiteral("Urlaubsanspruch"), UrlaubsUebernahme::UrlaubAus(jetzt), Urlaub);
    if (Uebernahme.Rest)
        figuren << figur(QStringLiteral("Resturlaub"), UrlaubsUebernahme::RestAus(jetzt), Rest);
    return Datenstand::Meldung(Datenstand::Befund::Geaendert,
                               Datenstand::Bezeichnung(QStringLiteral("Der Urlaub ") + QString::number(Jahr - 1)
                                                           + QStringLiteral(" von"),
                                                       Name))
        + (figuren.size() == 1 ? QStringLiteral(" Aus dem Vorjahr übernommen ist jetzt: ")
                               : QStringLiteral(" Aus dem Vorjahr übernommen sind jetzt: "))
        + figuren.join(QStringLiteral(", "))
        + (figuren.size() == 1 ? QStringLiteral(". Wenn Sie erneut speichern, wird diese Zahl gespeichert.")
                               : QStringLiteral(". Wenn Sie erneut speichern, werden diese Zahlen gespeichert."));
}

QString JahresurlaubService::MeldungTeilweise(const QStringList &Meldungen, int Gespeichert)
{
    // Messages are separated by a blank line. The note about the other employees is added only
    // when there is a message and at least one save went through. An empty list gives "".
    QString text = Meldungen.join(QStringLiteral("\n\n"));
    if (!text.isEmpty() && Gespeichert > 0)
        text += QStringLiteral("\n\nDie Änderungen der übrigen Mitarbeiter wurden gespeichert.");
    return text;
}

bool JahresurlaubService::Schreiben(int Jahr, int MitarbeiterID, Currency Urlaub, Currency Rest)
{
    Recordset rs;
    // Counting first decides between update and insert, so each employee and year keeps exactly
    // one row. It runs inside the caller's transaction, so the check and the write happen
    // together.
    if (!m_db.GetQueryRecordset(QStringLiteral("select count(*) as N from QD_Jahresurlaub where MitarbeiterID=")
                                    + QString::number(MitarbeiterID) + QStringLiteral(" and Jahr=")
                                    + QString::number(Jahr),
                                rs))
        return false;
    const clsData::FieldValues werte = {{QStringLiteral("Urlaub"), Urlaub.toVariant()},
                                        {QStringLiteral("ResturlaubVorjahr"), Rest.toVariant()}};
    bool ok;
    if (!rs.eof() && rs.value(QStringLiteral("N")).toInt() > 0) {
        ok = m_db.UpdateRows(QStringLiteral("QD_Jahresurlaub"), werte, QStringLiteral("MitarbeiterID=? and Jahr=?"),
                             {MitarbeiterID, Jahr});
    } else {
        clsData::FieldValues zeile = {{QStringLiteral("MitarbeiterID"), MitarbeiterID}, {QStringLiteral("Jahr"), Jahr}};
        zeile += werte;
        ok = m_db.InsertRow(QStringLiteral("QD_Jahresurlaub"), zeile);
    }
    return ok;
}
