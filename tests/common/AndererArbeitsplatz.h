#pragma once
// Test helper (header only): a second workstation on the same database file, in
// the same test program. It has a connection and change stamps of its own and, when
// made with a "today", team, employee and settings objects of its own. What it does
// runs inside Tut(): meanwhile the program-wide objects (ObjData, ObjDBUpdates and
// those it has) are its own, as they are in its own program, so that it writes
// through the same services a workstation uses.
//
//   AndererArbeitsplatz anderer(fx.newConnection());
//   anderer.Tut([](clsData &db) { ... Speichere(db, ...) ... });
//   AndererArbeitsplatz a(fx.newConnection(), heute);
//   a.Tut([&] { TeamService::SpeichereTeam(*a.team, id, "Lack", "0"); });
//
// Inhalt(db, sql) (Inhalt.h) gives every row of a query as a line of text, to compare
// table contents before and after a refused save.

#include "DomainObjects.h"
#include "Inhalt.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "clsData.h"
#include "clsMitarbeiter.h"
#include "clsSettings.h"
#include "clsTeam.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <type_traits>

class AndererArbeitsplatz {
public:
    explicit AndererArbeitsplatz(std::unique_ptr<clsData> verbindung) : db(std::move(verbindung))
    {
        Tut([this] { stamps = std::make_unique<clsDBUpdates>(); });
    }
    // With team, employee and settings objects of its own; the employee object's
    // "today" is `tag`.
    AndererArbeitsplatz(std::unique_ptr<clsData> verbindung, const QDate &tag) : AndererArbeitsplatz(std::move(verbindung))
    {
        heute = tag;
        Tut([this] {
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

    // Runs f() or f(its connection) as this workstation.
    template <class F>
    void Tut(F f)
    {
        clsData *d = ObjData;
        clsDBUpdates *u = ObjDBUpdates;
        clsSettings *s = ObjSettings;
        clsTeam *t = ObjTeam;
        clsMitarbeiter *m = ObjMitarbeiter;
        ObjData = db.get();
        ObjDBUpdates = stamps ? stamps.get() : u;
        if (settings)
            ObjSettings = settings.get();
        if (team)
            ObjTeam = team.get();
        if (mitarbeiter)
            ObjMitarbeiter = mitarbeiter.get();
        if constexpr (std::is_invocable_v<F, clsData &>)
            f(*db);
        else
            f();
        ObjData = d;
        ObjDBUpdates = u;
        ObjSettings = s;
        ObjTeam = t;
        ObjMitarbeiter = m;
    }

    std::unique_ptr<clsData> db;
    std::unique_ptr<clsDBUpdates> stamps;
    std::unique_ptr<clsTeam> team;
    std::unique_ptr<clsMitarbeiter> mitarbeiter;
    std::unique_ptr<clsSettings> settings;
    QDate heute;
};
