#include "modDBUpdates.h"

#include "Objects.h"
#include "SchemaQD.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QDateTime>
#include <QList>
#include <cmath>
#include <functional>

namespace modDBUpdates {
namespace {

// The routine's own work failed (a query or a row write); the data layer has shown
// the common error message already. Ends CheckDBUpdates with False.
struct Abort {};

clsData &db()
{
    return *ObjData;
}

bool tableExists(const QString &table)
{
    return db().TableExists(table);
}

// Executes the table's definition when the table does not exist; True when it was created.
bool createTableIfMissing(const QString &table)
{
    if (tableExists(table))
        return false;
    return db().Execute(SchemaQD::TableDefinition(table));
}

bool indexExists(const QString &index)
{
    Recordset rs;
    const QString sql = db().DatenbankArt() == 2
        ? QStringLiteral("select name from sys.indexes where name=?")
        : QStringLiteral("select name from sqlite_master where type='index' and name=? collate nocase");
    return db().GetQueryRecordset(sql, {index}, rs) && !rs.eof();
}

void createIndexesIfMissing(const QString &table)
{
    for (const SchemaQD::IndexDef &idx : SchemaQD::IndexesOf(table))
        if (!indexExists(idx.name))
            db().Execute(idx.statement());
}

// Adds the column when ColumnExists reports it missing. True only when it was added
// now: only then do the callers fill it, so running a step again resets nothing.
bool addColumn(const QString &table, const QString &column, const QString &type)
{
    if (db().ColumnExists(table, column))
        return false;
    return db().Execute(QStringLiteral("alter table %1 add %2 %3").arg(table, column, type));
}

// Row-by-row work whose failures are not reported (a row that cannot be stored
// is simply missing or keeps its values). Runs inside one write transaction, which
// is fast on the file database; a row that fails dooms the transaction, which is then
// rolled back, and the work runs again statement by statement, so only what fails is
// missing.
void batched(const std::function<void()> &work)
{
    struct Stumm {
        modAllgemein::FehlerHandler previous =
            modAllgemein::SetFehlerHandler([](const QString &, const QString &) {});
        ~Stumm()
        {
            modAllgemein::SetFehlerHandler(previous);
            modAllgemein::ClearErr();
        }
    } stumm;
    bool committed = false;
    {
        clsData::Transaction tx(db());
        if (tx.ok()) {
            work();
            committed = tx.commit();
        }
    }
    modAllgemein::ClearErr();
    if (!committed)
        work();
}

// True when the query returns a row; a failing query ends the routine.
bool hasRow(const QString &sql, const QVariantList &params = {})
{
    Recordset rs;
    if (!db().GetQueryRecordset(sql, params, rs))
        throw Abort{};
    return !rs.eof();
}

// ---------------------------------------------------------------------------
// Holiday names for the copy of the older absence table: a list of one year,
// built from table Feiertage itself.

struct FeiertagEintrag {
    QString name;
    QDate datum;
};
QList<FeiertagEintrag> g_feiertage;
int g_feiertageJahr = 0;

void LoadFeiertage(const QDate &datum)
{
    const int jahr = datum.year();
    if (!tableExists(QStringLiteral("Feiertage"))) {
        // Not there on a new database (the holiday object creates it later at start-up):
        // every day counts as a working day.
        g_feiertage.clear();
        g_feiertageJahr = jahr;
        return;
    }
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from Feiertage"), rs))
        return;
    const QDate ostern = GetOstersonntag(jahr);
    QList<FeiertagEintrag> liste;
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (rs.valueAt(i, QStringLiteral("FT_Enable")).toInt() != 1)
            continue;
        const std::optional<QDate> d = FeiertagDatum(rs.valueAt(i, QStringLiteral("FT_Type")).toInt(),
                                                     rs.valueAt(i, QStringLiteral("FT_Def")).toString(), jahr, ostern);
        if (d)
            liste.append({rs.valueAt(i, QStringLiteral("FT_Bez")).toString(), *d});
    }
    g_feiertage = liste;
    g_feiertageJahr = jahr;
}

QString GetFeiertagName(const QDate &datum)
{
    if (datum.year() != g_feiertageJahr)
        LoadFeiertage(datum);
    for (const FeiertagEintrag &e : std::as_const(g_feiertage))
        if (e.datum.day() == datum.day() && e.datum.month() == datum.month())
            return e.name;
    return QString();
}

// ---------------------------------------------------------------------------
// First set-up

std::function<QDate()> g_heute;

QDate heute()
{
    return g_heute ? g_heute() : QDate::currentDate();
}

// The lowest MitarbeiterID among the employees employed on that day (employed
// from on or before it, until on or after it or open), 0 when there is none.
int ErsterBeschaeftigter(const QDate &tag)
{
    Recordset rs;
    const QString sql = QStringLiteral("select min(MitarbeiterID) as ID from Mitarbeiter where Von<%1 "
                                       "and (Bis>=%2 or Bis is null)")
                            .arg(db().GetSQLDatum(tag.addDays(1)), db().GetSQLDatum(tag));
    if (!db().GetQueryRecordset(sql, rs) || rs.eof())
        return 0;
    return clsData::GetIntValue(rs.field(QStringLiteral("ID")), 0);
}

QDateTime nullDatum(const QTime &t)
{
    return QDateTime(QDate(1899, 12, 30), t);
}

// Copies the scheduling application's older absence table into AusfallzeitenQD
// (only into an empty one, so a set-up that runs again copies nothing twice).
void CopyAusfallzeiten()
{
    Recordset alt;
    if (!db().GetQueryRecordset(QStringLiteral("select * from Ausfallzeiten"), alt) || alt.eof())
        return;
    Recordset vorhanden;
    if (!db().GetQueryRecordset(QStringLiteral("select LfdNr from AusfallzeitenQD"), vorhanden) || !vorhanden.eof())
        return;

    batched([&alt] {
        int n = 0;
        for (alt.moveFirst(); !alt.eof(); alt.moveNext()) {
            const QDateTime von = clsData::GetDateValue(alt.field(QStringLiteral("AusfallVon")));
            const QDateTime bis = clsData::GetDateValue(alt.field(QStringLiteral("AusfallBis")));
            if (!von.isValid() || !bis.isValid())
                continue;
            const double stunden = clsData::GetDoubleValue(alt.field(QStringLiteral("Stunden")), 0.0);
            const QString grund = clsData::GetStringValue(alt.field(QStringLiteral("Grund")));

            ++n;
            clsData::FieldValues row = {{QStringLiteral("LfdNr"), n},
                                        {QStringLiteral("MitarbeiterID"),
                                         clsData::GetIntValue(alt.field(QStringLiteral("MitarbeiterID")), 0)},
                                        {QStringLiteral("DatumVon"), QDateTime(von.date(), QTime(0, 0))},
                                        {QStringLiteral("DatumBis"), QDateTime(bis.date(), QTime(0, 0))}};
            if (stunden == 0.0) {
                // Working days: the last day always counts, the days before it only
                // from Monday to Friday and when they are no holiday.
                int k = 1;
                for (QDateTime d = von; d < bis; d = d.addDays(1)) {
                    if (d.date().dayOfWeek() <= 5 && GetFeiertagName(d.date()).isEmpty())
                        ++k;
                }
                row += {{QStringLiteral("Tage"), k}, {QStringLiteral("Stunden"), 0}};
            } else {
                const qint64 ganzeStunden = static_cast<qint64>(std::nearbyint(stunden));
                row += {{QStringLiteral("ZeitVon"), nullDatum(QTime(8, 0))},
                        {QStringLiteral("ZeitBis"), nullDatum(QTime(8, 0)).addSecs(ganzeStunden * 3600)},
                        {QStringLiteral("Tage"), stunden <= 4.0 ? 0.5 : 1.0},
                        {QStringLiteral("Stunden"), stunden}};
            }
            row += {{QStringLiteral("Grund"), alt.value(QStringLiteral("Grund"))},
                    {QStringLiteral("IsUrlaub"), grund.contains(QStringLiteral("Urlaub"), Qt::CaseInsensitive) ? 1 : 0}};
            db().InsertRow(QStringLiteral("AusfallzeitenQD"), row);
        }
    });
}

void insertIfMissing(const QString &existsSql, const QString &insertSql)
{
    if (!hasRow(existsSql))
        db().Execute(insertSql);
}

// False when the employee table is missing: then nothing is set up.
bool FirstSetUp()
{
    // 1. Without the scheduling application's employees nothing is set up, silently.
    if (!tableExists(QStringLiteral("Mitarbeiter")))
        return false;

    // 2. Vacation entitlements and their indexes.
    createTableIfMissing(QStringLiteral("QD_Jahresurlaub"));
    createIndexesIfMissing(QStringLiteral("QD_Jahresurlaub"));

    // 3., 4. Absences, with the older absence table copied when there is one.
    createTableIfMissing(QStringLiteral("AusfallzeitenQD"));
    if (tableExists(QStringLiteral("Ausfallzeiten")))
        CopyAusfallzeiten();

    // 5., 6. Short code and vacation flag of the absence reasons.
    if (tableExists(QStringLiteral("AusfallGruende"))) {
        if (addColumn(QStringLiteral("AusfallGruende"), QStringLiteral("KurzBez"), QStringLiteral("varchar(2)")))
            db().Execute(QStringLiteral("update AusfallGruende set KurzBez=left(Bez, 1)"));
        if (addColumn(QStringLiteral("AusfallGruende"), QStringLiteral("Urlaub"), QStringLiteral("int")))
            db().Execute(QStringLiteral("update AusfallGruende set Urlaub=1 where Bez like '%Urlaub%'"));
    }

    // 8. Correction remarks.
    createTableIfMissing(QStringLiteral("KorrekturBemerkungen"));
    insertIfMissing(QStringLiteral("select BemID from KorrekturBemerkungen where BemID=1"),
                    QStringLiteral("insert into KorrekturBemerkungen(BemID, Bem) select 1, 'Buchung der Geht-Zeit vergessen'"));
    insertIfMissing(QStringLiteral("select BemID from KorrekturBemerkungen where BemID=2"),
                    QStringLiteral("insert into KorrekturBemerkungen(BemID, Bem) select 2, 'Falscher Auftrag gebucht'"));

    // 9. The terminal's actions, slots 1 to 6.
    createTableIfMissing(QStringLiteral("Taetigkeiten"));
    const char *slotWerte[] = {
        "1, 'Kommt', 0, 0, Null, Null, 1",
        "2, 'Geht', 0, 0, Null, Null, 4",
        "3, 'Auftragsarbeit', 1, 0, 'Auftragsnummer', Null, 2",
        "4, 'Auftrag komplett', 1, 0, 'Auftragsnummer', Null, 2",
        "5, 'Pause', 0, 1, Null, Null, 2",
        "6, 'Leerlauf', 0, 0, Null, Null, 2",
    };
    for (int nr = 1; nr <= 6; ++nr)
        insertIfMissing(QStringLiteral("select Nr from Taetigkeiten where Nr=%1").arg(nr),
                        QStringLiteral("insert into Taetigkeiten(Nr, Bezeichnung, Produktiv, Pausenzeit, Zusatz1, "
                                       "Zusatz2, Typ) select ")
                            + QLatin1String(slotWerte[nr - 1]));

    // 10. Shared settings.
    createTableIfMissing(QStringLiteral("SettingsQD"));

    // 11. Working-time models and the roster (only on a database without day models).
    if (!tableExists(QStringLiteral("Tagesarbeitszeiten"))) {
        for (const char *t : {"Tagesarbeitszeiten", "Wochenarbeitszeiten", "Waz_Taz", "MitarbeiterWaz",
                              "MitarbeiterTaz"}) {
            createTableIfMissing(QLatin1String(t));
            createIndexesIfMissing(QLatin1String(t));
        }
    }

    // 12. Bookings and their correction records.
    for (const char *t : {"QD_Anwesenheiten", "QD_Anwesenheiten_Korrektur", "QD_Arbeiten", "QD_Arbeiten_Korrektur"})
        createTableIfMissing(QLatin1String(t));
    createIndexesIfMissing(QStringLiteral("QD_Arbeiten"));

    // 13. The program's employee records, created last: a set-up that stopped
    // earlier runs again at the next start. One employee gets the initial password
    // and administrator rights: the one with the lowest id among those employed
    // today, as only they can log in at the terminal (a shared password would log
    // everybody in as the same person). The others get a row without a password.
    // Without an initial password, or with nobody employed today, no row is
    // written, so the first-run administrator login stays possible. Every row
    // starts with a flex-time balance of 0 once the balance column exists.
    if (createTableIfMissing(QStringLiteral("MitarbeiterQD"))) {
        const QString erstkennwort = modAllgemein::GetIniWert(
            modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("Erstkennwort"), QString());
        const int admin = erstkennwort.isEmpty() ? 0 : ErsterBeschaeftigter(heute());
        if (admin > 0) {
            db().Execute(QStringLiteral("insert into MitarbeiterQD(MitarbeiterID, Kennwort, Rechte, Leistungsindex) "
                                        "values (?, ?, '111', 100)"),
                         {admin, erstkennwort});
            db().Execute(QStringLiteral("insert into MitarbeiterQD(MitarbeiterID, Kennwort, Rechte, Leistungsindex) "
                                        "select MitarbeiterID, Null, '1', 100 from Mitarbeiter "
                                        "where MitarbeiterID<>?"),
                         {admin});
            if (db().ColumnExists(QStringLiteral("MitarbeiterQD"), QStringLiteral("Flexzeitkonto")))
                db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=0 where Flexzeitkonto is null"));
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Version steps. Each ends by writing its own revision and returns its version.

QString setRevision(int revision)
{
    db().Execute(QStringLiteral("update VersionQD set Revision=%1").arg(revision));
    return QStringLiteral("1.0.%1").arg(revision);
}

QString UpdateTo102()
{
    if (tableExists(QStringLiteral("AusfallGruende"))
        && addColumn(QStringLiteral("AusfallGruende"), QStringLiteral("Bezahlt"), QStringLiteral("int")))
        db().Execute(QStringLiteral("update AusfallGruende set Bezahlt=1"));
    if (addColumn(QStringLiteral("AusfallzeitenQD"), QStringLiteral("Bezahlt"), QStringLiteral("int")))
        db().Execute(QStringLiteral("update AusfallzeitenQD set Bezahlt=1"));
    return setRevision(2);
}

QString UpdateTo103()
{
    if (addColumn(QStringLiteral("MitarbeiterQD"), QStringLiteral("Flexzeitkonto"), QStringLiteral("money")))
        db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=0"));
    if (tableExists(QStringLiteral("AusfallGruende"))) {
        if (addColumn(QStringLiteral("AusfallGruende"), QStringLiteral("Flexzeit"), QStringLiteral("int")))
            db().Execute(QStringLiteral("update AusfallGruende set Flexzeit=0"));
        // The reason "Flexzeit", unless there is one already.
        clsData::Transaction tx(db());
        if (!tx.ok())
            throw Abort{};
        if (!hasRow(QStringLiteral("select GrundID from AusfallGruende where Bez='Flexzeit'"))) {
            const qint64 key = db().NextKey(QStringLiteral("AusfallGruende"), QStringLiteral("GrundID"));
            if (key < 0)
                throw Abort{};
            if (!db().InsertRow(QStringLiteral("AusfallGruende"),
                                {{QStringLiteral("GrundID"), key},
                                 {QStringLiteral("Bez"), QStringLiteral("Flexzeit")},
                                 {QStringLiteral("Farbe"), 16744448},
                                 {QStringLiteral("KurzBez"), QStringLiteral("FZ")},
                                 {QStringLiteral("Urlaub"), 0},
                                 {QStringLiteral("Bezahlt"), 0},
                                 {QStringLiteral("Flexzeit"), 1}}))
                throw Abort{};
        }
        if (!tx.commit())
            throw Abort{};
    }
    if (addColumn(QStringLiteral("AusfallzeitenQD"), QStringLiteral("Flexzeit"), QStringLiteral("int")))
        db().Execute(QStringLiteral("update AusfallzeitenQD set Flexzeit=0"));
    if (addColumn(QStringLiteral("AusfallzeitenQD"), QStringLiteral("FlexzeitStunden"), QStringLiteral("money")))
        db().Execute(QStringLiteral("update AusfallzeitenQD set FlexzeitStunden=0"));
    return setRevision(3);
}

QString UpdateTo104()
{
    createTableIfMissing(QStringLiteral("QD_AuftragsInfo"));
    return setRevision(4);
}

QString UpdateTo105()
{
    if (addColumn(QStringLiteral("Tagesarbeitszeiten"), QStringLiteral("FlexzeitKontoStundenIgnorieren"),
                  QStringLiteral("int")))
        db().Execute(QStringLiteral("update Tagesarbeitszeiten set FlexzeitKontoStundenIgnorieren=0"));
    return setRevision(5);
}

QString UpdateTo106()
{
    // Every existing employee becomes a mechanic (type 0).
    if (tableExists(QStringLiteral("Mitarbeiter"))
        && addColumn(QStringLiteral("Mitarbeiter"), QStringLiteral("Typ"), QStringLiteral("int")))
        db().Execute(QStringLiteral("update Mitarbeiter set Typ=0"));
    return setRevision(6);
}

// Whole minutes from x to y, seconds dropped.
qint64 minuten(const QDateTime &x, const QDateTime &y)
{
    auto ohneSekunden = [](const QDateTime &t) {
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
    };
    return ohneSekunden(x).secsTo(ohneSekunden(y)) / 60;
}

double vierStellen(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// Hours of every closed attendance of more than 0.1 hours, with and without the
// employee's pause bookings of that day inside its span. Rows that cannot be read
// or stored keep their values.
void RecomputeAnwesenheiten()
{
    Recordset anw;
    if (!db().GetQueryRecordset(
            QStringLiteral("select * from QD_Anwesenheiten where Stunden>0.1 and not Bis is null order by LfdNr"), anw))
        return;
    batched([&anw] {
        for (anw.moveFirst(); !anw.eof(); anw.moveNext()) {
            const QDateTime von = clsData::GetDateValue(anw.field(QStringLiteral("Von")));
            const QDateTime bis = clsData::GetDateValue(anw.field(QStringLiteral("Bis")));
            const QDateTime datum = clsData::GetDateValue(anw.field(QStringLiteral("Datum")));
            if (!von.isValid() || !bis.isValid() || !datum.isValid())
                continue;
            const int mitarbeiter = clsData::GetIntValue(anw.field(QStringLiteral("MitarbeiterID")), 0);

            Recordset pausen;
            if (!db().GetQueryRecordset(QStringLiteral("select * from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 "
                                                       "and Pause=1")
                                            .arg(mitarbeiter)
                                            .arg(db().GetSQLDatum(datum.date())),
                                        pausen))
                continue;
            const QString anwVon = von.toString(QStringLiteral("HH:mm"));
            const QString anwBis = bis.toString(QStringLiteral("HH:mm"));
            qint64 p = 0;
            for (pausen.moveFirst(); !pausen.eof(); pausen.moveNext()) {
                const QDateTime pVon = clsData::GetDateValue(pausen.field(QStringLiteral("Von")));
                const QDateTime pBis = clsData::GetDateValue(pausen.field(QStringLiteral("Bis")));
                if (!pVon.isValid() || !pBis.isValid())
                    continue;
                if (pVon.toString(QStringLiteral("HH:mm")) >= anwVon && pBis.toString(QStringLiteral("HH:mm")) <= anwBis)
                    p += minuten(pVon, pBis);
            }
            const qint64 s = minuten(von, bis);
            clsData::FieldValues values;
            if (p <= 0) {
                values = {{QStringLiteral("StundenOhnePause"), vierStellen(s / 60.0)}};
            } else {
                values = {{QStringLiteral("Stunden"), vierStellen(s / 60.0)},
                          {QStringLiteral("StundenOhnePause"), vierStellen(std::max<qint64>(0, s - p) / 60.0)}};
            }
            db().UpdateRows(QStringLiteral("QD_Anwesenheiten"), values, QStringLiteral("LfdNr=?"),
                            {anw.value(QStringLiteral("LfdNr"))});
        }
    });
}

QString UpdateTo107()
{
    // Derived and computed only together with the new column: a second run changes
    // nothing that the program has written since.
    if (addColumn(QStringLiteral("QD_Anwesenheiten"), QStringLiteral("StundenOhnePause"), QStringLiteral("real"))) {
        db().Execute(QStringLiteral("update QD_Arbeiten set Pause=0"));
        db().Execute(QStringLiteral("update QD_Arbeiten set Pause=1 where Taetigkeit='Pause'"));
        RecomputeAnwesenheiten();
        db().Execute(QStringLiteral("update QD_Anwesenheiten set StundenOhnePause=Stunden where StundenOhnePause is null"));
    }
    return setRevision(7);
}

QString UpdateTo108()
{
    createTableIfMissing(QStringLiteral("SettingsQD"));
    for (const char *bez : {"IgnorSollStundenFeiertage", "Flexzeitkontoausblenden"}) {
        if (!hasRow(QStringLiteral("select Bez from SettingsQD where Bez=?"), {QString::fromLatin1(bez)})
            && !db().InsertRow(QStringLiteral("SettingsQD"), {{QStringLiteral("Bez"), QString::fromLatin1(bez)},
                                                               {QStringLiteral("Type"), 1},
                                                               {QStringLiteral("Value"), QStringLiteral("0")}}))
            throw Abort{};
    }
    return setRevision(8);
}

QString UpdateTo109()
{
    for (int nr = 1; nr <= 9; ++nr) {
        if (!hasRow(QStringLiteral("select Nr from Taetigkeiten where Nr=%1").arg(nr))
            && !db().InsertRow(QStringLiteral("Taetigkeiten"), {{QStringLiteral("Nr"), nr},
                                                                {QStringLiteral("Bezeichnung"), QString(QLatin1String(""))},
                                                                {QStringLiteral("Produktiv"), 0},
                                                                {QStringLiteral("Pausenzeit"), 0},
                                                                {QStringLiteral("Typ"), 0}}))
            throw Abort{};
    }
    createTableIfMissing(QStringLiteral("QD_GruppenAktionenVerbieten"));

    addColumn(QStringLiteral("Taetigkeiten"), QStringLiteral("Zusatz2Pflichtfeld"), QStringLiteral("int"));
    addColumn(QStringLiteral("Taetigkeiten"), QStringLiteral("DisplayNumber"), QStringLiteral("int"));
    // Rows without a value: all rows of a column added just now, or slots added above.
    db().Execute(QStringLiteral("update Taetigkeiten set Zusatz2Pflichtfeld=0 where Zusatz2Pflichtfeld is null"));
    db().Execute(QStringLiteral("update Taetigkeiten set DisplayNumber=Nr where DisplayNumber is null"));

    if (addColumn(QStringLiteral("QD_Anwesenheiten"), QStringLiteral("Status"), QStringLiteral("int")))
        db().Execute(QStringLiteral("update QD_Anwesenheiten set Status=0"));
    addColumn(QStringLiteral("QD_Anwesenheiten"), QStringLiteral("StatusModUser"), QStringLiteral("varchar(100)"));
    addColumn(QStringLiteral("QD_Anwesenheiten"), QStringLiteral("StatusModDatum"), QStringLiteral("Datetime"));
    addColumn(QStringLiteral("QD_Anwesenheiten"), QStringLiteral("StatusBemerkung"), QStringLiteral("varchar(250)"));
    return setRevision(9);
}

QString UpdateTo1010()
{
    createTableIfMissing(QStringLiteral("FlexzeitProtokoll"));
    return setRevision(10);
}

struct Step {
    const char *from;
    QString (*run)();
};

const Step kSteps[] = {
    {"1.0.1", &UpdateTo102}, {"1.0.2", &UpdateTo103}, {"1.0.3", &UpdateTo104},
    {"1.0.4", &UpdateTo105}, {"1.0.5", &UpdateTo106}, {"1.0.6", &UpdateTo107},
    {"1.0.7", &UpdateTo108}, {"1.0.8", &UpdateTo109}, {"1.0.9", &UpdateTo1010},
};

// Version of the first row of VersionQD; false when there is no readable row.
bool readVersionRow(QString *version)
{
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from VersionQD"), rs) || rs.eof())
        return false;
    const Field major = rs.field(QStringLiteral("Major"));
    const Field minor = rs.field(QStringLiteral("Minor"));
    const Field revision = rs.field(QStringLiteral("Revision"));
    if (major.isNull() || minor.isNull() || revision.isNull())
        return false;
    *version = QStringLiteral("%1.%2.%3")
                   .arg(clsData::GetIntValue(major, 0))
                   .arg(clsData::GetIntValue(minor, 0))
                   .arg(clsData::GetIntValue(revision, 0));
    return true;
}

// Runs the steps from the recorded version on. *reachedEnd is set when the loop
// ended because no step applies (rather than at stopAt).
bool VersionLoop(const QString &stopAt, bool *reachedEnd)
{
    *reachedEnd = false;
    QString version;
    QString vorDemSchritt;     // version read before the last step ran
    bool schrittGelaufen = false;
    for (int pass = 0; pass < 100; ++pass) {
        QString gelesen;
        bool gelesenOk = false;
        if (!tableExists(QStringLiteral("VersionQD"))) {
            db().Execute(SchemaQD::TableDefinition(QStringLiteral("VersionQD")));
            db().Execute(QStringLiteral("insert into VersionQD(Major , Minor , revision ) values (1,0,1)"));
            version = QStringLiteral("1.0.1");
            // A table that cannot be created is met again at the next pass: that
            // pass must stop below rather than run the first step once more.
            gelesenOk = true;
        } else if (readVersionRow(&gelesen)) {
            version = gelesen;
            gelesenOk = true;
        }

        // A step whose closing statement did not move the recorded version would
        // run again and again: stop with the common error message instead.
        if (schrittGelaufen && gelesenOk && version == vorDemSchritt) {
            modAllgemein::ShowFehler(clsData::ErrGeneric,
                                     QStringLiteral("Das Datenbank-Update von Version %1 konnte nicht "
                                                    "abgeschlossen werden.")
                                         .arg(vorDemSchritt));
            return false;
        }
        if (!stopAt.isEmpty() && version == stopAt)
            return true;

        const Step *step = nullptr;
        for (const Step &s : kSteps)
            if (version == QLatin1String(s.from))
                step = &s;
        if (!step) {
            *reachedEnd = true;
            return true;
        }
        vorDemSchritt = version;
        schrittGelaufen = true;
        version = step->run();
    }
    modAllgemein::ShowFehler(clsData::ErrGeneric,
                             QStringLiteral("Das Datenbank-Update von Version %1 konnte nicht abgeschlossen werden.")
                                 .arg(version));
    return false;
}

// Columns that no version step creates but the program uses.
void AddMissingColumns()
{
    // Absence series write their series number into the absences.
    if (tableExists(QStringLiteral("AusfallzeitenQD")))
        addColumn(QStringLiteral("AusfallzeitenQD"), QStringLiteral("AsID"), QStringLiteral("int"));
    // The series themselves, where the scheduling database has no table for them,
    // and the series number in its older absence table.
    if (!tableExists(QStringLiteral("AusfallSerien")))
        db().Execute(QStringLiteral("create table dbo.AusfallSerien(AsID int primary key, Bez varchar(255), "
                                    "DatumVon datetime, DatumBis datetime, Wochentage varchar(7), "
                                    "MitarbeiterID int, Grund varchar(80), ZeitVon datetime, ZeitBis datetime, "
                                    "Stunden money, Feiertage int)"));
    if (tableExists(QStringLiteral("Ausfallzeiten")))
        addColumn(QStringLiteral("Ausfallzeiten"), QStringLiteral("AsID"), QStringLiteral("int"));
}

bool run(const QString &stopAt)
{
    if (!ObjData)
        return false;
    g_feiertage.clear();
    g_feiertageJahr = 0;

    const bool connected = db().Connect();
    bool result = false;
    try {
        bool weiter = true;
        if (!tableExists(QStringLiteral("MitarbeiterQD")))
            weiter = FirstSetUp();
        if (weiter) {
            bool reachedEnd = false;
            result = VersionLoop(stopAt, &reachedEnd);
            if (result && reachedEnd)
                AddMissingColumns();
        }
    } catch (const Abort &) {
        result = false;
    } catch (const DialectError &e) {
        modAllgemein::ShowFehler(clsData::ErrSyntax, e.message);
        result = false;
    }
    if (connected)
        db().Disconnect();
    return result;
}

} // namespace

QDate GetOstersonntag(int Jahr)
{
    // Gregorian computus (Meeus/Jones/Butcher), valid for every Gregorian year.
    if (Jahr < 1)
        return {};
    const int a = Jahr % 19;
    const int b = Jahr / 100;
    const int c = Jahr % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(Jahr, monat, tag);
}

std::optional<QDate> FeiertagDatum(int FeiertagType, const QString &FeiertagDefinition, int Jahr,
                                   const QDate &Ostersonntag)
{
    switch (FeiertagType) {
    case 0:
    case 2: {
        // "O+n" / "O-n": the first character is not examined.
        if (FeiertagDefinition.size() < 3 || !Ostersonntag.isValid())
            return std::nullopt;
        bool ok = false;
        const int n = FeiertagDefinition.mid(2).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        const QChar sign = FeiertagDefinition.at(1);
        QDate d;
        if (sign == QLatin1Char('+'))
            d = Ostersonntag.addDays(n);
        else if (sign == QLatin1Char('-'))
            d = Ostersonntag.addDays(-n);
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    case 1:
    case 3: {
        // "d.m" with or without leading zeros.
        const int dot = FeiertagDefinition.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return std::nullopt;
        bool okTag = false, okMonat = false;
        const int tag = FeiertagDefinition.left(dot).trimmed().toInt(&okTag);
        const int monat = FeiertagDefinition.mid(dot + 1).trimmed().toInt(&okMonat);
        if (!okTag || !okMonat)
            return std::nullopt;
        const QDate d(Jahr, monat, tag);
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    default:
        return std::nullopt;
    }
}

void SetHeuteFunktion(std::function<QDate()> heute)
{
    g_heute = std::move(heute);
}

bool CheckDBUpdates()
{
    return run(QString());
}

bool CheckDBUpdatesUpTo(const QString &lastVersion)
{
    return run(lastVersion);
}

QString ReadVersion()
{
    if (!ObjData || !tableExists(QStringLiteral("VersionQD")))
        return QString();
    QString v;
    return readVersionRow(&v) ? v : QString();
}

} // namespace modDBUpdates
