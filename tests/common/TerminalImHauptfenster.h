#pragma once
// Test helper (header only): the terminal hosted in the main frame against the demo
// fixture, as the terminal's window tests use it. The program's key handling, the
// terminal's clock and key clock (both the test's), the program's messages recorded
// into `meldungen`; per test function a fresh fixture without bookings and the
// program's windows registered.
//
//   TerminalImHauptfenster u;
//   void initTestCase() { u.Einrichten(); }
//   void cleanupTestCase() { u.Aufraeumen(); }
//   void init() { QVERIFY2(u.Vorbereiten(), qPrintable(u.fehler)); }
//   void cleanup() { u.Nachbereiten(); }

#include "Buchungen.h"
#include "Darstellung.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "TerminalTestdaten.h"
#include "frmDurchgang.h"
#include "frmMain.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

struct TerminalImHauptfenster {
    std::unique_ptr<FixtureDb> fx;
    TestClock clock{QDateTime(TT::kTag, QTime(8, 0))};
    QStringList meldungen;
    qint64 tastenMs = 0;   // the terminal's key clock
    QString fehler;        // why Vorbereiten failed

    void Einrichten()
    {
        Darstellung::Einrichten();
        Buchungen::SetUhr(clock.fn());
        frmDurchgang::SetTastenUhr([this] { return tastenMs; });
        Meldungsboxen::Aufzeichnen(meldungen);
    }
    void Aufraeumen()
    {
        modMeldungen::SetMsgBoxHandler({});
        Buchungen::SetUhr({});
        frmDurchgang::SetTastenUhr({});
    }
    bool Vorbereiten()
    {
        fx = std::make_unique<FixtureDb>();
        fehler = fx->ok() ? QString() : fx->error();
        if (!fx->ok() || !TT::Leeren(fx->db()))
            return false;
        meldungen.clear();
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        return true;
    }
    void Nachbereiten()
    {
        frmMain::UnregisterAllFenster();
        modAllgemein::ClearAktuellerBenutzer();
        fx.reset();
    }

    // "Müller, Stefan" logs in at the terminal with his password and "Anmelden".
    static void Anmelden(frmDurchgang *t)
    {
        t->txtPasswort->setText(QStringLiteral("1001"));
        QTest::mouseClick(t->cmdLogin, Qt::LeftButton);
    }
};
