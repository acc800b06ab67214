/*
 * Sets up a fixture database for the target/actual tests and fills the global objects `ObjTeam`,
 * `ObjMitarbeiter` and `ObjFeiertage` from it; the destructor sets them back to null. The helper
 * methods write plan, attendance, work, absence and slot rows through `ObjData` and return whether
 * the write worked, so a test can wrap them in `QVERIFY`. If the fixture fails to open, the
 * constructor stops before creating any object, and each test must check `fx.ok()` before it uses
 * the helpers. `Zeilentexte` flattens a row set into strings that a data-driven test can compare.
 */
#pragma once
// Rows for the target/actual evaluation on the demo fixture: day models, plans,
// attendances, work bookings and absences written with clsData::InsertRow.
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "Objects.h"
#include "clsData.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsTeam.h"

#include "Recordset.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

struct SollIstUmgebung {
    FixtureDb fx;
    std::unique_ptr<clsTeam> team;
    std::unique_ptr<clsMitarbeiter> mitarbeiter;
    std::unique_ptr<clsFeiertage> feiertage;
    QDate heute{2024, 3, 5};
    // Shared sequence for `LfdNr` in all three booking tables; it is incremented before each use,
    // so the first row gets 1001 and no two rows from one environment share a number.
    int lfd = 1000;

    SollIstUmgebung()
    {
        if (!fx.ok())
            return;
        team = std::make_unique<clsTeam>(fx.db(), *fx.dbUpdates());
        mitarbeiter = std::make_unique<clsMitarbeiter>(fx.db(), *fx.dbUpdates());
        // The lambda reads `heute` each time it is called, so a test can change the date after
        // construction and the employee object sees the new value.
        mitarbeiter->SetHeute([this] { return heute; });
        feiertage = std::make_unique<clsFeiertage>();
        ObjTeam = team.get();
        ObjMitarbeiter = mitarbeiter.get();
        ObjFeiertage = feiertage.get();
        // Slots 6 to 9 empty unless a test names them.
        ObjData->Execute(QStringLiteral("update Taetigkeiten set Bezeichnung = null where Nr >= 6"));
    }
    // Clears the globals before the unique_ptrs destroy the objects, so no global is left pointing
    // at a deleted object.
    ~SollIstUmgebung()
    {
        ObjTeam = nullptr;
        ObjMitarbeiter = nullptr;
        ObjFeiertage = nullptr;
    }

    static QDateTime tag(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

    bool plan(int ma, const QDate &d, double stunden)
    {
        // One day model per hour value: 8.0 hours gives TazID 1300 and 7.5 hours gives 1250.
        const int taz = int(stunden * 100) + 500;
        Recordset rs;
        ObjData->GetQueryRecordset(QStringLiteral("select TazID from Tagesarbeitszeiten where TazID = ?"), {taz}, rs);
        // A day model that already exists is reused. Only a failed insert of a new model makes the
        // method return false before the plan row is written.
        if (rs.recordCount() == 0
            && !ObjData->InsertRow(QStringLiteral("Tagesarbeitszeiten"),
                                   {{"TazID", taz}, {"Bez", QStringLiteral("Plan %1").arg(stunden)}, {"Stunden", stunden}}))
            return false;
        return ObjData->InsertRow(QStringLiteral("MitarbeiterTaz"), {{"M_ID", ma}, {"Datum", tag(d)}, {"TazID", taz}});
    }
    bool anwesenheit(int ma, const QDate &d, double stunden, int status = 0)
    {
        // Every attendance starts at 08:00 and `Bis` is derived from the hours. For example, 2.5
        // hours gives 10:30.
        return ObjData->InsertRow(QStringLiteral("QD_Anwesenheiten"),
                                  {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"Datum", tag(d)},
                                   {"Von", QDateTime(d, QTime(8, 0))}, {"Bis", QDateTime(d, QTime(8, 0)).addSecs(int(stunden * 3600))},
                                   {"Stunden", stunden}, {"StundenOhnePause", stunden}, {"Status", status}});
    }
    bool arbeit(int ma, const QDate &d, const QString &taetigkeit, double stunden, int status = 0)
    {
        // `Von` and `Bis` are fixed at 08:00–09:00 whatever `stunden` says; only the `Stunden`
        // column carries the value.
        return ObjData->InsertRow(QStringLiteral("QD_Arbeiten"),
                                  {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"Datum", tag(d)},
                                   {"Von", QDateTime(d, QTime(8, 0))}, {"Bis", QDateTime(d, QTime(9, 0))},
                                   {"Taetigkeit", taetigkeit}, {"Stunden", stunden}, {"Status", status}});
    }
    bool abwesenheit(int ma, const QDate &von, const QDate &bis, double stunden, int urlaub, int flex)
    {
        return ObjData->InsertRow(QStringLiteral("AusfallzeitenQD"),
                                  {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"DatumVon", tag(von)},
                                   {"DatumBis", tag(bis)}, {"Stunden", stunden}, {"Tage", 1},
                                   {"Grund", QStringLiteral("Test")}, {"IsUrlaub", urlaub}, {"Flexzeit", flex}});
    }
    bool slot(int nr, const QVariant &name)
    {
        return ObjData->Execute(QStringLiteral("update Taetigkeiten set Bezeichnung = ? where Nr = ?"), {name, nr});
    }
};

// The rows of a row set as "a|b|c" texts of the columns 0..letzteSpalte, trailing
// empty cells left out, so a table of cases can compare whole rows.
inline QStringList Zeilentexte(const Recordset &rs, int letzteSpalte)
{
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList z{rs.valueAt(r, 0).toString()};
        for (int c = 1; c <= letzteSpalte; ++c)
            z << rs.valueAt(r, c).toString();
        // Column 0 is always kept. A row {2, "Abel, Anna", "", "", ""} becomes "2|Abel, Anna" and
        // {1, "", "", "", ""} becomes "1".
        while (z.size() > 1 && z.last().isEmpty())
            z.removeLast();
        l << z.join('|');
    }
    return l;
}
