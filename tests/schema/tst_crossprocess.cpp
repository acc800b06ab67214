// Two programs (two processes) on one database file: settings and change stamps
// written by one are seen by the other after the stamps' re-read interval.
#include <QtTest>

#include "FixtureDb.h"

class tst_crossprocess : public QObject {
    Q_OBJECT
private slots:
    void settingAndStampAcrossProcesses();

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

QTEST_GUILESS_MAIN(tst_crossprocess)
#include "tst_crossprocess.moc"
