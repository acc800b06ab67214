// The manual flex-time correction: balance, log row and stamp in one
// transaction, a missing MitarbeiterQD row created, nothing changed after a
// failure, and the reading of the typed balance.

#include "AdminTestSupport.h"
#include "Admindaten.h"
#include "FlexzeitKorrektur.h"

#include <QtTest>

// Each test gets a fresh bare fixture that runs on a test clock, plus the admin data; the clock is
// moved by hand, so stamps and ModDatum can be compared exactly.
class tst_flexzeitkorrektur : public QObject {
    Q_OBJECT

    TestClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))};
    std::unique_ptr<FixtureDb> fx;

    // Reads one scalar from the fixture database.
    QVariant wert(const QString &sql) { return Wert(fx->db(), sql); }
    // Reads the change stamp under number 2, which a successful correction must move and a failed
    // one must leave as it was.
    QDateTime stempel() { return fx->dbUpdates()->GetLastUpdate(2); }

private slots:
    void init()
    {
        // clockOptions connects the test clock to the fixture, so the stamp store and the
        // correction see clock.now.
        FixtureDb::Options o = clockOptions(clock, Fixture::Mode::Bare);
        fx = std::make_unique<FixtureDb>(o);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        // Writes the employees the tests depend on: employee 1 with a balance of 5.5 and employee
        // 2 with -1.25, as the checks below show.
        QVERIFY(Admindaten::Schreibe(fx->db()));
    }
    void cleanup() { fx.reset(); }

    void korrektur()
    {
        const QDateTime vorher = stempel();
        // The clock moves on first, so the new stamp can differ from the one just read.
        clock.advance(60);
        // Arguments: database, stamp store, employee id, new balance, user id and time. Raw -25000
        // is -2.5 hours, which gives a raw unit of 1/10000 hour.
        QVERIFY(FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 1, Currency::fromRaw(-25000), 7, clock.now));
        QCOMPARE(wert(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1")).toDouble(), -2.5);
        Recordset rs;
        QVERIFY(fx->db().GetQueryRecordset(QStringLiteral("select * from FlexzeitProtokoll"), rs));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("MitarbeiterID")).toInt(), 1);
        // Datum is the day of the time passed in, at midnight, while ModDatum keeps the full time;
        // the four hour columns are written as 0 and AType as 3.
        QCOMPARE(rs.value(QStringLiteral("Datum")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(rs.value(QStringLiteral("AlterStand")).toDouble(), 5.5);
        QCOMPARE(rs.value(QStringLiteral("NeuerKontostand")).toDouble(), -2.5);
        for (const char *spalte : {"AlteStunden", "NeueStunden", "SollStunden", "IstStunden"})
            QCOMPARE(rs.value(QString::fromLatin1(spalte)).toDouble(), 0.0);
        QCOMPARE(rs.value(QStringLiteral("AType")).toInt(), 3);
        QCOMPARE(rs.value(QStringLiteral("ModDatum")).toDateTime(), clock.now);
        QCOMPARE(rs.value(QStringLiteral("ModUser")).toInt(), 7);
        QVERIFY(stempel() != vorher);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void unveraendertLogtTrotzdem()
    {
        // Setting the balance an employee already has still writes a log row, with the old value
        // equal to the new one; user id 0 is accepted.
        QVERIFY(FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 2, Currency::fromRaw(-12500), 0, clock.now));
        QCOMPARE(wert(QStringLiteral("select AlterStand from FlexzeitProtokoll")).toDouble(), -1.25);
        QCOMPARE(wert(QStringLiteral("select NeuerKontostand from FlexzeitProtokoll")).toDouble(), -1.25);
        QCOMPARE(wert(QStringLiteral("select ModUser from FlexzeitProtokoll")).toInt(), 0);
    }

    void leererStandZaehltNull()
    {
        // A null balance is logged as an old value of 0.
        QVERIFY(fx->db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=null where MitarbeiterID=3")));
        QVERIFY(FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 3, Currency::fromInt(4), 1, clock.now));
        QCOMPARE(wert(QStringLiteral("select AlterStand from FlexzeitProtokoll")).toDouble(), 0.0);
        QCOMPARE(wert(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=3")).toDouble(), 4.0);
    }

    void fehlendeZeileWirdAngelegt()
    {
        // Without a MitarbeiterQD row the save creates one holding the new balance (raw 15000 =
        // 1.5) and logs an old value of 0.
        QVERIFY(fx->db().Execute(QStringLiteral("delete from MitarbeiterQD where MitarbeiterID=8")));
        QVERIFY(FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 8, Currency::fromRaw(15000), 1, clock.now));
        QCOMPARE(wert(QStringLiteral("select count(*) from MitarbeiterQD where MitarbeiterID=8")).toInt(), 1);
        QCOMPARE(wert(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=8")).toDouble(), 1.5);
        QCOMPARE(wert(QStringLiteral("select AlterStand from FlexzeitProtokoll where MitarbeiterID=8")).toDouble(), 0.0);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void fehlschlagAendertNichts()
    {
        // The trigger makes the insert into the log fail inside the transaction, so the balance
        // update made in the same transaction must be undone too.
        QVERIFY(fx->db().Execute(QStringLiteral(
            "create trigger nein before insert on FlexzeitProtokoll begin select raise(abort, 'gesperrt'); end")));
        const QDateTime vorher = stempel();
        clock.advance(60);
        // The save reports failure and logs exactly one database message; the balance stays 5.5
        // and the stamp keeps its old value.
        QVERIFY(!FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 1, Currency::fromInt(9), 1, clock.now));
        QCOMPARE(fx->takeMessages().size(), 1);
        QCOMPARE(wert(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=1")).toDouble(), 5.5);
        clock.advance(10);
        QCOMPARE(stempel(), vorher);
        // After the failure the database's connect count is back at 0.
        QCOMPARE(fx->db().ConnectCount(), 0);
    }

    void ungespeicherterMitarbeiter()
    {
        // Employee id 0 is refused before anything is logged.
        QVERIFY(!FlexzeitKorrektur::Speichern(fx->db(), *fx->dbUpdates(), 0, Currency::fromInt(9), 1, clock.now));
        QCOMPARE(wert(QStringLiteral("select count(*) from FlexzeitProtokoll")).toInt(), 0);
    }

    // LeseKontostand takes a comma or a point as the decimal mark: "-2,5" gives raw -25000 and
    // "3.75" gives 37500. Letters, an empty text and a 16-digit number are refused.
    void eingabe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("comma") << "-2,5" << true << qint64(-25000);
        QTest::newRow("point") << "3.75" << true << qint64(37500);
        QTest::newRow("formatted") << "0,00" << true << qint64(0);
        QTest::newRow("letters") << "viel" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("too large") << "1000000000000000" << false << qint64(0);
    }
    void eingabe()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        Currency c;
        QCOMPARE(FlexzeitKorrektur::LeseKontostand(text, &c), ok);
        // The raw value is checked only when the parse succeeds; after a refusal c is left
        // unchecked.
        if (ok)
            QCOMPARE(c.raw(), raw);
    }

    void farben()
    {
        // The result depends only on the sign, and one raw step either way is enough to count;
        // zero gives -1.
        QCOMPARE(FlexzeitKorrektur::KontostandFarbe(Currency::fromRaw(-1)), 0xC0C0FF);
        QCOMPARE(FlexzeitKorrektur::KontostandFarbe(Currency()), -1);
        QCOMPARE(FlexzeitKorrektur::KontostandFarbe(Currency::fromRaw(1)), 0xC0FFC0);
    }
};

QTEST_GUILESS_MAIN(tst_flexzeitkorrektur)
#include "tst_flexzeitkorrektur.moc"
