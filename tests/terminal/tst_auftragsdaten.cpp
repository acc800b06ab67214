// Order data: the order's work-unit demand, its target hours, the guarantee flag, the
// status write-back and the work-unit factor.

#include "Auftragsdaten.h"
#include "FixtureDb.h"

#include <QtTest>

namespace {
// Tests the order-data functions of modAllgemein against a fixture database: GetAuftragAWBedarf
// sums an order's work-unit demand, UpdateAuftragsInfo writes the target hours into
// QD_AuftragsInfo and can set job statuses in Arbeiten, and GetAWFaktor reads the factor settings.
// The fixture is created once, so init empties Arbeiten, DMSKX_Auftraege and QD_AuftragsInfo, sets
// the factor back to 10, blanks the three status keys in the ini file and clears collected
// messages. cleanup fails any test that leaves a message behind, so a test that expects one must
// take it. The helpers jobs, faktor and soll insert job rows, replace the factor row and read Soll
// and Garantie back.
struct Job {
    QVariant termin, auftragsnr, auftragsnummer, aw;
};

// Statuses come back sorted by TerminID, Auftragsnr and Auftragsnummer, so a test can compare them
// by position; in the status test the TerminIDs 1, 2 and 3 put the two jobs of 4711 first and the
// job of 0815 last.
QStringList statusListe(clsData &db)
{
    Recordset rs;
    QStringList l;
    db.GetQueryRecordset("select Status from Arbeiten order by TerminID, Auftragsnr, Auftragsnummer", rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l << clsData::GetStringValue(rs.field(0));
    return l;
}
} // namespace

class tst_Auftragsdaten : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    clsData &db() { return fx->db(); }

    // Every job starts as "offen", so any other status afterwards was written by the code under
    // test; an invalid QVariant becomes a null column.
    void jobs(const QList<Job> &l)
    {
        for (const Job &j : l)
            QVERIFY(db().InsertRow("Arbeiten", {{"TerminID", j.termin},
                                                {"Auftragsnr", j.auftragsnr},
                                                {"Auftragsnummer", j.auftragsnummer},
                                                {"AWBedarf", j.aw},
                                                {"Status", "offen"}}));
    }
    // The delete comes first, so at most one AWFaktor row exists; an invalid value leaves no row
    // at all, which is the "keine Zeile" case.
    void faktor(const QVariant &wert)
    {
        QVERIFY(db().Execute("delete * from Settings where Bez='AWFaktor'"));
        if (wert.isValid())
            QVERIFY(db().InsertRow("Settings", {{"Bez", "AWFaktor"}, {"Value", wert}}));
    }
    // Returns an invalid QVariant when the order has no QD_AuftragsInfo row, which lets tests
    // prove that nothing was written; the order number is bound as a parameter, so a quote such as
    // the one in "A'1" needs no escaping.
    QVariant soll(const QString &nr, QVariant *garantie = nullptr)
    {
        Recordset rs;
        db().GetQueryRecordset("select Soll, Garantie from QD_AuftragsInfo where Auftragsnr=?", {nr}, rs);
        if (rs.eof())
            return QVariant();
        if (garantie)
            *garantie = rs.value(1);
        return rs.value(0);
    }

private slots:
    void initTestCase()
    {
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        for (const char *t : {"Arbeiten", "DMSKX_Auftraege", "QD_AuftragsInfo"})
            QVERIFY(db().Execute(QStringLiteral("delete * from ") + QLatin1String(t)));
        // Factor 10 is the baseline for every test; soll and neueZeile replace it.
        faktor("10");
        for (const char *k : {"SETRQStatus", "RQStatusAuftragsarbeit", "RQStatusAuftragKomplett"})
            modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", QLatin1String(k), "");
        fx->clearMessages();
    }
    void cleanup() { QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n'))); }

    // Worked rows: with appointments 7 and 8, the first stored job of 7 has demand 4 and that of 8
    // has 2.5, giving 6.5; the job on 8 counts even without an order number, and appointment 9 is
    // not linked to A1, so its 100 is ignored.
    void bedarf_data()
    {
        QTest::addColumn<QList<int>>("termine");        // DMSKX_Auftraege rows of order "A1"
        QTest::addColumn<QStringList>("arbeiten");      // "TerminID|Auftragsnr|Auftragsnummer|AWBedarf"
        QTest::addColumn<double>("bedarf");
        QTest::newRow("nichts") << QList<int>{} << QStringList{} << 0.0;
        QTest::newRow("über Termine, erste Arbeit je Termin")
            << QList<int>{7, 8} << QStringList{"7|A1||4", "7|A1||5", "8|||2.5", "9|A1||100"} << 6.5;
        // The first job of an appointment is the first one stored, not the one with
        // the smallest demand or order number.
        QTest::newRow("gespeichert vor kleinerem Bedarf")
            << QList<int>{7} << QStringList{"7|||5", "7|||4", "7|||0.5"} << 5.0;
        // The first stored job of appointment 8 is B2 with 3 and that of 7 is Z9 with 2, giving 5;
        // the later A1 and A0 jobs do not count.
        QTest::newRow("gespeichert vor kleinerer Auftragsnr")
            << QList<int>{7, 8} << QStringList{"8|B2||3", "7|Z9||2", "8|A1||1", "7|A0||7"} << 5.0;
        // An empty demand counts only where it is that first job.
        QTest::newRow("leerer Bedarf nicht zuerst")
            << QList<int>{7, 8} << QStringList{"7|||4", "7|||", "8|||1.5", "8|||x"} << 5.5;
        // Both first jobs have no usable demand (empty, then "x"), so the total is 0 even though
        // later jobs carry 4 and 2.
        QTest::newRow("leerer Bedarf zuerst")
            << QList<int>{7, 8} << QStringList{"7|||", "7|||4", "8|||x", "8|||2", "9|||1.5"} << 0.0;
        // Appointment 7 has no jobs, so the 4.5 comes from the jobs that carry Auftragsnr A1 (3 +
        // 1.5).
        QTest::newRow("Termin ohne Arbeit") << QList<int>{7} << QStringList{"9|A1||3", "9|A1||1.5"} << 4.5;
        // A comma is read as a decimal point ("1,5" counts 1.5), while an empty or non-numeric
        // demand adds nothing: 3 + 1.5 = 4.5.
        QTest::newRow("über Auftragsnr") << QList<int>{} << QStringList{"1|A1||3", "2|A1||", "3|A1||x", "4|A1||1,5"}
                                         << 4.5;
        QTest::newRow("über Auftragsnummer") << QList<int>{} << QStringList{"1||A1|2", "2||A1|2"} << 4.0;
        // The Auftragsnr match yields -2, and that result is returned without adding the 9 of the
        // job found through Auftragsnummer.
        QTest::newRow("negativ beendet die Suche") << QList<int>{} << QStringList{"1|A1||-2", "2||A1|9"} << -2.0;
    }
    void bedarf()
    {
        QFETCH(QList<int>, termine);
        QFETCH(QStringList, arbeiten);
        QFETCH(double, bedarf);
        for (int t : termine)
            QVERIFY(db().InsertRow("DMSKX_Auftraege", {{"Auftragsnr", "A1"}, {"TerminID", t}}));
        QList<Job> l;
        for (const QString &a : arbeiten) {
            const QStringList p = a.split('|');
            // Empty fields become null columns rather than empty strings; TerminID goes through
            // toInt.
            l << Job{p[0].toInt(), p[1].isEmpty() ? QVariant() : QVariant(p[1]),
                     p[2].isEmpty() ? QVariant() : QVariant(p[2]), p[3].isEmpty() ? QVariant() : QVariant(p[3])};
        }
        jobs(l);
        QCOMPARE(modAllgemein::GetAuftragAWBedarf("A1"), Currency::fromDouble(bedarf));
    }

    // With Arbeiten renamed, the demand is an empty Currency, and an update with the status switch
    // on writes no QD_AuftragsInfo row and no message (cleanup checks this). The table is renamed
    // back before the last check, so later tests find it even if that check fails.
    void bedarf_ohneTabellen()
    {
        QVERIFY(db().Execute("alter table Arbeiten rename to Arbeiten_weg"));
        QCOMPARE(modAllgemein::GetAuftragAWBedarf("A1"), Currency());
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "SETRQStatus", "ja");
        modAllgemein::UpdateAuftragsInfo("Auftragsarbeit", "A1");
        QVERIFY(db().Execute("alter table Arbeiten_weg rename to Arbeiten"));
        QVERIFY(!soll("A1").isValid());
    }

    void soll_data()
    {
        QTest::addColumn<QVariant>("faktorWert");
        QTest::addColumn<double>("aw");
        QTest::addColumn<double>("erwartet");
        QTest::addColumn<int>("meldungen");
        // Target = demand / factor, rounded to four decimals: 6 / 12 = 0.5 and 6 / 12.5 = 0.48,
        // whether the factor has a point or a comma; without a factor row the demand of 6 is
        // stored unchanged.
        QTest::newRow("12") << QVariant("12") << 6.0 << 0.5 << 0;
        QTest::newRow("Punkt") << QVariant("12.5") << 6.0 << 0.48 << 0;
        QTest::newRow("Komma") << QVariant("12,5") << 6.0 << 0.48 << 0;
        QTest::newRow("keine Zeile") << QVariant() << 6.0 << 6.0 << 0;
        // Target hours are stored with four decimals, as the order list and the
        // dealer system store theirs.
        QTest::newRow("gerundet ab") << QVariant("12") << 7.0 << 0.5833 << 0;
        QTest::newRow("gerundet auf") << QVariant("3") << 2.0 << 0.6667 << 0;
        QTest::newRow("gerundet negativ") << QVariant("3") << -2.0 << -0.6667 << 0;
        // 12.5 / 10.5 = 1.190476..., stored as 1.1905.
        QTest::newRow("Faktor mit Komma") << QVariant("10,5") << 12.5 << 1.1905 << 0;
        // A zero, negative or non-numeric factor gives one message and keeps the -1 placed in the
        // row beforehand.
        QTest::newRow("null") << QVariant("0") << 6.0 << -1.0 << 1;
        QTest::newRow("negativ") << QVariant("-3") << 6.0 << -1.0 << 1;
        QTest::newRow("keine Zahl") << QVariant("zwölf") << 6.0 << -1.0 << 1;
    }
    void soll()
    {
        QFETCH(QVariant, faktorWert);
        QFETCH(double, aw);
        QFETCH(double, erwartet);
        QFETCH(int, meldungen);
        faktor(faktorWert);
        jobs({{1, "A'1", QVariant(), aw}});
        // An existing row with Soll -1 and Garantie 1 shows that the update replaces Soll but not
        // Garantie, and that a rejected factor leaves -1.
        QVERIFY(db().InsertRow("QD_AuftragsInfo", {{"Auftragsnr", "A'1"}, {"Soll", -1.0}, {"Garantie", 1}}));
        modAllgemein::UpdateAuftragsInfo("Auftragsarbeit", "A'1");
        QCOMPARE(fx->takeMessages().size(), meldungen);
        QVariant garantie;
        QCOMPARE(soll("A'1", &garantie).toDouble(), erwartet);   // exactly the four-decimal value
        QCOMPARE(garantie.toInt(), 1);    // never overwritten
    }

    // Any action name, here "Leerlauf", writes a new row with 6 / 12 = 0.5 and Garantie 0, but
    // sets no status. An order without jobs has demand 0 and gets no row.
    void neueZeile()
    {
        faktor("12");
        jobs({{1, "4711", QVariant(), 6}});
        modAllgemein::UpdateAuftragsInfo("Leerlauf", "4711");
        QVariant garantie;
        QVERIFY(qAbs(soll("4711", &garantie).toDouble() - 0.5) < 0.0001);
        QCOMPARE(garantie.toInt(), 0);
        QCOMPARE(statusListe(db()), QStringList{"offen"});   // no status for other actions
        // Demand 0: no row for an order without jobs.
        modAllgemein::UpdateAuftragsInfo("Auftragsarbeit", "0815");
        QVERIFY(!soll("0815").isValid());
    }

    // The status is written only when SETRQStatus reads as true: "ja", "True" and "wahr" switch it
    // on, while "", "nein" and "0" do not. The defaults are "In Arbeit" for Auftragsarbeit and
    // "Fertig" for Auftrag komplett, and the ini texts replace them. The last row shows only that
    // "on" together with a lower-case action name writes nothing.
    void status_data()
    {
        QTest::addColumn<QString>("schalter");
        QTest::addColumn<QString>("taetigkeit");
        QTest::addColumn<QString>("textArbeit");
        QTest::addColumn<QString>("textKomplett");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("aus") << "" << "Auftragsarbeit" << "" << "" << "offen";
        QTest::newRow("nein") << "nein" << "Auftragsarbeit" << "" << "" << "offen";
        QTest::newRow("0") << "0" << "Auftrag komplett" << "" << "" << "offen";
        QTest::newRow("ja") << "ja" << "Auftragsarbeit" << "" << "" << "In Arbeit";
        QTest::newRow("True") << "True" << "Auftrag komplett" << "" << "" << "Fertig";
        QTest::newRow("eigene Texte") << "wahr" << "Auftrag komplett" << "läuft" << "erledigt" << "erledigt";
        QTest::newRow("falsche Schreibung") << "on" << "auftragsarbeit" << "" << "" << "offen";
    }
    void status()
    {
        QFETCH(QString, schalter);
        QFETCH(QString, taetigkeit);
        QFETCH(QString, textArbeit);
        QFETCH(QString, textKomplett);
        QFETCH(QString, erwartet);
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "SETRQStatus", schalter);
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "RQStatusAuftragsarbeit", textArbeit);
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "RQStatusAuftragKomplett", textKomplett);
        // Order 4711 is matched once through Auftragsnr and once through Auftragsnummer, so both
        // rows get the status; the job of 0815 must stay "offen".
        jobs({{1, "4711", QVariant(), QVariant()}, {2, QVariant(), "4711", QVariant()}, {3, "0815", QVariant(), 1}});
        modAllgemein::UpdateAuftragsInfo(taetigkeit, "4711");
        QCOMPARE(statusListe(db()), (QStringList{erwartet, erwartet, "offen"}));
    }

    // The fixture provides factor 10 and format "0.0". Without the format row, GetAWFaktor fails
    // and leaves the format string untouched. The format row and the Version table are restored at
    // the end because the database is shared by all tests.
    void awFaktor()
    {
        QVERIFY(modAllgemein::CheckSettingsTabellen());
        Currency f = Currency::fromInt(-1);
        QString format = "vorher";
        QVERIFY(modAllgemein::GetAWFaktor(f, format));
        QCOMPARE(f, Currency::fromInt(10));
        QCOMPARE(format, QStringLiteral("0.0"));
        QVERIFY(db().Execute("delete * from Settings where Bez='AWFaktorFormat'"));
        format = "vorher";
        QVERIFY(!modAllgemein::GetAWFaktor(f, format));
        QCOMPARE(format, QStringLiteral("vorher"));
        QVERIFY(db().InsertRow("Settings", {{"Bez", "AWFaktorFormat"}, {"Value", "0.0"}}));
        QVERIFY(db().Execute("alter table Version rename to Version_weg"));
        QVERIFY(!modAllgemein::CheckSettingsTabellen());
        QVERIFY(db().Execute("alter table Version_weg rename to Version"));
    }
};

QTEST_GUILESS_MAIN(tst_Auftragsdaten)
#include "tst_auftragsdaten.moc"
