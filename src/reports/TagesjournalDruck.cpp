/*
 * Builds the input of the printed daily journal for one employee and day. Parameter turns the
 * caption struct into seven named header values. The two statements read the day's attendances and
 * work bookings, each left-joined with its correction row, so a booking without a correction still
 * appears with empty correction columns. LeseBuchungen opens the data layer's connection, runs
 * both statements with the employee id bound to their placeholder, and disconnects before it
 * returns.
 */
#include "TagesjournalDruck.h"

#include "Objects.h"
#include "clsData.h"

namespace TagesjournalDruck {

namespace {
// Correction and status columns shared by both statements. The column list before it ends in a
// comma, and its own trailing blank keeps the following "from" a separate word.
const char *const kKorrektur =
    "b.OrigVon, b.OrigVonModUser, b.OrigVonModDatum, b.OrigBis, b.OrigBisModUser, b.OrigBisModDatum, "
    "b.KorrVon, b.KorrVonModUser, b.KorrVonModDatum, b.KorrBis, b.KorrBisModUser, b.KorrBisModDatum, "
    "b.Bemerkung, a.Status, a.StatusModUser, a.StatusModDatum, a.StatusBemerkung ";
}

QVector<QPair<QString, QString>> Parameter(const QDate &datum, const Kopf &kopf)
{
    return {
        {QStringLiteral("Datum"), datum.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Mitarbeiter"), kopf.Mitarbeiter},
        {QStringLiteral("SchichtBez"), kopf.SchichtBez},
        {QStringLiteral("SchichtVon"), kopf.SchichtVon},
        {QStringLiteral("SchichtBis"), kopf.SchichtBis},
        {QStringLiteral("SchichtPausen"), kopf.SchichtPausen},
        {QStringLiteral("Ausfallzeiten"), kopf.Ausfallzeiten},
    };
}

QString AnwesenheitenSql(const QDate &datum)
{
    return QStringLiteral("select a.LfdNr, a.Datum, a.Von, a.Bis, a.Stunden, a.StundenOhnePause, a.VonModUser, "
                          "a.VonModDatum, a.BisModUser, a.BisModDatum, ")
           + QLatin1String(kKorrektur)
           + QStringLiteral("from QD_Anwesenheiten a left join QD_Anwesenheiten_Korrektur b on b.KorrLfdNr = a.LfdNr "
                            "where a.MitarbeiterID = ? and a.Datum = ")
           + ObjData->GetSQLDatum(datum) + QStringLiteral(" order by a.Datum, a.Von");
}

QString ArbeitenSql(const QDate &datum)
{
    return QStringLiteral("select a.LfdNr, a.Datum, a.Von, a.Bis, a.Stunden, a.VonModUser, a.VonModDatum, "
                          "a.BisModUser, a.BisModDatum, a.Taetigkeit, a.Zusatz1, a.Zusatz2, ")
           + QLatin1String(kKorrektur)
           + QStringLiteral("from QD_Arbeiten a left join QD_Arbeiten_Korrektur b on b.KorrLfdNr = a.LfdNr "
                            "where a.MitarbeiterID = ? and a.Datum = ")
           + ObjData->GetSQLDatum(datum) + QStringLiteral(" order by a.Datum, a.Von");
}

bool LeseBuchungen(int mitarbeiterID, const QDate &datum, Recordset &anwesenheiten, Recordset &arbeiten)
{
    if (!ObjData || !ObjData->Connect())
        return false;
    // Through the && the work query runs only when the attendance query succeeded; on a failure
    // arbeiten stays as the data layer left it, and Disconnect still runs.
    const bool ok = ObjData->GetQueryRecordset(AnwesenheitenSql(datum), {mitarbeiterID}, anwesenheiten)
                    && ObjData->GetQueryRecordset(ArbeitenSql(datum), {mitarbeiterID}, arbeiten);
    ObjData->Disconnect();
    return ok;
}

} // namespace TagesjournalDruck
