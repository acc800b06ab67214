// The punch times of one employee for a month as print lines.
#include "SollIstTestdaten.h"
#include "StempelzeitenAuswertung.h"

#include <QtTest>

using namespace StempelzeitenAuswertung;

namespace {

// The constructor returns early if the fixture failed, so each test checks fx.ok() first. It picks
// the lowest MitarbeiterID and empties the attendance, action and MitarbeiterTaz tables.
struct Umgebung : SollIstUmgebung {
    int ma = 0;
    Umgebung()
    {
        if (!fx.ok())
            return;
        Recordset rs;
        ObjData->GetQueryRecordset(QStringLiteral("select MitarbeiterID from Mitarbeiter order by MitarbeiterID"), rs);
        rs.moveFirst();
        ma = rs.value(QStringLiteral("MitarbeiterID")).toInt();
        ObjData->Execute(QStringLiteral("delete from QD_Anwesenheiten"));
        ObjData->Execute(QStringLiteral("delete from QD_Arbeiten"));
        ObjData->Execute(QStringLiteral("delete from MitarbeiterTaz"));
    }
    static QVariant zeit(const QDate &d, const char *hhmm)
    {
        // A null time gives a null QVariant, which stores an open end (no Bis).
        return hhmm ? QVariant(QDateTime(d, QTime::fromString(QString::fromLatin1(hhmm), "HH:mm"))) : QVariant();
    }
    bool anw(const QDate &d, const char *von, const char *bis, const QVariant &std, int status = 0)
    {
        // Stunden and StundenOhnePause both receive the same value.
        return ObjData->InsertRow(QStringLiteral("QD_Anwesenheiten"),
                                  {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"Datum", tag(d)}, {"Von", zeit(d, von)},
                                   {"Bis", zeit(d, bis)}, {"Stunden", std}, {"StundenOhnePause", std},
                                   {"Status", status}});
    }
    bool akt(const QDate &d, const char *von, const char *bis, const char *name, const QVariant &std,
             const QVariant &auftrag = {}, int status = 0)
    {
        // lfd is incremented for each insert in either table. auftrag goes into Zusatz1, which the
        // expected lines show after the action name.
        return ObjData->InsertRow(QStringLiteral("QD_Arbeiten"),
                                  {{"LfdNr", ++lfd}, {"MitarbeiterID", ma}, {"Datum", tag(d)}, {"Von", zeit(d, von)},
                                   {"Bis", zeit(d, bis)}, {"Taetigkeit", QString::fromUtf8(name)}, {"Stunden", std},
                                   {"Zusatz1", auftrag}, {"Status", status}});
    }
};

} // namespace

class tst_stempelzeiten : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("gerundet");
        QTest::newRow("glatt") << 2.0 << QStringLiteral("2,00");
        // 0.125 and 0.375 are exact in binary, so these rows show ties rounding to the even digit:
        // 0,12 and 0,38. The decimal separator is a comma.
        QTest::newRow("halb gerade") << 0.125 << QStringLiteral("0,12");
        QTest::newRow("halb ungerade") << 0.375 << QStringLiteral("0,38");
        QTest::newRow("negativ") << -1.5 << QStringLiteral("-1,50");
    }
    void format()
    {
        QFETCH(double, wert);
        QFETCH(QString, gerundet);
        QCOMPARE(FormatGerundet(wert), gerundet);
    }

    void monat()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        const QDate mo(2024, 3, 4), di(2024, 3, 5), mi(2024, 3, 6), don(2024, 3, 7), fr(2024, 3, 8);
        // Plans exist for Monday (8), Wednesday (8) and Thursday (0). Tuesday has none, so its
        // header shows " - " for Soll.
        QVERIFY(u.plan(u.ma, mo, 8));
        QVERIFY(u.plan(u.ma, mi, 8));
        QVERIFY(u.plan(u.ma, don, 0));
        // Two shifts on Monday.
        QVERIFY(u.anw(mo, "08:00", "12:00", 4.0));
        QVERIFY(u.anw(mo, "13:00", "17:30", 4.5));
        QVERIFY(u.akt(mo, "08:00", "10:00", "Auftragsarbeit", 2.0, "4711"));
        QVERIFY(u.akt(mo, "10:00", "11:00", "auftragsarbeit", 1.0, "99"));
        QVERIFY(u.akt(mo, "13:00", "14:00", "Auftrag komplett", 1.0));
        // An action with no end and no hours is still running. It prints with neither an end time
        // nor hours.
        QVERIFY(u.akt(mo, "14:00", nullptr, "Pause", QVariant()));
        // Status 9 turns this action into a type 5 line instead of type 4.
        QVERIFY(u.akt(mo, "15:00", "16:00", "Wäsche", 1.0, QVariant(), 9));
        // An open shift on Tuesday, no plan.
        QVERIFY(u.anw(di, "08:00", nullptr, QVariant()));
        QVERIFY(u.akt(di, "08:30", "09:00", "Lager", 0.5));
        // Only a cancelled attendance on Wednesday; a plan of 0 on Thursday.
        QVERIFY(u.anw(mi, "08:00", "12:00", 4.0, 9));
        QVERIFY(u.anw(don, "08:00", "10:00", 2.0));
        // After the month's last attendance: not listed.
        QVERIFY(u.akt(fr, "08:00", "09:00", "Lager", 1.0));

        Ergebnis e;
        QVERIFY(Berechnen(u.ma, QStringLiteral("Muster, Max"), 3, 2024, e));
        QCOMPARE(e.Abfragen, 4);
        QCOMPARE(e.Zeilen->fieldCount(), 11);
        // Line types in the expected list: 1 day header, 2 kommt, 4 action, 3 geht with the
        // shift's hours, 8 between shifts, 9 end of day. Monday: Soll 8,00 and Ist 4,00 + 4,50 =
        // 8,50 give Diff 0,50.
        const QStringList erwartet = {
            "1|04.03.2024|Soll: 8,00|Ist: 8,50|Diff.: 0,50",
            "2||08:00||kommt",
            "4||08:00|10:00|Auftragsarbeit  4711|2,00",
            "4||10:00|11:00|auftragsarbeit|1,00",
            "3|||12:00|geht|4,00",
            "8",
            "2||13:00||kommt",
            "4||13:00|14:00|Auftrag komplett  |1,00",
            "4||14:00||Pause",
            "5||15:00|16:00|Wäsche|1,00",
            "3|||17:30|geht|4,50",
            "9",
            "1|05.03.2024|Soll:  - |Ist:  - |Diff.:  - ",
            "2||08:00||kommt",
            "4||08:30|09:00|Lager|0,50",
            "3||||kein Schichtende gebucht",
            "9",
            "1|07.03.2024|Soll: 0,00|Ist: 2,00|Diff.:  - ",
            "2||08:00||kommt",
            "3|||10:00|geht|2,00",
            "9",
        };
        // Rows 0 to 11 are Monday, 12 to 16 Tuesday and 17 onward Thursday; the checks below index
        // them this way.
        QCOMPARE(Zeilentexte(*e.Zeilen, 5), erwartet);
        const Recordset &z = *e.Zeilen;
        // Day header numbers.
        QCOMPARE(z.valueAt(0, "Soll").toDouble(), 8.0);
        QCOMPARE(z.valueAt(0, "Diff").toDouble(), 0.5);
        // Tuesday's header stores Soll as 0 with Diff null, although it prints " - " for both.
        QCOMPARE(z.valueAt(12, "Soll").toDouble(), 0.0);
        QVERIFY(z.valueAt(12, "Diff").isNull());
        QVERIFY(z.valueAt(17, "Diff").isNull());
        // Plain action name and hours; a running activity has neither.
        QCOMPARE(z.valueAt(2, "Spalte6").toString(), QStringLiteral("Auftragsarbeit"));
        QCOMPARE(z.valueAt(2, "Stunden").toDouble(), 2.0);
        QVERIFY(z.valueAt(8, "Spalte6").isNull() && z.valueAt(8, "Stunden").isNull());
        QCOMPARE(z.valueAt(9, "Stunden").toDouble(), 1.0);
        QVERIFY(z.valueAt(15, "Stunden").isNull());
        QVERIFY(z.valueAt(1, "Spalte6").isNull());
        // Parameters 0 and 1 are the first and last day of the requested month, and parameter 2
        // the name passed in.
        QCOMPARE(e.Parameter[0].second, QStringLiteral("01.03.2024"));
        QCOMPARE(e.Parameter[1].second, QStringLiteral("31.03.2024"));
        QCOMPARE(e.Parameter[2].second, QStringLiteral("Muster, Max"));
    }

    // A day before the start or after the end of employment prints no target (and
    // so no difference), however the dates are stored; its attendance still shows.
    void beschaeftigung_data()
    {
        QTest::addColumn<QVariant>("von");
        QTest::addColumn<QVariant>("bis");
        QTest::addColumn<QStringList>("koepfe");
        // Dates of 1753-01-01 and 2200-01-01, like null values, act as no limit.
        const QVariant ohneBeginn = QDateTime(QDate(1753, 1, 1), QTime(0, 0));
        const QVariant offen = QDateTime(QDate(2200, 1, 1), QTime(0, 0));
        const QString mitSoll = QStringLiteral("1|%1|Soll: 8,00|Ist: 8,00|Diff.: 0,00");
        const QString ohneSoll = QStringLiteral("1|%1|Soll:  - |Ist: 8,00|Diff.:  - ");
        const QString mo = QStringLiteral("04.03.2024"), di = QStringLiteral("05.03.2024");
        QTest::newRow("offene Enden") << ohneBeginn << offen << QStringList{mitSoll.arg(mo), mitSoll.arg(di)};
        QTest::newRow("leere Daten ohne Grenze") << QVariant() << QVariant()
                                                 << QStringList{mitSoll.arg(mo), mitSoll.arg(di)};
        // An exit at 23:59:59 on Monday keeps Monday's target and drops Tuesday's. An entry at
        // 00:00 on Tuesday drops Monday's. Ist remains 8,00 on both days.
        QTest::newRow("Austritt am Montag") << ohneBeginn << QVariant(QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59)))
                                            << QStringList{mitSoll.arg(mo), ohneSoll.arg(di)};
        QTest::newRow("Eintritt am Dienstag") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << offen
                                              << QStringList{ohneSoll.arg(mo), mitSoll.arg(di)};
    }
    void beschaeftigung()
    {
        QFETCH(QVariant, von);
        QFETCH(QVariant, bis);
        QFETCH(QStringList, koepfe);
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        QVERIFY(ObjData->Execute(QStringLiteral("update Mitarbeiter set Von = ?, Bis = ? where MitarbeiterID = ?"),
                                 {von, bis, u.ma}));
        const QDate mo(2024, 3, 4), di(2024, 3, 5);
        QVERIFY(u.plan(u.ma, mo, 8) && u.plan(u.ma, di, 8));
        QVERIFY(u.anw(mo, "08:00", "16:00", 8.0) && u.anw(di, "08:00", "16:00", 8.0));
        Ergebnis e;
        QVERIFY(Berechnen(u.ma, QStringLiteral("Muster, Max"), 3, 2024, e));
        QCOMPARE(e.Abfragen, 4);
        QStringList k;
        for (const QString &z : Zeilentexte(*e.Zeilen, 5))
            if (z.startsWith(QLatin1String("1|")))
                k << z;
        QCOMPARE(k, koepfe);
    }

    void leererMonat()
    {
        Umgebung u;
        QVERIFY2(u.fx.ok(), qPrintable(u.fx.error()));
        // A plan without any attendance yields no rows. The end parameter 29.02.2024 shows that
        // the leap day is counted.
        QVERIFY(u.plan(u.ma, {2024, 2, 5}, 8));
        Ergebnis e;
        QVERIFY(Berechnen(u.ma, QStringLiteral("x"), 2, 2024, e));
        QCOMPARE(e.Zeilen->recordCount(), 0);
        QCOMPARE(e.Parameter[1].second, QStringLiteral("29.02.2024"));
    }
};

QTEST_MAIN(tst_stempelzeiten)
#include "tst_stempelzeiten.moc"
