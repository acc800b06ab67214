// The fixture library and the quandro-fixture tool.
#include <QtTest>

#include "AusfallSerienService.h"
#include "DemoAusfall.h"
#include "DemoWorktime.h"
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "Korrekturliste.h"
#include "SchemaTestUtil.h"
#include "Tagesjournal.h"
#include "clsAusfallgruende.h"
#include "clsFeiertage.h"

using namespace SchemaTest;

class tst_fixture : public QObject {
    Q_OBJECT
private slots:
    void bareHasTablesWithoutProgramColumns();
    void demoRows();
    void refusesToOverwrite();
    void toolCommandLine();
    void toolIniNichtSchreibbar();
    void demoFillsEveryList();
    void demoAbsenceDaysLeaveHolidaysOut();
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
        FixtureDb fx(Fixture::Mode::Bare, false);   // only for the program folder and error recording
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

// --ini with a settings.ini that cannot be written (a folder of that name): the
// tool says so, naming the file, and exits 1.
void tst_fixture::toolIniNichtSchreibbar()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("demo/settings.ini")));
    const QString file = dir.filePath("demo/quandro.db");
    QProcess p;
    p.start(QStringLiteral(QUANDRO_FIXTURE_EXE), {"--bare", "--ini", file});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString meldung = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(meldung.contains(QStringLiteral("„") + dir.filePath("demo/settings.ini")
                              + QStringLiteral("“ konnte nicht geschrieben werden")),
             qPrintable(meldung));
    QVERIFY(QFileInfo(dir.filePath("demo/settings.ini")).isDir());
}

// A fresh demo, as scripts/make-demo-folder.sh writes it: the roster covers the
// booked days, the list of open bookings has something in its default range, and
// the booked hours fit the planned ones.
void tst_fixture::demoFillsEveryList()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("demo/quandro.db");
    QProcess p;
    p.start(QStringLiteral(QUANDRO_FIXTURE_EXE), {"--demo", file});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);

    FixtureDb fx(Fixture::Mode::Bare, false);   // only for the program folder and error recording
    QVERIFY(fx.ok());
    modAllgemein::SetIniWert(fx.iniFile(), "Allgemein", "DBQ", file);
    auto db = fx.newConnection();
    ObjData = db.get();
    clsDBUpdates updates;
    clsFeiertage feiertage(*db, updates);
    ObjFeiertage = &feiertage;
    const auto aufraeumen = qScopeGuard([&] {
        ObjFeiertage = nullptr;
        db->CloseDriverConnection();
        ObjData = &fx.db();
    });

    const QDate heute = QDate::currentDate();
    const QDate gestern = heute.addDays(-1);
    const QDateTime erster(Fixture::ErsterTagDemoBuchungen(heute), QTime(0, 0));

    // Every booked day is planned, and the previous month is booked.
    QCOMPARE(scalar(*db, "select count(*) from QD_Anwesenheiten a where not exists (select * from MitarbeiterTaz t "
                         "where t.M_ID = a.MitarbeiterID and t.Datum = a.Datum)").toInt(), 0);
    QVERIFY(scalar(*db, "select count(*) from QD_Anwesenheiten where Datum < ?",
                   {QDateTime(QDate(heute.year(), heute.month(), 1), QTime(0, 0))}).toInt() > 60);
    QCOMPARE(scalar(*db, "select count(*) from QD_Anwesenheiten where Datum < ? or Datum > ?",
                    {erster, QDateTime(heute, QTime(0, 0))}).toInt(), 0);
    // Today (made during a working day) only shifts that still run, begun before now.
    QCOMPARE(scalar(*db, "select count(*) from QD_Anwesenheiten where Datum = ? and (Bis is not null or Von > ?)",
                    {QDateTime(heute, QTime(0, 0)), QDateTime::currentDateTime()}).toInt(), 0);

    // The list of open bookings with its default range: one forgotten "Geht" and one
    // planned day without any shift booking.
    QVector<Korrekturliste::Zeile> zeilen;
    QVERIFY(Korrekturliste::Erstellen(0, gestern.addMonths(-1), gestern, zeilen));
    QStringList probleme;
    for (const Korrekturliste::Zeile &z : zeilen)
        probleme << z.Mitarbeiter + QStringLiteral(": ") + z.Problem;
    probleme.sort();
    QCOMPARE(probleme, (QStringList{"Fischer, Michael: Schichtbuchung fehlt", "Wagner, Jan: Schichtende nicht gebucht"}));

    // Whole shifts give the planned hours within half an hour (without a
    // timed absence that day), and nobody clocked on a holiday.
    Recordset rs;
    QVERIFY(db->GetQueryRecordset(
        "select a.MitarbeiterID, a.Datum, a.StundenOhnePause, z.Stunden from QD_Anwesenheiten a "
        "inner join MitarbeiterTaz t on t.M_ID = a.MitarbeiterID and t.Datum = a.Datum "
        "inner join Tagesarbeitszeiten z on z.TazID = t.TazID "
        "where a.Bis is not null and not exists (select * from AusfallzeitenQD f where f.MitarbeiterID = a.MitarbeiterID "
        "and f.DatumVon <= a.Datum and f.DatumBis >= a.Datum)",
        rs));
    QVERIFY(rs.recordCount() > 100);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QDate tag = rs.value(1).toDateTime().date();
        const QString wo = QStringLiteral("%1 am %2").arg(rs.value(0).toInt()).arg(tag.toString("dd.MM.yyyy"));
        QVERIFY2(qAbs(rs.value(2).toDouble() - rs.value(3).toDouble()) <= 0.5, qPrintable(wo));
        QVERIFY2(feiertage.IsFeiertag(tag).isEmpty(), qPrintable(wo));
    }

    // The demo absences as the absence window stores them: whole days without hours,
    // so that the absence list prints them in days. Days of a series are the series
    // window's and carry its hours per day (below).
    QVERIFY(scalar(*db, "select count(*) from AusfallzeitenQD where ZeitVon is null").toInt() > 5);
    QCOMPARE(scalar(*db, "select count(*) from AusfallzeitenQD where ZeitVon is null and Stunden <> 0 "
                         "and coalesce(AsID, 0) = 0")
                 .toInt(),
             0);
    QCOMPARE(scalar(*db, "select count(*) from AusfallzeitenQD where ZeitVon is not null and not Stunden > 0").toInt(), 0);

    // A day of the first mechanic went through the journal: the shift's start and an
    // order corrected with their records, the idle time cancelled and shown struck.
    QCOMPARE(scalar(*db, "select count(*) from QD_Anwesenheiten_Korrektur").toInt(), 1);
    QCOMPARE(scalar(*db, "select count(*) from QD_Arbeiten_Korrektur where OrigZusatz1<>KorrZusatz1 and KorrVon is not null")
                 .toInt(),
             1);
    Recordset storno;
    QVERIFY(db->GetQueryRecordset("select MitarbeiterID, Datum, Taetigkeit from QD_Arbeiten where Status=9", storno));
    QCOMPARE(storno.recordCount(), 1);
    QCOMPARE(storno.value(0).toInt(), Fixture::Demo::Mechaniker1);
    QCOMPARE(storno.value(2).toString(), QStringLiteral("Leerlauf"));
    const QDate korrigiert = storno.value(1).toDateTime().date();
    QVERIFY(korrigiert < gestern);
    QVector<Tagesjournal::Zeile> tag;
    QVERIFY(Tagesjournal::LadeZeilen(Fixture::Demo::Mechaniker1, korrigiert, tag));
    int gestrichen = 0;
    for (const Tagesjournal::Zeile &z : tag)
        gestrichen += z.Durchgestrichen(Tagesjournal::ColAktion) ? 1 : 0;
    QCOMPARE(gestrichen, 1);

    // The apprentice's school days are a current absence series: the series window
    // lists it with the description it would have written, and its absences carry
    // its id in both tables, so deleting the series takes them along.
    clsAusfallgruende gruende(*db, updates);
    AusfallSerienService serien(*db, updates, feiertage, gruende);
    QList<Ausfallserie> liste;
    QVERIFY(serien.Liste(true, heute, liste));
    QCOMPARE(liste.size(), 1);
    const Ausfallserie &schule = liste.first();
    QCOMPARE(schule.MitarbeiterID, Fixture::Demo::Mechaniker2);
    QCOMPARE(schule.Grund, QStringLiteral("Berufsschule"));
    QCOMPARE(schule.Wochentage, QStringLiteral("0010000"));
    SerienEingabe e;
    e.Von = schule.DatumVon.toString(QStringLiteral("dd.MM.yyyy"));
    e.Bis = schule.DatumBis.toString(QStringLiteral("dd.MM.yyyy"));
    e.Wochentage = AusfallSerienService::WochentageAusText(schule.Wochentage);
    e.MitarbeiterGewaehlt = true;
    e.MitarbeiterText = QStringLiteral("Wagner, Jan");
    e.Grund = schule.Grund;
    e.Stunden = QStringLiteral("8");
    QCOMPARE(schule.Bez, AusfallSerienService::BuildSerienBezeichnung(e));
    const int schultage = scalar(*db, "select count(*) from AusfallzeitenQD where Grund='Berufsschule' and AsID=?",
                                 {schule.AsID})
                              .toInt();
    QVERIFY(schultage > 0);
    QCOMPARE(scalar(*db, "select count(*) from AusfallzeitenQD where AsID=? and Stunden=8 and Tage=1 "
                         "and ZeitVon is null",
                    {schule.AsID})
                 .toInt(),
             schultage);
    QCOMPARE(scalar(*db, "select count(*) from AusfallzeitenQD where Grund='Berufsschule' and MitarbeiterID=? "
                         "and DatumVon>=?",
                    {Fixture::Demo::Mechaniker2, QDateTime(schule.DatumVon, QTime(0, 0))})
                 .toInt(),
             schultage);
    QCOMPARE(scalar(*db, "select count(*) from Ausfallzeiten where AsID=?", {schule.AsID}).toInt(), schultage);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

// A whole-day demo absence counts Monday to Friday without holidays, as the
// absence window counts it: a vacation over Christmas has fewer days than weekdays.
void tst_fixture::demoAbsenceDaysLeaveHolidaysOut()
{
    FixtureDb fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    clsDBUpdates updates;
    clsFeiertage feiertage(db, updates);
    const auto feiertag = [&feiertage](const QDate &d) { return !feiertage.IsFeiertag(d).isEmpty(); };
    const int vorher = scalar(db, "select max(LfdNr) from AusfallzeitenQD").toInt();
    QString fehler;
    QVERIFY2(Fixture::ApplyDemoAusfall(db, QDate(2030, 12, 2), &fehler, feiertag), qPrintable(fehler));

    Recordset rs;
    QVERIFY(db.GetQueryRecordset("select DatumVon, DatumBis, Tage from AusfallzeitenQD where LfdNr > ? and ZeitVon is null",
                                 {vorher}, rs));
    QVERIFY(rs.recordCount() > 5);
    int ueberFeiertag = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate von = rs.value(0).toDateTime().date(), bis = rs.value(1).toDateTime().date();
        int werktage = 0, frei = 0;
        for (QDate d = von; d <= bis; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5)
                continue;
            ++werktage;
            frei += feiertag(d) ? 1 : 0;
        }
        ueberFeiertag += frei > 0 ? 1 : 0;
        QVERIFY2(rs.value(2).toInt() == werktage - frei,
                 qPrintable(von.toString("dd.MM.yyyy") + " - " + bis.toString("dd.MM.yyyy")));
    }
    QVERIFY(ueberFeiertag > 0);
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
}

QTEST_GUILESS_MAIN(tst_fixture)
#include "tst_fixture.moc"
