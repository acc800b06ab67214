#pragma once
// Shared set-up of the administration tests: a demo fixture database with the
// program-wide domain objects (teams, employees, holidays) on it, "today" fixed,
// and recorders for message boxes and the common error message.

#include "DomainObjects.h"
#include "FixtureDb.h"
#include "Objects.h"
#include "clsFeiertage.h"
#include "clsMitarbeiter.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsSettings.h"
#include "clsTeam.h"
#include "modMeldungen.h"

#include <QDate>
#include <QStringList>
#include <memory>

struct Meldung {
    QMessageBox::Icon icon;
    QString text;
    QString titel;
};

// Records every message box; answers with a fixed button (Yes unless set).
struct MeldungsRekorder {
    QList<Meldung> meldungen;
    int antwort = QMessageBox::Yes;
    MeldungsRekorder()
    {
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text,
                                              QMessageBox::StandardButtons) {
            meldungen << Meldung{icon, text, modMeldungen::LetzterMsgBoxTitel()};
            return antwort;
        });
    }
    ~MeldungsRekorder() { modMeldungen::SetMsgBoxHandler({}); }
    QStringList texte() const
    {
        QStringList l;
        for (const Meldung &m : meldungen)
            l << m.text;
        return l;
    }
};

// The program-wide domain objects on the fixture, with today fixed.
struct DomainUmgebung {
    std::unique_ptr<clsTeam> team;
    std::unique_ptr<clsMitarbeiter> mitarbeiter;
    std::unique_ptr<clsFeiertage> feiertage;
    QDate heute;

    explicit DomainUmgebung(FixtureDb &fx, const QDate &tag = QDate(2024, 3, 5)) : heute(tag)
    {
        team = std::make_unique<clsTeam>(fx.db(), *fx.dbUpdates());
        mitarbeiter = std::make_unique<clsMitarbeiter>(fx.db(), *fx.dbUpdates());
        mitarbeiter->SetHeute([this] { return heute; });
        feiertage = std::make_unique<clsFeiertage>();
        ObjTeam = team.get();
        ObjMitarbeiter = mitarbeiter.get();
        ObjFeiertage = feiertage.get();
    }
    ~DomainUmgebung()
    {
        ObjTeam = nullptr;
        ObjMitarbeiter = nullptr;
        ObjFeiertage = nullptr;
    }
};

// Another workstation on the same database file: its own connection, change stamps
// and team, employee and settings objects. What it does runs inside Bei(): the
// program-wide objects point at it meanwhile, as they do in its own program.
//
//   AndererArbeitsplatz a(*fx, Admindaten::Heute);
//   a.Bei([&] { TeamService::SpeichereTeam(*a.team, id, "Lack", "0"); });
struct AndererArbeitsplatz {
    std::unique_ptr<clsData> db;
    std::unique_ptr<clsDBUpdates> stamps;
    std::unique_ptr<clsTeam> team;
    std::unique_ptr<clsMitarbeiter> mitarbeiter;
    std::unique_ptr<clsSettings> settings;
    QDate heute;

    AndererArbeitsplatz(FixtureDb &fx, const QDate &tag) : heute(tag)
    {
        db = fx.newConnection();
        Bei([this] {
            stamps = std::make_unique<clsDBUpdates>();
            team = std::make_unique<clsTeam>(*db, *stamps);
            mitarbeiter = std::make_unique<clsMitarbeiter>(*db, *stamps);
            mitarbeiter->SetHeute([this] { return heute; });
            settings = std::make_unique<clsSettings>();
        });
    }
    ~AndererArbeitsplatz()
    {
        settings.reset();
        mitarbeiter.reset();
        team.reset();
        stamps.reset();
        if (db)
            db->Schliessen();
    }
    AndererArbeitsplatz(const AndererArbeitsplatz &) = delete;
    AndererArbeitsplatz &operator=(const AndererArbeitsplatz &) = delete;

    template <typename F>
    void Bei(F f)
    {
        clsData *d = ObjData;
        clsDBUpdates *u = ObjDBUpdates;
        clsSettings *s = ObjSettings;
        clsTeam *t = ObjTeam;
        clsMitarbeiter *m = ObjMitarbeiter;
        ObjData = db.get();
        ObjDBUpdates = stamps.get();
        ObjSettings = settings.get();
        ObjTeam = team.get();
        ObjMitarbeiter = mitarbeiter.get();
        f();
        ObjData = d;
        ObjDBUpdates = u;
        ObjSettings = s;
        ObjTeam = t;
        ObjMitarbeiter = m;
    }
};

// A table's rows as text, one line per row, in the query's order: what a test
// compares to see that nothing was written.
inline QStringList Inhalt(clsData &db, const QString &sql)
{
    QStringList zeilen;
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return {QStringLiteral("<Lesefehler>")};
    for (int r = 0; r < rs.rawRowCount(); ++r) {
        QStringList werte;
        for (const QVariant &v : rs.rawRow(r))
            werte << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen;
}

// One value of a query (first row, first column); invalid when there is no row.
inline QVariant Wert(clsData &db, const QString &sql, const QVariantList &params = {})
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, params, rs) || rs.eof())
        return QVariant();
    return rs.valueAt(0, 0);
}

#ifndef QVERIFY_NO_MESSAGES
#define QVERIFY_NO_MESSAGES(fx) QVERIFY2((fx).messages().isEmpty(), qPrintable((fx).messages().join(QLatin1Char('\n'))))
#endif
