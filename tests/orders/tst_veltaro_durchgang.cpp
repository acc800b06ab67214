// The clocking service with the real Veltaro implementation on the stand-in dealer
// database: order work on an open order is saved and gets the dealer system's
// target hours; on a billed order nothing is written.

#include "Buchungen.h"
#include "DealerDb.h"
#include "FixtureDb.h"
#include "TerminalTestdaten.h"
#include "VeltaroDienst.h"
#include "clsDMS_Veltaro.h"
#include "clsDurchgang.h"

#include <QtTest>

using namespace TT;

namespace {
// Passed to TT::Stempeln as the button number of the action to clock.
constexpr int kAuftragsarbeit = 3;   // button of "Auftragsarbeit"

// Returns the first column of the first row as an int, or -1 if the query fails or returns no row,
// so a failed query never passes as a count of 0.
int zaehle(const QString &sql, const QVariantList &p = {})
{
    Recordset rs;
    if (!ObjData->GetQueryRecordset(sql, p, rs) || rs.eof())
        return -1;
    return rs.value(0).toInt();
}
} // namespace

class tst_veltaro_durchgang : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DealerDb> dealer;
    std::unique_ptr<clsDMS_Veltaro> dms;
    TestClock clock{QDateTime(kTag, QTime(7, 0))};
    QStringList meldungen;
    // Holds ObjData->ConnectCount() taken at the moment each Veltaro message is raised.
    QList<int> verbindungen;
    QStringList warnungen;

    // Clocks order work for the given order number at the given time on the test clock's day, and
    // returns whether the clocking succeeded.
    bool stempeln(const QTime &zeit, const QString &auftragsnr, clsDurchgang &t)
    {
        return TT::Stempeln(t, clock.now, zeit, kAuftragsarbeit, auftragsnr);
    }

private slots:
    // The dealer database holds open order 100234 with 12 units and billed order 200100. The
    // Veltaro warning hook records each message together with the connection count at that moment.
    void initTestCase()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        // Bookings take their time from the test clock instead of the system clock.
        Buchungen::SetUhr(clock.fn());
        dir = std::make_unique<QTemporaryDir>();
        dealer = std::make_unique<DealerDb>(dir->path());
        QVERIFY2(dealer->addOffen(100234, 12), qPrintable(dealer->lastError()));
        QVERIFY(dealer->addAbgerechnet(200100));
        clsDMS_Veltaro::Anbindung a;
        a.warnung = [this](const QString &text) {
            meldungen << text;
            verbindungen << ObjData->ConnectCount();
        };
        dms = std::make_unique<clsDMS_Veltaro>(std::move(a));
        QVERIFY(Veltaro::SpeichereZDaten(dealer->dsn(), QString(), QString(), QString()));
    }
    // ObjDMS is cleared before dms is destroyed, so no global pointer to a freed object remains;
    // the rest is torn down in reverse order of creation.
    void cleanupTestCase()
    {
        ObjDMS = nullptr;
        Buchungen::SetUhr({});
        dms.reset();
        dealer.reset();
        dir.reset();
        fx.reset();
    }
    // Each test starts with emptied tables and no order info. Mechanic 1's password is set to
    // 1001, no user is logged in, and the recorders and fixture messages are cleared.
    void init()
    {
        QVERIFY(Leeren(fx->db()));
        QVERIFY(ObjData->Execute(QStringLiteral("delete * from QD_AuftragsInfo")));
        QVERIFY(ObjData->UpdateRows(QStringLiteral("MitarbeiterQD"), {{"Kennwort", "1001"}}, "MitarbeiterID=?",
                                    {Fixture::Demo::Mechaniker1}));
        modAllgemein::ClearAktuellerBenutzer();
        ObjDMS = dms.get();
        meldungen.clear();
        verbindungen.clear();
        warnungen.clear();
        fx->clearMessages();
    }
    void cleanup()
    {
        ObjDMS = nullptr;
        // Every test must end without fixture messages and without an open database connection.
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
        QCOMPARE(ObjData->ConnectCount(), 0);
    }

    void offenerAuftrag()
    {
        // The scheduling application plans 12 work units at a factor of 10 (1.2 hours);
        // the dealer system's 12 units at 5 minutes (1 hour) are the value that stays.
        clsDurchgang t;
        QVERIFY(t.CreateButtonListe());
        t.SetWarnungHandler([this](const QString &s) { warnungen << s; });
        QVERIFY(stempeln(QTime(8, 0), QStringLiteral("100234"), t));
        QVERIFY(meldungen.isEmpty());
        QVERIFY(warnungen.isEmpty());
        // Exactly one open (Status 0) order work row for 100234.
        QCOMPARE(zaehle(QStringLiteral("select count(*) from QD_Arbeiten where Zusatz1 = ? and Taetigkeit = "
                                       "'Auftragsarbeit' and Status = 0"),
                        {QStringLiteral("100234")}),
                 1);
        Recordset rs;
        QVERIFY(ObjData->GetQueryRecordset(
            QStringLiteral("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr = ?"), {"100234"}, rs));
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(0).toDouble(), 1.0);
        QCOMPARE(rs.value(1).toInt(), 0);
        // The clocking completed: the employee is logged out again.
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
    }

    void abgerechneterAuftrag()
    {
        clsDurchgang t;
        QVERIFY(t.CreateButtonListe());
        t.SetWarnungHandler([this](const QString &s) { warnungen << s; });
        // A billed order makes the clocking fail.
        QVERIFY(!stempeln(QTime(8, 0), QStringLiteral("200100"), t));
        QCOMPARE(meldungen, QStringList{Veltaro::Meldung4(QStringLiteral("200100"))});
        QCOMPARE(verbindungen, QList<int>{0});   // no connection open while the message waits
        // None of the four booking tables may receive a row.
        QCOMPARE(zaehle(QStringLiteral("select count(*) from QD_Arbeiten")), 0);
        QCOMPARE(zaehle(QStringLiteral("select count(*) from QD_Anwesenheiten")), 0);
        QCOMPARE(zaehle(QStringLiteral("select count(*) from QD_AuftragsInfo")), 0);
        QCOMPARE(zaehle(QStringLiteral("select count(*) from FlexzeitProtokoll")), 0);
    }

    void ungueltigeNummer()
    {
        clsDurchgang t;
        QVERIFY(t.CreateButtonListe());
        t.SetWarnungHandler([this](const QString &s) { warnungen << s; });
        // A number containing a letter is refused with the invalid-number message before anything
        // is written.
        QVERIFY(!stempeln(QTime(8, 0), QStringLiteral("10023A"), t));
        QCOMPARE(meldungen, QStringList{Veltaro::Meldung2()});
        QCOMPARE(zaehle(QStringLiteral("select count(*) from QD_Arbeiten")), 0);
    }
};

// Generates main, which runs every private slot with init and cleanup around each test.
QTEST_MAIN(tst_veltaro_durchgang)
#include "tst_veltaro_durchgang.moc"
