// The target/actual evaluation on a small fixture: day figures as tables of cases,
// totals, months, list order and preselection, and the dialog.
#include "Berichtsfenster.h"
#include "PdfText.h"
#include "SollIstBericht.h"
#include "SollIstAuswertung.h"
#include "SollIstTestdaten.h"
#include "clsSettings.h"
#include "frmAuswertung2.h"
#include "frmDruckvorschau.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace SollIstAuswertung;

namespace {
// kListe holds only this employee, so a run over all employees computes just his rows.
constexpr int MA = Fixture::Demo::Mechaniker1;   // Müller, Stefan
const QVector<Eintrag> kListe = {{QStringLiteral("Müller, Stefan"), MA}};

// The values of the day row of date d (or the totals row for an invalid date).
QHash<QString, double> werte(const Recordset &rs, int ma, const QDate &d)
{
    // A missing row yields an empty hash, which vergleiche rejects; if several rows match, the
    // last one wins.
    QHash<QString, double> w;
    const QString text = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Gesamt");
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (rs.valueAt(r, "MitarbeiterID").toInt() != ma || rs.valueAt(r, "Datum").toString() != text)
            continue;
        // Columns 0 to 3 are ZeilenTyp, Datum, Mitarbeiter and MitarbeiterID, as
        // spaltenUndParameter checks, so the figures start at column 4.
        for (int c = 4; c < rs.fieldCount(); ++c)
            w.insert(rs.fieldName(c), rs.valueAt(r, c).toDouble());
    }
    return w;
}

// March 2024 for an employee whose roster plans every weekday with 8 hours, the
// holiday (Good Friday, 29.03) too, with absences and bookings on both sides of an
// employment from 11.03 to 22.03: vacation 07.03-12.03 and other absence on 14.03
// (whole days), flex time on 26.03 (whole day), 2 hours of other absence on 27.03;
// attendance of 3 hours with 1 hour of order work on 01.03, and attendances on 13.03
// (4 hours), 22.03 (8 hours) and 28.03 (5 hours).
bool monatRundUmDieBeschaeftigung(SollIstUmgebung &u)
{
    // The chain short-circuits: once a step fails, the later ones are not run and the result stays
    // false.
    bool ok = true;
    for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ok = ok && u.plan(MA, d, 8);
    // The trailing numbers of abwesenheit follow the comment above: 2 as the third means 2 hours,
    // while 0 there with 1 in the fourth or fifth place gives whole-day vacation or flex time.
    return ok && u.abwesenheit(MA, {2024, 3, 7}, {2024, 3, 12}, 0, 1, 0)
           && u.abwesenheit(MA, {2024, 3, 14}, {2024, 3, 14}, 0, 0, 0)
           && u.abwesenheit(MA, {2024, 3, 26}, {2024, 3, 26}, 0, 0, 1)
           && u.abwesenheit(MA, {2024, 3, 27}, {2024, 3, 27}, 2, 0, 0) && u.anwesenheit(MA, {2024, 3, 1}, 3)
           && u.arbeit(MA, {2024, 3, 1}, "Auftragsarbeit", 1) && u.anwesenheit(MA, {2024, 3, 13}, 4)
           && u.anwesenheit(MA, {2024, 3, 22}, 8) && u.anwesenheit(MA, {2024, 3, 28}, 5);
}

bool beschaeftigt(const QVariant &von, const QVariant &bis)
{
    // A null QVariant for von or bis stores no boundary, which tageDerBeschaeftigungUnveraendert
    // expects to mean no limit.
    return ObjData->Execute(QStringLiteral("update Mitarbeiter set Von = ?, Bis = ? where MitarbeiterID = ?"),
                            {von, bis, MA});
}

const QDateTime kEintritt(QDate(2024, 3, 11), QTime(0, 0));
const QDateTime kAustritt(QDate(2024, 3, 22), QTime(23, 59, 59));   // as the employee administration stores it
// These two dates act as "no start" and "open end"; with them the whole month counts as employed
// and serves as the reference run.
const QDateTime kOhneBeginn(QDate(1753, 1, 1), QTime(0, 0));
const QDateTime kOffenesEnde(QDate(2200, 1, 1), QTime(0, 0));

// The fields named in "Feld=Wert Feld=Wert ..." hold these values in w.
void vergleiche(const QHash<QString, double> &w, const QString &erwartet)
{
    // Only the named fields are checked; a pair is split at the first '=', and a missing field
    // fails with its name as the message.
    QVERIFY(!w.isEmpty());
    for (const QString &paar : erwartet.split(' ')) {
        const QString feld = paar.section('=', 0, 0);
        QVERIFY2(w.contains(feld), qPrintable(feld));
        QCOMPARE(w.value(feld), paar.section('=', 1).toDouble());
    }
}

// Every field of the totals row equals the sum of the day rows.
void summenSindTagessummen(const Recordset &rs, const QDate &monat)
{
    // Both sides go through Currency::fromDouble, so the totals row is compared with the sum of
    // the day rows in the same representation rather than as raw doubles; days without a row add
    // 0.
    const auto summe = werte(rs, MA, QDate());
    QVERIFY(!summe.isEmpty());
    for (auto it = summe.begin(); it != summe.end(); ++it) {
        Currency s;
        for (int d = 1; d <= monat.daysInMonth(); ++d)
            s += Currency::fromDouble(werte(rs, MA, QDate(monat.year(), monat.month(), d)).value(it.key()));
        QCOMPARE(Currency::fromDouble(it.value()), s);
    }
}
} // namespace

// Every test builds a fresh SollIstUmgebung in init, so data entered by one test never reaches the
// next.
class tst_sollist : public QObject {
    Q_OBJECT
    std::unique_ptr<SollIstUmgebung> u;

private slots:
    void init()
    {
        u = std::make_unique<SollIstUmgebung>();
        // The fixture must be ready before any test body runs; its error text becomes the failure
        // message.
        QVERIFY2(u->fx.ok(), qPrintable(u->fx.error()));
    }
    void cleanup()
    {
        // Any message the fixture collected during the test makes the test fail, and the texts are
        // joined into the failure message.
        QVERIFY2(u->fx.messages().isEmpty(), qPrintable(u->fx.messages().join('\n')));
        u.reset();
    }

    // fall chooses the data that tagesWerte enters, tag the day row to check, and erwartet lists
    // only the fields that matter for the case.
    void tagesWerte_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("erwartet");   // "Feld=Wert Feld=Wert ..."
        const QDate karfreitag(2024, 3, 29);
        // Holiday worked example: 8 planned and no attendance gives Diff -8, but the 8 holiday
        // hours bring Gesamt to 0; with 3 hours present, Diff is -5 and Gesamt -5, and the 3
        // unbooked hours show as Leerlauf.
        QTest::newRow("Feiertag mit Plan ohne Anwesenheit") << "feiertag" << karfreitag
            << "SOLL=8 IST=0 Diff=-8 Feiertag=8 Gesamt=0 Leerlauf=0";
        QTest::newRow("Feiertag mit etwas Anwesenheit") << "feiertag3" << karfreitag
            << "SOLL=8 IST=3 Diff=-5 Feiertag=8 Gesamt=-5 Leerlauf=3";
        // Setting IgnorSollStundenFeiertage to "1" removes the holiday target, so the 3 hours
        // present become +3.
        QTest::newRow("Feiertag mit Einstellung") << "feiertagEinstellung" << karfreitag
            << "SOLL=0 IST=3 Diff=3 Feiertag=0 Gesamt=3";
        // Vacation hours follow the plan: the 12th has 8 planned, so Urlaub 8 evens out Diff -8,
        // while unplanned Saturday the 16th gets no vacation hours.
        QTest::newRow("ganztags Urlaub") << "urlaub" << QDate(2024, 3, 12) << "SOLL=8 Urlaub=8 Diff=-8 Gesamt=0";
        QTest::newRow("Urlaub am Samstag ohne Plan") << "urlaub" << QDate(2024, 3, 16) << "SOLL=0 Urlaub=0 Gesamt=0";
        // Whole-day flex time records 8 hours but leaves Gesamt at -8, so it does not cover the
        // target the way vacation does.
        QTest::newRow("ganztags Flexzeit") << "flex" << QDate(2024, 3, 13) << "SOLL=8 Flexzeit=8 Diff=-8 Gesamt=-8";
        QTest::newRow("ganztags sonstige") << "sonstig" << QDate(2024, 3, 14) << "SonstiegerAusfall=8 Gesamt=0";
        // With 2 in the last argument of abwesenheit, the day counts as other absence and not as
        // flex time.
        QTest::newRow("Flexzeit 2 zaehlt als sonstige") << "flex2" << QDate(2024, 3, 14)
            << "SonstiegerAusfall=8 Flexzeit=0 Gesamt=0";
        // An absence of 2 hours against 8 planned: Diff -8, Gesamt -8 + 2 = -6; a second absence
        // of 1 hour adds up to 3 and Gesamt -5.
        QTest::newRow("Stundenabwesenheit") << "stunden" << QDate(2024, 3, 15) << "SonstiegerAusfall=2 Diff=-8 Gesamt=-6";
        QTest::newRow("zwei Abwesenheiten an einem Tag") << "zwei" << QDate(2024, 3, 15) << "SonstiegerAusfall=3 Gesamt=-5";
        // An absence from 28.02 to 02.03 still yields the vacation day on 1 March.
        QTest::newRow("ueber den Monatsanfang") << "rand" << QDate(2024, 3, 1) << "Urlaub=8";
        // Entries with status 9 are left out: 2 + 5 (status 9) present gives IST 2, and 1 + 4
        // (status 9) booked gives Auftragsarbeit 1 on a day with no attendance, so Leerlauf is -1.
        QTest::newRow("stornierte Anwesenheit") << "storno" << QDate(2024, 3, 18) << "IST=2 Diff=-6";
        QTest::newRow("Buchung mit Status 9") << "storno" << QDate(2024, 3, 19) << "Auftragsarbeit=1 Leerlauf=-1";
        // Leerlauf is attendance minus bookings, 2 - 3 = -1, and a booking "Auftrag komplett"
        // counts as order work.
        QTest::newRow("negativer Leerlauf") << "leerlauf" << QDate(2024, 3, 20) << "IST=2 Auftragsarbeit=3 Leerlauf=-1";
        // Slot 6 fills A1 and slot 9 fills A4: Waschen 1 + 0.5 = 1.5, leerlauf 0.25; Leerlauf = 4
        // - 1 - 1.5 - 0.25 = 1.25, so the 0.5 hours of Pause are not subtracted.
        QTest::newRow("Aktion in Spalte") << "aktionen" << QDate(2024, 3, 21)
            << "IST=4 Auftragsarbeit=1 A1=1.5 A4=0.25 Leerlauf=1.25";
    }
    void tagesWerte()
    {
        QFETCH(QString, fall);
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        const QDate kf(2024, 3, 29);
        bool ok = true;
        if (fall.startsWith("feiertag")) {
            // Every holiday case plans 8 hours on Good Friday; only the plain case has no
            // attendance.
            ok = u->plan(MA, kf, 8);
            if (fall != "feiertag")
                ok = ok && u->anwesenheit(MA, kf, 3);
            if (fall == "feiertagEinstellung")
                ok = ok && ObjSettings->SetSetting(QStringLiteral("IgnorSollStundenFeiertage"), 0, QStringLiteral("1"));
        } else if (fall == "urlaub") {
            ok = u->plan(MA, {2024, 3, 12}, 8) && u->abwesenheit(MA, {2024, 3, 12}, {2024, 3, 16}, 0, 1, 0);
        } else if (fall == "flex") {
            ok = u->plan(MA, {2024, 3, 13}, 8) && u->abwesenheit(MA, {2024, 3, 13}, {2024, 3, 13}, 0, 0, 1);
        } else if (fall == "sonstig" || fall == "flex2") {
            ok = u->plan(MA, {2024, 3, 14}, 8)
                 && u->abwesenheit(MA, {2024, 3, 14}, {2024, 3, 14}, 0, 0, fall == "flex2" ? 2 : 0);
        } else if (fall == "stunden" || fall == "zwei") {
            ok = u->plan(MA, {2024, 3, 15}, 8) && u->abwesenheit(MA, {2024, 3, 15}, {2024, 3, 15}, 2, 0, 0);
            if (fall == "zwei")
                ok = ok && u->abwesenheit(MA, {2024, 3, 15}, {2024, 3, 15}, 1, 0, 0);
        } else if (fall == "rand") {
            ok = u->plan(MA, {2024, 2, 29}, 8) && u->plan(MA, {2024, 3, 1}, 8)
                 && u->abwesenheit(MA, {2024, 2, 28}, {2024, 3, 2}, 0, 1, 0);
        } else if (fall == "storno") {
            ok = u->plan(MA, {2024, 3, 18}, 8) && u->anwesenheit(MA, {2024, 3, 18}, 2)
                 && u->anwesenheit(MA, {2024, 3, 18}, 5, 9) && u->arbeit(MA, {2024, 3, 19}, "Auftragsarbeit", 1)
                 && u->arbeit(MA, {2024, 3, 19}, "Auftragsarbeit", 4, 9);
        } else if (fall == "leerlauf") {
            ok = u->anwesenheit(MA, {2024, 3, 20}, 2) && u->arbeit(MA, {2024, 3, 20}, "Auftrag komplett", 3);
        } else if (fall == "aktionen") {
            ok = u->slot(6, "Waschen") && u->slot(8, "Leerlauf") && u->slot(9, "leerlauf")
                 && u->anwesenheit(MA, {2024, 3, 21}, 4) && u->arbeit(MA, {2024, 3, 21}, "Auftragsarbeit", 1)
                 && u->arbeit(MA, {2024, 3, 21}, "Waschen", 1) && u->arbeit(MA, {2024, 3, 21}, "Waschen", 0.5)
                 && u->arbeit(MA, {2024, 3, 21}, "leerlauf", 0.25)
                 && u->arbeit(MA, {2024, 3, 21}, "Pause", 0.5);
        }
        // A failed setup stops the test here, before any figures are compared.
        QVERIFY(ok);
        Ergebnis e;
        // Employee 0 with AlleMitarbeiter computes every entry of kListe.
        QVERIFY(Berechnen(3, 2024, 0, AlleMitarbeiter, kListe, e));
        // Berechnen must leave the connection count of ObjData at zero.
        QCOMPARE(ObjData->ConnectCount(), 0);
        vergleiche(werte(*e.Zeilen, MA, tag), erwartet);
        // The totals are the sums of the day rows, field by field.
        summenSindTagessummen(*e.Zeilen, {2024, 3, 1});
    }

    // An employee who starts and leaves within the month while the roster plans the
    // whole month: the days outside the employment have no target, so no holiday
    // hours and no whole-day absence hours stand for one and no overtime is missing;
    // what was booked or entered in hours still counts.
    void ausserhalbDerBeschaeftigung_data()
    {
        // The fixture is monatRundUmDieBeschaeftigung with employment from 11.03 to 22.03.
        QTest::addColumn<QDate>("tag");       // invalid: the totals row
        QTest::addColumn<QString>("erwartet");
        // On 1 March, before the start: no target, so 3 hours present give Diff 3, the 1 hour
        // booked leaves Leerlauf 2, and Gesamt is 3.
        QTest::newRow("Anwesenheit vor dem Eintritt") << QDate(2024, 3, 1)
            << "SOLL=0 IST=3 Diff=3 Auftragsarbeit=1 Leerlauf=2 Gesamt=3";
        QTest::newRow("geplant vor dem Eintritt") << QDate(2024, 3, 4) << "SOLL=0 IST=0 Diff=0 Gesamt=0";
        QTest::newRow("Urlaub vor dem Eintritt") << QDate(2024, 3, 7) << "SOLL=0 Urlaub=0 Diff=0 Gesamt=0";
        // Of the vacation 07.03-12.03, only the 11th and 12th lie in the employment, which gives
        // the Urlaub 16 of the month.
        QTest::newRow("erster Tag im Urlaub") << QDate(2024, 3, 11) << "SOLL=8 Urlaub=8 Diff=-8 Gesamt=0";
        QTest::newRow("halber Tag anwesend") << QDate(2024, 3, 13) << "SOLL=8 IST=4 Diff=-4 Gesamt=-4";
        QTest::newRow("sonstige Abwesenheit im Arbeitsverhaeltnis") << QDate(2024, 3, 14)
            << "SOLL=8 SonstiegerAusfall=8 Diff=-8 Gesamt=0";
        QTest::newRow("ohne Buchung im Arbeitsverhaeltnis") << QDate(2024, 3, 15) << "SOLL=8 Diff=-8 Gesamt=-8";
        QTest::newRow("letzter Tag") << QDate(2024, 3, 22) << "SOLL=8 IST=8 Diff=0 Gesamt=0";
        QTest::newRow("geplant nach dem Austritt") << QDate(2024, 3, 25) << "SOLL=0 Diff=0 Gesamt=0";
        QTest::newRow("Flexzeit nach dem Austritt") << QDate(2024, 3, 26) << "SOLL=0 Flexzeit=0 Diff=0 Gesamt=0";
        QTest::newRow("Stunden abwesend nach dem Austritt") << QDate(2024, 3, 27)
            << "SOLL=0 SonstiegerAusfall=2 Diff=0 Gesamt=2";
        QTest::newRow("Anwesenheit nach dem Austritt") << QDate(2024, 3, 28)
            << "SOLL=0 IST=5 Diff=5 Leerlauf=5 Gesamt=5";
        QTest::newRow("Feiertag nach dem Austritt") << QDate(2024, 3, 29) << "SOLL=0 Feiertag=0 Diff=0 Gesamt=0";
        // The totals worked out: SOLL 10 weekdays from 11 to 22 × 8 = 80; IST 3+4+8+5 = 20; Diff
        // -60; Leerlauf 2+4+8+5 = 19; SonstiegerAusfall 8 on the 14th + 2 on the 27th = 10; Gesamt
        // -60 + 16 + 10 = -34.
        QTest::newRow("Monatssumme") << QDate()
            << "SOLL=80 IST=20 Diff=-60 Auftragsarbeit=1 Leerlauf=19 Urlaub=16 Feiertag=0 Flexzeit=0 "
               "SonstiegerAusfall=10 Gesamt=-34";
    }
    void ausserhalbDerBeschaeftigung()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        QVERIFY(monatRundUmDieBeschaeftigung(*u) && beschaeftigt(kEintritt, kAustritt));
        Ergebnis e;
        QVERIFY(Berechnen(3, 2024, 0, AlleMitarbeiter, kListe, e));
        // The run takes 6 queries, the same count spaltenUndParameter expects, and gives 31 day
        // rows plus the totals row.
        QCOMPARE(e.Abfragen, 6);
        QCOMPARE(e.Zeilen->recordCount(), 32);
        vergleiche(werte(*e.Zeilen, MA, tag), erwartet);
        summenSindTagessummen(*e.Zeilen, {2024, 3, 1});
    }

    // However the start and end are stored: the days of the employment keep every
    // figure of a month without limits, the days outside have no target.
    void tageDerBeschaeftigungUnveraendert_data()
    {
        // ersterTag and letzterTag bound the days that must match the unlimited run; outside them
        // only booked and hour-based figures may remain.
        QTest::addColumn<QVariant>("von");
        QTest::addColumn<QVariant>("bis");
        QTest::addColumn<QDate>("ersterTag");
        QTest::addColumn<QDate>("letzterTag");
        const QDate a(2024, 3, 11), b(2024, 3, 22), erster(2024, 3, 1), letzter(2024, 3, 31);
        QTest::newRow("Austritt 23:59:59") << QVariant(kEintritt) << QVariant(kAustritt) << a << b;
        // An end stored at midnight still includes the 22nd, and a start at 9:30 still includes
        // the 11th.
        QTest::newRow("Austritt um Mitternacht") << QVariant(kEintritt) << QVariant(QDateTime(b, QTime(0, 0))) << a << b;
        QTest::newRow("Eintritt mit Uhrzeit") << QVariant(QDateTime(a, QTime(9, 30))) << QVariant(kOffenesEnde) << a
                                              << letzter;
        QTest::newRow("nur Austritt") << QVariant(kOhneBeginn) << QVariant(kAustritt) << erster << b;
        QTest::newRow("offene Enden") << QVariant(kOhneBeginn) << QVariant(kOffenesEnde) << erster << letzter;
        QTest::newRow("leere Daten ohne Grenze") << QVariant() << QVariant() << erster << letzter;
        // A start in April leaves every day of March outside the employment.
        QTest::newRow("Eintritt nach dem Monat") << QVariant(QDateTime(QDate(2024, 4, 2), QTime(0, 0)))
                                                 << QVariant(kOffenesEnde) << QDate(2024, 4, 2) << letzter;
    }
    void tageDerBeschaeftigungUnveraendert()
    {
        QFETCH(QVariant, von);
        QFETCH(QVariant, bis);
        QFETCH(QDate, ersterTag);
        QFETCH(QDate, letzterTag);
        // The first run, with open boundaries, is the reference ganz; the second run uses the
        // boundaries of the row.
        QVERIFY(monatRundUmDieBeschaeftigung(*u) && beschaeftigt(kOhneBeginn, kOffenesEnde));
        Ergebnis ganz, e;
        QVERIFY(Berechnen(3, 2024, 0, AlleMitarbeiter, kListe, ganz));
        QVERIFY(beschaeftigt(von, bis));
        QVERIFY(Berechnen(3, 2024, 0, AlleMitarbeiter, kListe, e));
        QCOMPARE(e.Zeilen->recordCount(), 32);
        for (QDate d(2024, 3, 1); d.month() == 3; d = d.addDays(1)) {
            const auto w = werte(*e.Zeilen, MA, d), g = werte(*ganz.Zeilen, MA, d);
            const QByteArray wo = d.toString("dd.MM.").toLatin1();
            if (d >= ersterTag && d <= letzterTag) {
                QVERIFY2(w == g, wo.constData());
                continue;
            }
            // Outside the employment, target, holiday, vacation and flex time are zero, while
            // attendance, order work and Leerlauf keep their reference values.
            for (const char *f : {"SOLL", "Feiertag", "Urlaub", "Flexzeit"})
                QVERIFY2(w.value(f) == 0, (wo + f).constData());
            for (const char *f : {"IST", "Auftragsarbeit", "Leerlauf"})
                QVERIFY2(w.value(f) == g.value(f), (wo + f).constData());
            // Without a target, Diff equals IST, and of the absences only the 2 hours on the 27th
            // remain; the whole-day absence on the 14th counts for nothing when that day lies
            // outside.
            QVERIFY2(w.value("Diff") == w.value("IST"), wo.constData());
            QVERIFY2(w.value("SonstiegerAusfall") == (d.day() == 27 ? 2 : 0), wo.constData());
        }
        summenSindTagessummen(*e.Zeilen, {2024, 3, 1});
    }

    // The month sheet of that employee printed to PDF: the days outside the
    // employment print no target and no holiday hours, the totals row the month's sums.
    void monatsblattImPdf()
    {
        // Here a single employee is passed by id and name instead of AlleMitarbeiter.
        QVERIFY(monatRundUmDieBeschaeftigung(*u) && beschaeftigt(kEintritt, kAustritt));
        Ergebnis e;
        QVERIFY(Berechnen(3, 2024, MA, QStringLiteral("Müller, Stefan"), kListe, e));
        QTemporaryDir dir;
        const QString datei = dir.filePath("sollist-beschaeftigung.pdf");
        // The provider offers one PDF printer named "PDF" writing to the temporary file; the
        // report must pick that name.
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<PdfDrucker>("PDF", QPageSize::A4, datei));
        Druckerwahl::SetAnbieter(anbieter);
        {
            // The report lives in its own block, so it is destroyed and the PDF is written before
            // the provider is removed and the file is read.
            clsBericht b(std::make_unique<SollIstBericht>(), BerichtEinstellungen::SollIst());
            for (const auto &p : e.Parameter)
                b.AddParameter(p.first, p.second);
            b.SetRecordset(e.Zeilen.get());
            b.SetSichtbar(true);
            QVERIFY(b.DruckerWaehlen("PDF"));
            QVERIFY(b.Drucken());
        }
        Druckerwahl::SetAnbieter(nullptr);
        Druckerwahl::ZuruecksetzenProgrammDrucker();
        // Only when ARTIFACT_DIR is set is a copy of the PDF kept there, replacing any earlier
        // one.
        const QString ablage = qEnvironmentVariable("ARTIFACT_DIR");
        if (!ablage.isEmpty()) {
            QFile::remove(ablage + "/sollist-beschaeftigung.pdf");
            QFile::copy(datei, ablage + "/sollist-beschaeftigung.pdf");
        }
        QHash<QString, QStringList> zeilen;   // first word -> the other words
        // Each text line is keyed by its first word, a date or "Gesamt"; a later line with the
        // same first word replaces an earlier one.
        for (const QString &blatt : PdfBlaetter(datei))
            for (const QString &z : blatt.split('\n')) {
                QStringList woerter = z.split(' ', Qt::SkipEmptyParts);
                if (woerter.size() > 1)
                    zeilen.insert(woerter.takeFirst(), woerter);
            }
        // SOLL IST Diff Auftragsarbeit Leerlauf Urlaub Feiertag Flexzeit Sonstige Gesamt
        QCOMPARE(zeilen.value("29.03.2024"),
                 (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
        // The figures print with a decimal comma in the column order of the comment above; the
        // 28th shows 5 hours present, all of them Leerlauf.
        QCOMPARE(zeilen.value("28.03.2024"),
                 (QStringList{"0,00", "5,00", "5,00", "0,00", "5,00", "0,00", "0,00", "0,00", "0,00", "5,00"}));
        QCOMPARE(zeilen.value("11.03.2024"),
                 (QStringList{"8,00", "0,00", "-8,00", "0,00", "0,00", "8,00", "0,00", "0,00", "0,00", "0,00"}));
        // The printed totals match the recordset totals of ausserhalbDerBeschaeftigung.
        QCOMPARE(zeilen.value("Gesamt"),
                 (QStringList{"80,00", "20,00", "-60,00", "1,00", "19,00", "16,00", "0,00", "0,00", "10,00", "-34,00"}));
    }

    void spaltenUndParameter()
    {
        // Only Waschen in slot 6 and leerlauf in slot 9 become shown activities; "Leerzeit" and an
        // empty name leave their parameters empty.
        QVERIFY(u->slot(6, "Waschen") && u->slot(7, "Leerzeit") && u->slot(8, "") && u->slot(9, "leerlauf"));
        Ergebnis e;
        QVERIFY(Berechnen(3, 2024, MA, QStringLiteral("Müller, Stefan"), kListe, e));
        QStringList p;
        for (const auto &x : e.Parameter)
            p << x.first + "=" + x.second;
        QCOMPARE(p, (QStringList{"Mitarbeiter=Müller, Stefan", "Monat=3", "Jahr=2024", "ShowTaetigkeit1=Waschen",
                                 "ShowTaetigkeit2=", "ShowTaetigkeit3=", "ShowTaetigkeit4=leerlauf"}));
        // A fields appear only for shown slots, here A1 and A4, between Auftragsarbeit and
        // Leerlauf.
        QCOMPARE(e.Zeilen->fieldNames(),
                 (QStringList{"ZeilenTyp", "Datum", "Mitarbeiter", "MitarbeiterID", "SOLL", "IST", "Diff",
                              "Auftragsarbeit", "A1", "A4", "Leerlauf", "Urlaub", "Feiertag", "Flexzeit",
                              "SonstiegerAusfall", "Gesamt"}));
        // The lookup finds "Soll" although the field is named "SOLL", so field names are matched
        // without regard to case.
        QVERIFY(e.Zeilen->hasField("Soll"));
        QCOMPARE(e.Abfragen, 6);
        // Nothing shown: no A fields at all.
        QVERIFY(u->slot(6, "Leerlauf") && u->slot(9, QVariant()));
        QVERIFY(Berechnen(3, 2024, MA, QStringLiteral("Müller, Stefan"), kListe, e));
        QVERIFY(!e.Zeilen->hasField("A1") && !e.Zeilen->hasField("A4"));
        // Parameter 3 is ShowTaetigkeit1, now empty.
        QCOMPARE(e.Parameter[3].second, QString());
    }

    void monate_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("Februar 2023") << 2 << 2023 << 28;
        QTest::newRow("Februar 2024") << 2 << 2024 << 29;
        QTest::newRow("April") << 4 << 2024 << 30;
        QTest::newRow("Maerz") << 3 << 2024 << 31;
    }
    void monate()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, tage);
        Ergebnis e;
        // One employee gives one row per day of the month and then the totals row.
        QVERIFY(Berechnen(monat, jahr, 0, AlleMitarbeiter, kListe, e));
        QCOMPARE(e.Zeilen->recordCount(), tage + 1);
        QCOMPARE(e.Zeilen->valueAt(0, "Datum").toString(), QDate(jahr, monat, 1).toString("dd.MM.yyyy"));
        QCOMPARE(e.Zeilen->valueAt(tage - 1, "Datum").toString(), QDate(jahr, monat, tage).toString("dd.MM.yyyy"));
        // The totals row has ZeilenTyp 1 and "Gesamt" as its date.
        QCOMPARE(e.Zeilen->valueAt(tage, "ZeilenTyp").toInt(), 1);
        QCOMPARE(e.Zeilen->valueAt(tage, "Datum").toString(), QStringLiteral("Gesamt"));
    }

    void alleInListenreihenfolge()
    {
        QVector<Eintrag> liste;
        // Mitarbeiterliste builds the list for the fixture date and sorts the names with
        // localeAwareCompare.
        QVERIFY(Mitarbeiterliste(u->heute, liste));
        QVERIFY(liste.size() >= 4);
        for (int i = 1; i < liste.size(); ++i)
            QVERIFY(liste[i - 1].text.localeAwareCompare(liste[i].text) <= 0);
        Ergebnis e;
        QVERIFY(Berechnen(2, 2024, 0, AlleMitarbeiter, liste, e));
        // February 2024 has 29 days plus a totals row, so each employee gets a block of 30 rows,
        // in list order.
        QCOMPARE(e.Zeilen->recordCount(), liste.size() * 30);
        for (int i = 0; i < liste.size(); ++i) {
            QCOMPARE(e.Zeilen->valueAt(i * 30, "MitarbeiterID").toInt(), liste[i].id);
            // Row 29 of each block is that employee's totals row and carries his name.
            QCOMPARE(e.Zeilen->valueAt(i * 30 + 29, "Mitarbeiter").toString(), liste[i].text);
        }
        // One employee only.
        QVERIFY(Berechnen(2, 2024, liste[1].id, liste[1].text, liste, e));
        QCOMPARE(e.Zeilen->recordCount(), 30);
        // An empty list gives an empty recordset.
        QVERIFY(Berechnen(2, 2024, 0, AlleMitarbeiter, {}, e));
        QCOMPARE(e.Zeilen->recordCount(), 0);
    }

    void vorauswahl()
    {
        // The combo box holds the "all" entry first, so list entry i sits at index i + 1: id 7
        // gives 2, while 0 or an unknown id gives index 0.
        const QVector<Eintrag> liste = {{"A", 3}, {"B", 7}};
        QCOMPARE(Vorauswahl(liste, 0), 0);
        QCOMPARE(Vorauswahl(liste, 7), 2);
        QCOMPARE(Vorauswahl(liste, 99), 0);
    }

    void dialog()
    {
        auto anbieter = std::make_shared<ListenDruckerAnbieter>();
        anbieter->Hinzufuegen(std::make_shared<AufzeichnungsDrucker>(QStringLiteral("A4")));
        Druckerwahl::SetAnbieter(anbieter);
        QStringList meldungen;
        // The handler records each message as "icon text" and answers Ok, so no message box blocks
        // the test.
        auto alt = modMeldungen::SetMsgBoxHandler([&](QMessageBox::Icon i, const QString &t, QMessageBox::StandardButtons) {
            meldungen << QStringLiteral("%1 %2").arg(int(i)).arg(t);
            return int(QMessageBox::Ok);
        });
        // The fixed date 5.3.2024 makes the dialog start at "3/2024", and current user MA is
        // preselected in the combo box.
        frmAuswertung2::SetHeute([] { return QDate(2024, 3, 5); });
        modAllgemein::AktuellerBenutzerID = MA;
        {
            frmAuswertung2 d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Soll-Ist Auswertung"));
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("3/2024"));
            QCOMPARE(d.cbMitarbeiter->itemText(0), QStringLiteral("<alle Mitarbeiter>"));
            QCOMPARE(d.cbMitarbeiter->currentData().toInt(), MA);
            d.cmdWeiter->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("4/2024"));
            d.cmdZurueck->click();
            d.cmdZurueck->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("2/2024"));

            // An invalid month is not stepped, and OK shows exactly one warning and opens no
            // report window.
            d.txtMonatJahr->setText(QStringLiteral("13/2024"));
            d.cmdWeiter->click();
            QCOMPARE(d.txtMonatJahr->text(), QStringLiteral("13/2024"));
            d.cmdOK->click();
            QCOMPARE(meldungen, QStringList{QStringLiteral("%1 Bitte geben Sie einen gültigen Monat ein.").arg(int(QMessageBox::Warning))});
            QVERIFY(!Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2")));

            d.txtMonatJahr->setText(QStringLiteral("2/2024"));
            d.cmdOK->click();
            // A valid month opens the preview on page 1 with the 30 rows of one employee for
            // February 2024.
            QPointer<frmDruckvorschau> w = Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2"));
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Druckvorschau"));
            QCOMPARE(w->Bericht().AktuelleSeite, 1);
            QVERIFY(w->Bericht().SeitenbildAktuell);
            QCOMPARE(w->Recordset_()->recordCount(), 30);
            QCOMPARE(w->Bericht().Parameter(QStringLiteral("Monat")), QStringLiteral("2"));

            // A second run replaces the window.
            d.cbMitarbeiter->setCurrentIndex(0);
            d.cmdOK->click();
            QPointer<frmDruckvorschau> w2 = Berichtsfenster::Offen(QStringLiteral("frmPrintAuswertung2"));
            QVERIFY(w2 && w2 != w);
            // Only after the posted DeferredDelete events run does the QPointer to the old window
            // become null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w);
            QVERIFY(w2->Recordset_()->recordCount() > 30);
            QCOMPARE(w2->Bericht().Parameter(QStringLiteral("Mitarbeiter")), QStringLiteral("<alle Mitarbeiter>"));
            // The test deletes the second window itself.
            delete w2;
        }
        // With no current user, the dialog preselects index 0, the "all" entry.
        modAllgemein::AktuellerBenutzerID = 0;
        {
            frmAuswertung2 d;
            QCOMPARE(d.cbMitarbeiter->currentIndex(), 0);
        }
        // The date function, message handler and printer provider are reset so that later tests
        // use the normal ones.
        frmAuswertung2::SetHeute(nullptr);
        modMeldungen::SetMsgBoxHandler(alt);
        Druckerwahl::SetAnbieter(nullptr);
    }
};

QTEST_MAIN(tst_sollist)
#include "tst_sollist.moc"
