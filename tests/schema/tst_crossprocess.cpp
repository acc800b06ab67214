// Two programs (two processes) on one database file: settings and change stamps
// written by one are seen by the other after the stamps' re-read interval; programs
// starting together on a database without the holiday table create it once.
#include <QtTest>

#include "FixtureDb.h"

class tst_crossprocess : public QObject {
    Q_OBJECT
private slots:
    void settingAndStampAcrossProcesses();
    void feiertageBeiGleichzeitigemStart();

private:
    QString peer(const FixtureDb &fx, const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(SCHEMA_PEER_EXE), QStringList{fx.folder()} + args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            return QStringLiteral("<timeout>");
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

void tst_crossprocess::settingAndStampAcrossProcesses()
{
    TestClock clock(QDateTime::currentDateTime());
    FixtureDb::Options o;
    o.mode = Fixture::Mode::Demo;
    o.clock = clock.fn();
    FixtureDb fx(o);
    QVERIFY2(fx.ok(), qPrintable(fx.error()));

    // The other program writes; this one still answers from its copy, then re-reads.
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QString());
    const QDateTime stamp2 = ObjDBUpdates->GetLastUpdate(2);
    QCOMPARE(peer(fx, {"set", "Kurztasten", "1"}), QString());
    QCOMPARE(peer(fx, {"stamp", "2"}), QString());
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QString());
    QCOMPARE(ObjDBUpdates->GetLastUpdate(2), stamp2);
    clock.now = clock.now.addSecs(clsDBUpdates::ReReadSeconds + 1);
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QStringLiteral("1"));
    QVERIFY(ObjDBUpdates->GetLastUpdate(2) != stamp2);

    // This program writes; the other one reads it.
    QVERIFY(ObjSettings->SetSetting("Kurztasten", 1, "0"));
    QCOMPARE(peer(fx, {"get", "Kurztasten"}), QStringLiteral("0"));
    QVERIFY(ObjDBUpdates->SetNewUpdate(3));
    QCOMPARE(peer(fx, {"lastupdate", "3"}), ObjDBUpdates->GetLastUpdate(3).toString(Qt::ISODate));
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

// Several workstations start at the same moment on a database that lacks the holiday
// table: each one's start-up creates the holiday object, which creates the table with
// its defaults when it is missing. Whatever the timing, the table ends up with the 18
// default rows once, and no workstation shows an error ("table already exists", a key
// written twice). Repeated, so that the start-ups really overlap.
void tst_crossprocess::feiertageBeiGleichzeitigemStart()
{
    FixtureDb fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    const int runden = 12, arbeitsplaetze = 3;
    for (int runde = 0; runde < runden; ++runde) {
        if (fx.db().TableExists("Feiertage"))
            QVERIFY(fx.db().Execute("drop table Feiertage"));
        QVERIFY(!fx.db().TableExists("Feiertage"));
        fx.db().CloseDriverConnection();

        const QString start = fx.folder() + QStringLiteral("/start%1").arg(runde);
        QList<QProcess *> peers;
        for (int i = 0; i < arbeitsplaetze; ++i) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(SCHEMA_PEER_EXE), {fx.folder(), QStringLiteral("feiertage"), start});
            QVERIFY(p->waitForStarted(10000));
            peers << p;
        }
        QFile go(start);
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QStringList fehler;
        for (QProcess *p : peers) {
            if (!p->waitForFinished(30000))
                p->kill();
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                fehler << QString::fromUtf8(p->readAllStandardError()).trimmed();
            delete p;
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("Runde %1: %2").arg(runde).arg(fehler.join('\n'))));

        Recordset rs;
        QVERIFY(fx.db().GetQueryRecordset(
            "select count(*), count(distinct FT_ID), min(FT_ID), max(FT_ID) from Feiertage", rs));
        QCOMPARE(rs.value(0).toInt(), 18);
        QCOMPARE(rs.value(1).toInt(), 18);
        QCOMPARE(rs.value(2).toInt(), 1);
        QCOMPARE(rs.value(3).toInt(), 18);
        QVERIFY(fx.db().GetQueryRecordset("select FT_Bez from Feiertage where FT_ID=16", rs));
        QCOMPARE(rs.value(0).toString(), QStringLiteral("1. Weihnachtstag"));
    }
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

QTEST_GUILESS_MAIN(tst_crossprocess)
#include "tst_crossprocess.moc"
