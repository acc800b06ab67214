// Two programs saving one employee's roster week 100 times each at the same time
// leave one day-plan row per day and one week-model row for the week.

#include "DienstplanTestdaten.h"

#include <QProcess>
#include <QtTest>

using namespace Dienstplandaten;

class tst_dienstplan_parallel : public QObject {
    Q_OBJECT
private slots:
    void zweiArbeitsplaetze()
    {
        TestClock clock;
        FixtureDb fx(clockOptions(clock, Fixture::Mode::Bare));
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        QVERIFY(Anlegen(fx.db()));
        fx.db().CloseDriverConnection();
        QProcess a, b;
        a.start(QStringLiteral(DIENSTPLAN_PEER_EXE), {fx.folder(), QStringLiteral("100"), QStringLiteral("1")});
        b.start(QStringLiteral(DIENSTPLAN_PEER_EXE), {fx.folder(), QStringLiteral("100"), QStringLiteral("2")});
        QVERIFY(a.waitForFinished(90000));
        QVERIFY(b.waitForFinished(90000));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        QCOMPARE(zeilen(fx.db(), "select count(*) from MitarbeiterWaz where M_ID=1 and KW=13 and Jahr=2024"), 1);
        QCOMPARE(zeilen(fx.db(), "select count(*) from (select Datum from MitarbeiterTaz where M_ID=1 "
                                 "group by Datum having count(*) > 1) x"), 0);
        const int tage = zeilen(fx.db(), "select count(*) from MitarbeiterTaz where M_ID=1 and Datum>=#2024/03/25# and Datum<=#2024/03/31#");
        QVERIFY(tage == 5 || tage == 6);
        // Both saves wrote one model each time, never a mixture of the two.
        QCOMPARE(zeilen(fx.db(), "select count(distinct TazID) from MitarbeiterTaz where M_ID=1 and Datum>=#2024/03/25# and Datum<=#2024/03/31#"), 1);
        QVERIFY_NO_MESSAGES(fx);
    }
};

QTEST_MAIN(tst_dienstplan_parallel)
#include "tst_dienstplan_parallel.moc"
