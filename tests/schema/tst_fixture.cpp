// The fixture library and the quandro-fixture tool.
#include <QtTest>

#include "FixtureDb.h"
#include "SchemaTestUtil.h"

using namespace SchemaTest;

class tst_fixture : public QObject {
    Q_OBJECT
private slots:
    void bareHasTablesWithoutProgramColumns();
    void demoRows();
    void refusesToOverwrite();
    void toolCommandLine();
};

void tst_fixture::bareHasTablesWithoutProgramColumns()
{
    FixtureDb fx(Fixture::Mode::Bare, false);
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QStringList expected = Fixture::TableNames();
    expected.sort(Qt::CaseInsensitive);
    QStringList got = tables(db);
    got.sort(Qt::CaseInsensitive);
    QCOMPARE(got, expected);
    QCOMPARE(columns(db, "Mitarbeiter").join(','),
             QStringLiteral("MitarbeiterID,TeamID,Nachname,Vorname,Login,Von,Bis,Serviceberater"));
    QCOMPARE(columns(db, "AusfallGruende").join(','), QStringLiteral("GrundID,Bez,Farbe"));
    QCOMPARE(columns(db, "Ausfallzeiten").join(','),
             QStringLiteral("MitarbeiterID,AusfallVon,AusfallBis,Stunden,Grund,AsID"));
    for (const QString &t : Fixture::TableNames()) {
        const int n = rows(db, t).size();
        const int want = t == QLatin1String("Settings") ? 2 : t == QLatin1String("Version") ? 1 : 0;
        QVERIFY2(n == want, qPrintable(t + QStringLiteral(": %1 rows").arg(n)));
    }
    QCOMPARE(scalar(db, "select [Value] from Settings where Bez='awfaktor'").toString(), QStringLiteral("10"));
}

void tst_fixture::demoRows()
{
    FixtureDb fx;   // Demo, set up, demo logins
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    QCOMPARE(scalar(db, "select count(*) from Team where DelKZ=0").toInt(), 2);
    QCOMPARE(scalar(db, "select count(*) from Mitarbeiter").toInt(), 8);
    QCOMPARE(scalar(db, "select count(*) from MitarbeiterZeiten").toInt(), 56);
    QCOMPARE(scalar(db, "select count(*) from Mitarbeiter where Serviceberater='1' and Typ=1").toInt(), 1);
    // Text columns compare without regard to case.
    QCOMPARE(scalar(db, "select MitarbeiterID from Mitarbeiter where Nachname='BERGER'").toInt(), 1);
    // One employee left last year.
    QCOMPARE(scalar(db, "select MitarbeiterID from Mitarbeiter where Bis<?",
                    {QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0))})
                 .toInt(),
             Fixture::Demo::Ausgeschieden);
    QCOMPARE(scalar(db, "select count(*) from AusfallGruende where Farbe<>0 and KurzBez is not null").toInt(), 6);
    QCOMPARE(scalar(db, "select count(*) from AusfallzeitenQD").toInt(),
             scalar(db, "select count(*) from Ausfallzeiten").toInt());
    QCOMPARE(scalar(db, "select count(*) from Arbeiten a inner join DMSKX_Auftraege d on a.TerminID=d.TerminID").toInt(), 4);
    for (const Fixture::DemoLogin &l : Fixture::DemoLogins()) {
        Recordset rs;
        QVERIFY(db.GetQueryRecordset("select * from MitarbeiterQD where MitarbeiterID=?", {l.mitarbeiterID}, rs));
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value("Kennwort").toString(), QString::fromUtf8(l.kennwort));
        QCOMPARE(rs.value("Rechte").toString(), QString::fromLatin1(l.rechte));
        QCOMPARE(rs.value("Flexzeitkonto").toDouble(), 0.0);
    }
    QVERIFY(fx.messages().isEmpty());
}

void tst_fixture::refusesToOverwrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sub/a.db");
    QString error;
    QVERIFY2(Fixture::Create(file, Fixture::Mode::Bare, &error), qPrintable(error));
    QVERIFY(!Fixture::Create(file, Fixture::Mode::Demo, &error));
    QVERIFY(error.contains("exists"));
    QVERIFY2(Fixture::Create(file, Fixture::Mode::Demo, &error, true), qPrintable(error));
}

void tst_fixture::toolCommandLine()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("demo/quandro.db");
    auto run = [](const QStringList &args) {
        QProcess p;
        p.start(QStringLiteral(QUANDRO_FIXTURE_EXE), args);
        p.waitForFinished(30000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QCOMPARE(run({"--demo", "--ini", file}), 0);
    QCOMPARE(modAllgemein::GetIniWert(dir.filePath("demo/settings.ini"), "Allgemein", "DBQ", ""),
             QStringLiteral("quandro.db"));
    QCOMPARE(run({"--demo", file}), 1);               // exists
    QCOMPARE(run({"--bare", "--force", file}), 0);
    QCOMPARE(run({file}), 2);
    QCOMPARE(run({"--bare", "--demo", file}), 2);

    // The demo form is set up and can be logged into.
    QCOMPARE(run({"--demo", "--force", file}), 0);
    {
        FixtureDb::Options o;
        o.mode = Fixture::Mode::Bare;
        o.runDbUpdates = false;
        FixtureDb fx(o);   // only for the program folder and error recording
        QVERIFY(fx.ok());
        modAllgemein::SetIniWert(fx.iniFile(), "Allgemein", "DBQ", file);
        auto db = fx.newConnection();
        QCOMPARE(scalar(*db, "select Rechte from MitarbeiterQD where Kennwort='admin'").toString(),
                 QStringLiteral("1110"));
        ObjData = db.get();
        QCOMPARE(modDBUpdates::ReadVersion(), modDBUpdates::CurrentVersion);
        ObjData = &fx.db();
        QVERIFY(fx.messages().isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_fixture)
#include "tst_fixture.moc"
