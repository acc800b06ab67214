// SIGTERM, SIGHUP and SIGINT reach the program's event loop and end it as
// "Beenden" does (the end handler records it here instead of ending the test). A
// signal that comes while a write transaction is open ends the program only once
// that transaction has committed, so the save is whole in the database.

#include "FixtureDb.h"
#include "Signalende.h"
#include "modMeldungen.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

class tst_signalende : public QObject {
    Q_OBJECT

    int m_enden = 0;

private slots:
    void initTestCase()
    {
        // The signals as a desktop session hands them on, whatever this test was
        // started with.
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signal, SIG_DFL);
        modMeldungen::SetEndeHandler([this] { ++m_enden; });
        QVERIFY(Signalende::Einrichten());
    }
    void cleanupTestCase() { modMeldungen::SetEndeHandler({}); }

    void signalBeendet_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalBeendet()
    {
        QFETCH(int, signal);
        m_enden = 0;
        QCOMPARE(::raise(signal), 0);
        // The handler only wrote into the pipe; the event loop ends the program.
        QCOMPARE(m_enden, 0);
        QTRY_COMPARE(m_enden, 1);
        QTest::qWait(50);
        QCOMPARE(m_enden, 1);
    }

    void signalInDerSchreibtransaktion()
    {
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        m_enden = 0;
        {
            clsData::Transaction tx(*ObjData);
            QVERIFY(tx.ok());
            QVERIFY(ObjData->Execute(QStringLiteral("insert into SettingsQD (Bez, [Type], [Value]) values ('SignalTest', 0, '1')")));
            QCOMPARE(::raise(SIGTERM), 0);
            // The event loop reads the signal, but the save under way is not cut off.
            QTest::qWait(100);
            QCOMPARE(m_enden, 0);
            QVERIFY(tx.commit());
        }
        // Once it is committed, the program ends.
        QCOMPARE(m_enden, 1);
        const QString datei = ObjData->Datenbank();
        ObjData->Schliessen();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pruefen"));
            db.setDatabaseName(datei);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select Value from SettingsQD where Bez = 'SignalTest'")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pruefen"));
    }
};

QTEST_MAIN(tst_signalende)
#include "tst_signalende.moc"
