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
#include "AndererArbeitsplatz.h"
#include "clsSettings.h"
#include "clsTeam.h"
#include "modMeldungen.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

struct Meldung {
    QMessageBox::Icon icon;
    QString text;
    QString titel;
};

// Records every message box; answers with a fixed button (Yes unless set).
// `beimZeigen`, when set, runs as each box is shown, to record what the window
// behind it shows at that moment.
struct MeldungsRekorder {
    QList<Meldung> meldungen;
    int antwort = QMessageBox::Yes;
    std::function<void()> beimZeigen;
    MeldungsRekorder()
    {
        modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text,
                                              QMessageBox::StandardButtons) {
            if (beimZeigen)
                beimZeigen();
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
