/*
 * Keeps the texts of the program's table and index definitions as static C strings and turns them
 * into QStrings on each call. Tables and Indexes return them in array order; TableDefinition and
 * IndexesOf search the arrays by exact, case-sensitive name. Nothing is cached, so each call
 * builds new lists.
 */
#include "SchemaQD.h"

namespace SchemaQD {
namespace {

// One entry of kTables: the table name used as lookup key, and its full create statement.
struct TableText {
    const char *name;
    // Holds only ASCII text, so QString::fromLatin1 converts it character for character.
    const char *definition;
};

// Columns of the set-up (or of the step that creates the table), in their order.
const TableText kTables[] = {
    {"MitarbeiterQD",
     "create table dbo.MitarbeiterQD(MitarbeiterID int primary key, Kennwort varchar(50), Rechte varchar(10), "
     "Leistungsindex int)"},
    {"QD_Anwesenheiten",
     "create table dbo.QD_Anwesenheiten(LfdNr int primary key, MitarbeiterID int, Datum datetime, Von datetime, "
     "Bis datetime, Stunden single, VonModUser varchar(100), VonModDatum datetime, BisModUser varchar(100), "
     "BisModDatum datetime)"},
    {"QD_Arbeiten",
     "create table dbo.QD_Arbeiten(LfdNr int primary key, MitarbeiterID int, Datum datetime, Von datetime, "
     "Bis datetime, Zusatz1 varchar(50), Zusatz2 varchar(50), Produktiv int, Pause int, Stunden single, "
     "Taetigkeit varchar(50), VonModUser varchar(100), VonModDatum datetime, BisModUser varchar(100), "
     "BisModDatum datetime, Status int, StatusModUser varchar(100), StatusModDatum datetime, "
     "StatusBemerkung varchar(250))"},
    {"QD_Anwesenheiten_Korrektur",
     "create table dbo.QD_Anwesenheiten_Korrektur(KorrLfdNr int, OrigVon datetime, OrigVonModUser varchar(100), "
     "OrigVonModDatum datetime, OrigBis datetime, OrigBisModUser varchar(100), OrigBisModDatum datetime, "
     "KorrVon datetime, KorrVonModUser varchar(100), KorrVonModDatum datetime, KorrBis datetime, "
     "KorrBisModUser varchar(100), KorrBisModDatum datetime, Bemerkung varchar(250))"},
    {"QD_Arbeiten_Korrektur",
     "create table dbo.QD_Arbeiten_Korrektur(KorrLfdNr int, OrigVon datetime, OrigVonModUser varchar(100), "
     "OrigVonModDatum datetime, OrigBis datetime, OrigBisModUser varchar(100), OrigBisModDatum datetime, "
     "OrigTaetigkeit varchar(50), OrigZusatz1 varchar(50), OrigZusatz2 varchar(50), KorrVon datetime, "
     "KorrVonModUser varchar(100), KorrVonModDatum datetime, KorrBis datetime, KorrBisModUser varchar(100), "
     "KorrBisModDatum datetime, KorrTaetigkeit varchar(50), KorrZusatz1 varchar(50), KorrZusatz2 varchar(50), "
     "Bemerkung varchar(250), KorrOtherModUser varchar(100), KorrOtherModDatum datetime)"},
    {"Taetigkeiten",
     "create table dbo.Taetigkeiten(Nr int primary key, Bezeichnung varchar(50), Produktiv int, Pausenzeit int, "
     "Zusatz1 varchar(50), Zusatz2 varchar(50), Typ int)"},
    {"QD_GruppenAktionenVerbieten", "create table QD_GruppenAktionenVerbieten(Gruppe int, Nr int, Verboten int)"},
    {"KorrekturBemerkungen", "create table dbo.KorrekturBemerkungen(BemID int primary key, Bem varchar(80))"},
    {"Tagesarbeitszeiten",
     "create table dbo.Tagesarbeitszeiten(TazID int primary key, Bez varchar(50), AVon datetime, ABis datetime, "
     "P1Von datetime, P1Bis datetime, P2Von datetime, P2Bis datetime, P3Von datetime, P3Bis datetime, "
     "GVon datetime, GBis datetime, Stunden single)"},
    {"Wochenarbeitszeiten",
     "create table dbo.Wochenarbeitszeiten(WazID int primary key, Bez varchar(50), Von datetime, Bis datetime)"},
    {"Waz_Taz", "create table dbo.Waz_Taz(WazID int, Wochentag int, TazID int)"},
    {"MitarbeiterWaz", "create table dbo.MitarbeiterWaz(M_ID int, WazID int, KW int, Jahr int)"},
    {"MitarbeiterTaz", "create table dbo.MitarbeiterTaz(M_ID int, Datum datetime, TazID int)"},
    {"AusfallzeitenQD",
     "create table dbo.AusfallzeitenQD(LfdNr int primary key, MitarbeiterID int, DatumVon datetime, "
     "ZeitVon datetime, DatumBis datetime, ZeitBis datetime, Tage single, Stunden single, Grund varchar(80), "
     "IsUrlaub int)"},
    {"QD_Jahresurlaub",
     "create table dbo.QD_Jahresurlaub(MitarbeiterID int, Jahr int, Urlaub single, ResturlaubVorjahr single)"},
    {"FlexzeitProtokoll",
     "create table dbo.FlexzeitProtokoll(MitarbeiterID int, Datum datetime, AlterStand single, "
     "AlteStunden single, NeuerKontostand single, NeueStunden single, SollStunden single, IstStunden single, "
     "AType int, ModDatum datetime, ModUser int)"},
    {"QD_AuftragsInfo",
     "create table dbo.QD_AuftragsInfo(Auftragsnr varchar(20) primary key, Soll money, Garantie int)"},
    {"SettingsQD", "create table dbo.SettingsQD([Bez] varchar(50), [Type] int, [Value] varchar(250))"},
    {"VersionQD", "create table dbo.VersionQD(Major int, Minor int, revision int)"},
};

// One index of kIndexes; each index covers exactly one column.
struct IndexText {
    const char *name;
    const char *table;
    const char *column;
};

// Fifteen indexes in all: seven on QD_Arbeiten and two on each of Waz_Taz, MitarbeiterWaz,
// MitarbeiterTaz and QD_Jahresurlaub. Names follow the pattern table name, "_IDX" and a running
// number per table.
const IndexText kIndexes[] = {
    {"QD_Arbeiten_IDX1", "QD_Arbeiten", "MitarbeiterID"},
    {"QD_Arbeiten_IDX2", "QD_Arbeiten", "Datum"},
    {"QD_Arbeiten_IDX3", "QD_Arbeiten", "Von"},
    {"QD_Arbeiten_IDX4", "QD_Arbeiten", "Bis"},
    {"QD_Arbeiten_IDX5", "QD_Arbeiten", "Produktiv"},
    {"QD_Arbeiten_IDX6", "QD_Arbeiten", "Taetigkeit"},
    {"QD_Arbeiten_IDX7", "QD_Arbeiten", "Status"},
    {"Waz_Taz_IDX1", "Waz_Taz", "WazID"},
    {"Waz_Taz_IDX2", "Waz_Taz", "TazID"},
    {"MitarbeiterWaz_IDX1", "MitarbeiterWaz", "M_ID"},
    {"MitarbeiterWaz_IDX2", "MitarbeiterWaz", "WazID"},
    {"MitarbeiterTaz_IDX1", "MitarbeiterTaz", "M_ID"},
    {"MitarbeiterTaz_IDX2", "MitarbeiterTaz", "TazID"},
    {"QD_Jahresurlaub_IDX1", "QD_Jahresurlaub", "MitarbeiterID"},
    {"QD_Jahresurlaub_IDX2", "QD_Jahresurlaub", "Jahr"},
};

} // namespace

// Built from the three fields alone, with no owner prefix. Example: the entry for Waz_Taz_IDX1
// gives "create index Waz_Taz_IDX1 on Waz_Taz(WazID)".
QString IndexDef::statement() const
{
    return QStringLiteral("create index %1 on %2(%3)").arg(name, table, column);
}

// Linear scan with an exact comparison, so "qd_arbeiten" finds nothing where "QD_Arbeiten" does.
QString TableDefinition(const QString &table)
{
    for (const TableText &t : kTables)
        if (table == QLatin1String(t.name))
            return QString::fromLatin1(t.definition);
    // A null QString for an unknown name, which isEmpty treats as empty.
    return QString();
}

// Nineteen names, in the order of kTables, so a caller creating them in this order follows the
// definitions.
QStringList Tables()
{
    QStringList names;
    for (const TableText &t : kTables)
        names << QString::fromLatin1(t.name);
    return names;
}

// Returns all fifteen entries of kIndexes as new IndexDef values, in array order.
QList<IndexDef> Indexes()
{
    QList<IndexDef> list;
    for (const IndexText &i : kIndexes)
        list.append({QString::fromLatin1(i.name), QString::fromLatin1(i.table), QString::fromLatin1(i.column)});
    return list;
}

// Builds the full list and keeps the entries whose table matches exactly. Example: "QD_Arbeiten"
// gives its seven indexes, IDX1 to IDX7 in order; an unknown or differently cased name gives an
// empty list.
QList<IndexDef> IndexesOf(const QString &table)
{
    QList<IndexDef> list;
    for (const IndexDef &i : Indexes())
        if (i.table == table)
            list.append(i);
    return list;
}

} // namespace SchemaQD
