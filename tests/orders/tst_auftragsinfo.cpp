// The order information: figures of an order (booked and target hours, guarantee,
// completion), the bookings list with its work-unit column, cancelled bookings and
// bookings of employees who are gone, the messages, and the values handed to the
// printout.

#include "AuftragsInfoDienst.h"
#include "Darstellung.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "OrdersTestdaten.h"
#include "frmAuftragsInfo.h"
#include "modMeldungen.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace OrdersTestdaten;

namespace {
// Builds a timestamp in March 2024 from day, hour and minute, so um(4, 9, 30) is 04.03.2024 09:30.
// The bookings below pass QDateTime() as the end to stand for a booking that is still running.
QDateTime um(int tag, int stunde, int minute = 0) { return QDateTime(QDate(2024, 3, tag), QTime(stunde, minute)); }

// Builds an AW rule as if it had been read from the settings. The rule is on only for a factor
// above zero other than 1: regel(12.0, ...) is on, while regel(1.0, ...), a factor of 0 and a
// negative factor are all off. The format string is passed through unchanged.
AuftragsInfo::AWRegel regel(double faktor, const QString &format)
{
    AuftragsInfo::AWRegel r;
    r.gelesen = true;
    r.faktor = Currency::fromDouble(faktor);
    r.format = format;
    r.an = faktor > 0 && faktor != 1.0;
    return r;
}

// Collects the texts of one grid row, with an empty string for each cell that has no item. This
// lets a whole row be compared with a QStringList.
QStringList zeile(QTableWidget *g, int z)
{
    QStringList l;
    for (int s = 0; s < g->columnCount(); ++s)
        l << (g->item(z, s) ? g->item(z, s)->text() : QString());
    return l;
}
} // namespace

class tst_auftragsinfo : public QObject {
    Q_OBJECT
private:
    // Database shared by all test functions. It is created in initTestCase and dropped in
    // cleanupTestCase, so the bookings inserted there stay for every test in this class.
    std::unique_ptr<FixtureDb> m_fx;
    // Message-box handler that was in force before init installed the recorder. cleanup puts it
    // back.
    modMeldungen::MsgBoxHandler m_alterHandler;
    // Texts of the message boxes shown during one test, filled by the recorder installed in init
    // and cleared before each test.
    QStringList m_boxen;

private slots:
    void initTestCase()
    {
        Darstellung::Einrichten();
        m_fx = std::make_unique<FixtureDb>();
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
        // Both tables are emptied so that only the bookings and target rows below exist. Every
        // expected sum in this class relies on that.
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_Arbeiten")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_AuftragsInfo")));
        // Order 5001: three bookings (one running), one cancelled, one of an employee who is gone.
        QVERIFY(Buchung(4, QStringLiteral("5001"), um(4, 8), um(4, 9, 30)));
        // The running booking of employee 5 has no end. It is listed without end and hours, and it
        // adds nothing to the booked hours.
        QVERIFY(Buchung(5, QStringLiteral("5001"), um(5, 7), QDateTime()));
        // Employee 6, 13:00–13:30 on 03.03.: 0.5 hours. It is the earliest listed booking, so it
        // comes first.
        QVERIFY(Buchung(6, QStringLiteral("5001"), um(3, 13), um(3, 13, 30)));
        // Only this booking carries the trailing 9, and the expected 3,00 leaves out its four
        // hours (08:00–12:00). The expectations therefore treat it as cancelled.
        QVERIFY(Buchung(4, QStringLiteral("5001"), um(2, 8), um(2, 12), QStringLiteral("Auftragsarbeit"), 9));
        // Employee 99 is the one who is gone. That hour counts toward the 3,00, but it is not
        // among the three listed bookings or the printout's detail rows.
        QVERIFY(Buchung(99, QStringLiteral("5001"), um(6, 8), um(6, 9)));
        // A zero-length booking of kind "Auftrag komplett" makes the completion "Ja". It adds no
        // hours and is not listed.
        QVERIFY(Buchung(4, QStringLiteral("5001"), um(6, 10), um(6, 10), QStringLiteral("Auftrag komplett")));
        // Target of 0.5 hours with the guarantee set, shown as "0,50" and "Ja".
        QVERIFY(Info(QStringLiteral("5001"), 0.5, 1));
        // Order 5002: its only completion was cancelled; a target row without Soll.
        QVERIFY(Buchung(7, QStringLiteral("5002"), um(7, 8), um(7, 10)));
        // The completion stamp carries the same trailing 9 as the cancelled booking, and order
        // 5002 shows "Nein" for completion.
        QVERIFY(Buchung(7, QStringLiteral("5002"), um(7, 10), um(7, 10), QStringLiteral("Auftrag komplett"), 9));
        // Both the target and the guarantee are null. The screen shows an empty target and "Nein",
        // even with AW switched on.
        QVERIFY(Info(QStringLiteral("5002"), QVariant(QMetaType::fromType<double>()), QVariant()));
        // Order numbers stored as typed at the terminal, blanks around them included.
        QVERIFY(Buchung(4, QStringLiteral(" 5003 "), um(8, 8), um(8, 9)));
        // 100235 booked with a trailing blank; its target row stored with the blank too,
        // its completion stamp without.
        QVERIFY(Buchung(4, QStringLiteral("100235 "), um(9, 8), um(9, 9, 30)));
        // Running booking under "100235 ": listed, but no hours.
        QVERIFY(Buchung(5, QStringLiteral("100235 "), um(9, 10), QDateTime()));
        // 07:00–07:30 under the number without a blank: 0.5 hours. Together with 1.5 hours from
        // the 08:00 booking this gives the expected 2,00.
        QVERIFY(Buchung(6, QStringLiteral("100235"), um(9, 7), um(9, 7, 30)));
        // The cancelled hour from 06:00 to 07:00 is left out of both the hours and the list.
        QVERIFY(Buchung(6, QStringLiteral("100235 "), um(9, 6), um(9, 7), QStringLiteral("Auftragsarbeit"), 9));
        // The completion stamp without a blank still makes order "100235 " complete.
        QVERIFY(Buchung(4, QStringLiteral("100235"), um(9, 12), um(9, 12), QStringLiteral("Auftrag komplett")));
        // Target row stored with the blank: 2.5 hours and guarantee, expected as "2,50" and "Ja".
        QVERIFY(Info(QStringLiteral("100235 "), 2.5, 1));
        // 7001 with blanks before, after and none; numbers that only look alike.
        QVERIFY(Buchung(4, QStringLiteral("  7001"), um(10, 8), um(10, 9)));
        QVERIFY(Buchung(5, QStringLiteral("7001   "), um(10, 9), um(10, 11)));
        QVERIFY(Buchung(6, QStringLiteral("7001"), um(10, 7), um(10, 7, 30)));
        // Expected ist for 7001: 1 + 2 + 0.5 = 3,50 from the three spellings above. "7001 1" has a
        // blank inside, " 70011" and "7001x " still differ after trimming, and "700" is only a
        // prefix, so none of them may join the order.
        QVERIFY(Buchung(7, QStringLiteral("7001 1"), um(10, 12), um(10, 13)));
        QVERIFY(Buchung(7, QStringLiteral(" 70011"), um(10, 13), um(10, 14)));
        QVERIFY(Buchung(7, QStringLiteral("7001x "), um(10, 14), um(10, 15)));
        QVERIFY(Buchung(7, QStringLiteral("700"), um(10, 15), um(10, 16)));
        // Both a target row without and one with blanks: the one without counts.
        QVERIFY(Info(QStringLiteral(" 7001"), 9.0, 1));
        // Expected are 4,00 and "Nein" from this row, not 9,00 and "Ja" from the row with a
        // leading blank.
        QVERIFY(Info(QStringLiteral("7001"), 4.0, 0));
        // Wildcard characters and letters in a number with a trailing blank.
        QVERIFY(Buchung(5, QStringLiteral("Ab%_1 "), um(11, 8), um(11, 8, 45)));
        // If % or _ acted as wildcards, typing "Ab%" or "Ab__1" would match these numbers. The
        // data rows below expect no match.
        QVERIFY(Buchung(7, QStringLiteral("Ab%x1"), um(11, 9), um(11, 10)));
        QVERIFY(Buchung(7, QStringLiteral("AbZ_1"), um(11, 10), um(11, 11)));
    }
    void cleanupTestCase() { m_fx.reset(); }
    void init()
    {
        // Each test starts with factor 1, which regel turns into a rule that is off. Tests that
        // need AW install their own source.
        AuftragsInfo::SetAWRegelQuelle([] { return regel(1.0, QStringLiteral("0.0")); });
        m_boxen.clear();
        // The recorder replaces the message-box handler. The handler it returns is kept so cleanup
        // can restore it.
        m_alterHandler = Meldungsboxen::Aufzeichnen(m_boxen);
    }
    void cleanup()
    {
        // An empty source makes the rule come from the Settings table, as
        // awRegelAusDenEinstellungen relies on. Resetting it here keeps one test's rule from
        // reaching the next test.
        AuftragsInfo::SetAWRegelQuelle({});
        modMeldungen::SetMsgBoxHandler(m_alterHandler);
        // Any fixture message a test did not take fails that test, and no database connection may
        // be left open afterwards.
        QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
        m_fx->clearMessages();
        QCOMPARE(ObjData->ConnectCount(), 0);
    }

    // Output uses a decimal comma and a dot for thousands. For example, 1234.5 with "#,##0.0"
    // gives "1.234,5". "#.##" drops the leading zero, so 0.5 becomes ",5". "0" rounds 5.4 to "5",
    // and an empty format gives the shortest form: "6" and "6,25".
    void formatZahl_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.0") << 6.0 << "0.0" << "6,0";
        QTest::newRow("0.0 zweistellig") << 24.0 << "0.0" << "24,0";
        QTest::newRow("#0.00") << 0.5 << "#0.00" << "0,50";
        QTest::newRow("0") << 5.4 << "0" << "5";
        QTest::newRow("Tausender") << 1234.5 << "#,##0.0" << "1.234,5";
        QTest::newRow("#.##") << 0.5 << "#.##" << ",5";
        QTest::newRow("allgemein ganz") << 6.0 << "" << "6";
        QTest::newRow("allgemein Bruch") << 6.25 << "" << "6,25";
        QTest::newRow("negativ") << -2.5 << "0.0" << "-2,5";
    }
    void formatZahl()
    {
        QFETCH(double, wert);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(AuftragsInfo::FormatZahl(wert, format), text);
    }

    void zahlenOhneAW()
    {
        AuftragsInfo::Anzeige a;
        // With the default factor of 1 the rule is off, so every AW field stays empty.
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5001"), a));
        QCOMPARE(a.auftragsnr, QStringLiteral("5001"));
        QCOMPARE(a.ist, QStringLiteral("3,00"));     // 1.5 + 0.5 + 1 (gone employee counted); running and cancelled not
        QCOMPARE(a.soll, QStringLiteral("0,50"));
        QCOMPARE(a.garantie, QStringLiteral("Ja"));
        QCOMPARE(a.komplett, QStringLiteral("Ja"));
        QVERIFY(!a.regel.an);
        QVERIFY(a.istAW.isEmpty());
        // Three bookings are listed, by start: employee 6 on 03.03., employee 4 on 04.03. and
        // employee 5 (running) on 05.03. The cancelled booking, the gone employee's booking and
        // the zero-length completion are not listed.
        QCOMPARE(a.buchungen.size(), 3);
        QCOMPARE(a.buchungen.at(0).mitarbeiter, QStringLiteral("Lukas Becker"));
        QCOMPARE(a.buchungen.at(0).von, QStringLiteral("03.03.2024 13:00:00"));
        QCOMPARE(a.buchungen.at(0).bis, QStringLiteral("03.03.2024 13:30:00"));
        QCOMPARE(a.buchungen.at(0).stunden, QStringLiteral("0,50"));
        QCOMPARE(a.buchungen.at(1).mitarbeiter, QStringLiteral("Stefan Müller"));
        QCOMPARE(a.buchungen.at(2).mitarbeiter, QStringLiteral("Jan Wagner"));
        // The running booking has neither an end nor hours.
        QCOMPARE(a.buchungen.at(2).bis, QString());
        QCOMPARE(a.buchungen.at(2).stunden, QString());
        QCOMPARE(a.buchungen.at(1).aw, QString());
    }

    void zahlenMitAW()
    {
        AuftragsInfo::SetAWRegelQuelle([] { return regel(12.0, QStringLiteral("0.0")); });
        AuftragsInfo::Anzeige a;
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5001"), a));
        QVERIFY(a.regel.an);
        // Target AW is 0.5 × 12 = 6,0. Booked AW is 3 × 12 = 36,0, so the gone employee's hour
        // counts here too. Per booking, 0.5 × 12 = 6,0 and 1.5 × 12 = 18,0.
        QCOMPARE(a.sollAW, QStringLiteral("6,0"));
        QCOMPARE(a.istAW, QStringLiteral("36,0"));
        QCOMPARE(a.buchungen.at(0).aw, QStringLiteral("6,0"));
        QCOMPARE(a.buchungen.at(1).aw, QStringLiteral("18,0"));
        QCOMPARE(a.buchungen.at(2).aw, QString());   // running
    }

    void kompletteStornoUndLeeresSoll()
    {
        AuftragsInfo::SetAWRegelQuelle([] { return regel(12.0, QStringLiteral("0.0")); });
        AuftragsInfo::Anzeige a;
        // Even with factor 12, a null target leaves both the target and the target AW empty rather
        // than "0,0". The booked hours are 08:00–10:00 = 2,00.
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5002"), a));
        QCOMPARE(a.komplett, QStringLiteral("Nein"));
        QCOMPARE(a.soll, QString());
        QCOMPARE(a.sollAW, QString());
        QCOMPARE(a.garantie, QStringLiteral("Nein"));
        QCOMPARE(a.ist, QStringLiteral("2,00"));
    }

    void unbekannterAuftrag()
    {
        AuftragsInfo::Anzeige a;
        // An unknown number containing an apostrophe still loads successfully. It yields empty
        // figures, "Nein" for both flags and no bookings.
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("O'Neill"), a));
        QCOMPARE(a.soll, QString());
        QCOMPARE(a.ist, QString());
        QCOMPARE(a.garantie, QStringLiteral("Nein"));
        QCOMPARE(a.komplett, QStringLiteral("Nein"));
        QVERIFY(a.buchungen.isEmpty());
    }

    void getrimmteNummer()
    {
        // Screen and printout both use the trimmed number.
        AuftragsInfo::Anzeige a;
        // Input with blanks on both sides is trimmed before it is looked up and shown.
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("  5001 "), a));
        QCOMPARE(a.auftragsnr, QStringLiteral("5001"));
        QCOMPARE(a.buchungen.size(), 3);
        AuftragsInfo::Druck d;
        QVERIFY(AuftragsInfo::DruckDaten(a, d));
        // Parameter 0 of the printout is "Auftragsnummer", as druckwerte lists.
        QCOMPARE(d.parameter.value(0).second, QStringLiteral("5001"));
        // A number stored with blanks around it is the same order.
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5003"), a));
        QCOMPARE(a.buchungen.size(), 1);
    }

    // The terminal and the journal store an order number as it was typed: whatever
    // blanks surround the stored or the typed number, the screen finds the order's
    // bookings, hours, target and completion, the printout lists the same bookings,
    // and nothing else matches ("%" and "_" are characters like any other).
    void gespeicherteLeerzeichen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("liste");   // "employee start" by start
        QTest::addColumn<QString>("ist");
        QTest::addColumn<QString>("soll");
        QTest::addColumn<QString>("garantie");
        QTest::addColumn<QString>("komplett");
        // Order 100235 listed by start: employee 6 at 07:00, employee 4 at 08:00 and employee 5 at
        // 10:00. The cancelled 06:00 booking is left out. The hours are 1.5 + 0.5 = 2,00.
        const QStringList auftrag100235{"Lukas Becker 09.03.2024 07:00:00", "Stefan Müller 09.03.2024 08:00:00",
                                        "Jan Wagner 09.03.2024 10:00:00"};
        QTest::newRow("gebucht mit Leerzeichen dahinter") << "100235" << auftrag100235 << "2,00" << "2,50" << "Ja"
                                                          << "Ja";
        QTest::newRow("getippt mit Leerzeichen") << " 100235  " << auftrag100235 << "2,00" << "2,50" << "Ja" << "Ja";
        // Order 7001 listed by start: employee 6 at 07:00, employee 4 at 08:00 and employee 5 at
        // 09:00, giving 3,50 hours. The target row without blanks gives 4,00 and "Nein".
        const QStringList auftrag7001{"Lukas Becker 10.03.2024 07:00:00", "Stefan Müller 10.03.2024 08:00:00",
                                      "Jan Wagner 10.03.2024 09:00:00"};
        QTest::newRow("Leerzeichen davor, dahinter, keine") << "7001" << auftrag7001 << "3,50" << "4,00" << "Nein"
                                                            << "Nein";
        // "700" finds only its own booking: 15:00–16:00 = 1,00, with no target row.
        QTest::newRow("ähnliche Nummer") << "700" << QStringList{"Michael Fischer 10.03.2024 15:00:00"} << "1,00" << ""
                                         << "Nein" << "Nein";
        // Letter case is ignored. "aB%_1" finds the booking stored as "Ab%_1 ", 08:00–08:45 =
        // 0,75, but not "Ab%x1" or "AbZ_1".
        QTest::newRow("Groß und klein") << "aB%_1" << QStringList{"Jan Wagner 11.03.2024 08:00:00"} << "0,75" << ""
                                        << "Nein" << "Nein";
        // With % as a wildcard this would match every number starting with "Ab". Nothing is
        // expected.
        QTest::newRow("% kein Platzhalter") << "Ab%" << QStringList{} << "" << "" << "Nein" << "Nein";
        // With _ as a wildcard this would match "Ab%_1", "Ab%x1" and "AbZ_1". Nothing is expected.
        QTest::newRow("_ kein Platzhalter") << "Ab__1" << QStringList{} << "" << "" << "Nein" << "Nein";
    }
    void gespeicherteLeerzeichen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QStringList, liste);
        QFETCH(QString, ist);
        QFETCH(QString, soll);
        QFETCH(QString, garantie);
        QFETCH(QString, komplett);
        AuftragsInfo::Anzeige a;
        QVERIFY(AuftragsInfo::Lade(eingabe, a));
        QStringList gefunden;
        for (const AuftragsInfo::Buchung &b : std::as_const(a.buchungen))
            gefunden << b.mitarbeiter + QLatin1Char(' ') + b.von;
        QCOMPARE(gefunden, liste);
        QCOMPARE(a.ist, ist);
        QCOMPARE(a.soll, soll);
        QCOMPARE(a.garantie, garantie);
        QCOMPARE(a.komplett, komplett);
        // The printout: the number without blanks and the same bookings.
        AuftragsInfo::Druck d;
        // The printout data come from the Anzeige just loaded, so they must show the same trimmed
        // number and the same bookings.
        QVERIFY(AuftragsInfo::DruckDaten(a, d));
        // The printout's number is the input trimmed, whatever blanks were typed.
        QCOMPARE(d.parameter.value(0).second, eingabe.trimmed());
        QStringList gedruckt;
        // Detail rows are rebuilt into the screen's "name start" form. The two lists must
        // therefore agree one to one, order included.
        for (int i = 0; i < d.details.recordCount(); ++i)
            gedruckt << (d.details.valueAt(i, QStringLiteral("Vorname")).toString() + QLatin1Char(' ')
                         + d.details.valueAt(i, QStringLiteral("Nachname")).toString() + QLatin1Char(' ')
                         + d.details.valueAt(i, QStringLiteral("Von")).toDateTime().toString(
                             QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        QCOMPARE(gedruckt, liste);
    }

    void druckwerte_data()
    {
        QTest::addColumn<double>("faktor");
        QTest::addColumn<QStringList>("werte");
        // Ten parameters in fixed order (see namen). With factor 12: UseAW "1", ISTGesamtAW 3 × 12
        // = 36,0, SOLLGesamtAW 0.5 × 12 = 6,0, AWFaktor "12" and the format "0.0".
        QTest::newRow("mit AW") << 12.0
                                << QStringList{"5001", "3,00", "0,50", "Ja", "Ja", "1", "36,0", "6,0", "12", "0.0"};
        // Factor 1 switches AW off: UseAW is "0" and both AW sums are empty. AWFaktor still shows
        // "1".
        QTest::newRow("Faktor 1") << 1.0 << QStringList{"5001", "3,00", "0,50", "Ja", "Ja", "0", "", "", "1", "0.0"};
        // 3 × 2.5 = 7,5 and 0.5 × 2.5 = 1.25, which the format "0.0" turns into "1,3". The factor
        // itself appears as "2,5".
        QTest::newRow("Faktor 2,5") << 2.5
                                    << QStringList{"5001", "3,00", "0,50", "Ja", "Ja", "1", "7,5", "1,3", "2,5", "0.0"};
    }
    void druckwerte()
    {
        QFETCH(double, faktor);
        QFETCH(QStringList, werte);
        AuftragsInfo::SetAWRegelQuelle([faktor] { return regel(faktor, QStringLiteral("0.0")); });
        AuftragsInfo::Anzeige a;
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5001"), a));
        AuftragsInfo::Druck d;
        QVERIFY(AuftragsInfo::DruckDaten(a, d));
        QStringList namen, gefunden;
        for (const auto &p : std::as_const(d.parameter)) {
            namen << p.first;
            gefunden << p.second;
        }
        QCOMPARE(namen, (QStringList{"Auftragsnummer", "ISTGesamt", "SOLLGesamt", "Garantieauftrag", "AuftragKomplett",
                                     "UseAW", "ISTGesamtAW", "SOLLGesamtAW", "AWFaktor", "AWFaktorFormat"}));
        QCOMPARE(gefunden, werte);
        // Detail rows: bookings not cancelled, of employees still there, by start.
        QCOMPARE(d.details.recordCount(), 3);
        // Only three detail rows, although the booked hours include the gone employee's hour. The
        // printout lists only bookings of employees still there.
        QStringList nachnamen;
        for (int i = 0; i < d.details.recordCount(); ++i)
            nachnamen << d.details.valueAt(i, QStringLiteral("Nachname")).toString();
        QCOMPARE(nachnamen, (QStringList{"Becker", "Müller", "Wagner"}));
        QVERIFY(d.details.hasField(QStringLiteral("Vorname")));
        QVERIFY(d.details.hasField(QStringLiteral("Von")));
        QVERIFY(d.details.hasField(QStringLiteral("Bis")));
        QVERIFY(d.details.hasField(QStringLiteral("Stunden")));
    }

    void awRegelAusDenEinstellungen_data()
    {
        QTest::addColumn<QVariant>("faktor");     // null: no AWFaktor row
        QTest::addColumn<QVariant>("format");     // null: no AWFaktorFormat row
        QTest::addColumn<bool>("an");
        QTest::addColumn<int>("fehlermeldungen");
        const QVariant keine;
        // The factor is read from text, and "12,5" with a decimal comma counts as a number.
        QTest::newRow("Faktor 12") << QVariant("12") << QVariant("0.0") << true << 0;
        QTest::newRow("Faktor 12,5") << QVariant("12,5") << QVariant("0.0") << true << 0;
        QTest::newRow("Faktor 1") << QVariant("1") << QVariant("0.0") << false << 0;
        // A missing factor row or a missing format row switches AW off without an error message.
        QTest::newRow("nur Faktor") << QVariant("12") << keine << false << 0;
        QTest::newRow("nur Format") << keine << QVariant("0.0") << false << 0;
        // A factor of 0 or a negative factor also switches AW off silently.
        QTest::newRow("Faktor 0") << QVariant("0") << QVariant("0.0") << false << 0;
        QTest::newRow("Faktor negativ") << QVariant("-2") << QVariant("0.0") << false << 0;
        // Text that is no number switches AW off and reports exactly one error message.
        QTest::newRow("keine Zahl") << QVariant("zwölf") << QVariant("0.0") << false << 1;
    }
    void awRegelAusDenEinstellungen()
    {
        QFETCH(QVariant, faktor);
        QFETCH(QVariant, format);
        QFETCH(bool, an);
        QFETCH(int, fehlermeldungen);
        // With an empty source, PruefeAWRegel reads the Settings table filled just below.
        AuftragsInfo::SetAWRegelQuelle({});
        // This clears every setting, including the fixture's own AW rows; they are written back at
        // the end of the test.
        QVERIFY(ObjData->Execute(QStringLiteral("delete from Settings")));
        if (!faktor.isNull())
            QVERIFY(ObjData->InsertRow(QStringLiteral("Settings"), {{"Bez", "AWFaktor"}, {"Value", faktor}}));
        if (!format.isNull())
            QVERIFY(ObjData->InsertRow(QStringLiteral("Settings"), {{"Bez", "AWFaktorFormat"}, {"Value", format}}));
        const AuftragsInfo::AWRegel r = AuftragsInfo::PruefeAWRegel();
        QCOMPARE(r.an, an);
        // takeMessages removes the expected messages, so cleanup's check for leftover messages
        // does not fail.
        QCOMPARE(m_fx->takeMessages().size(), fehlermeldungen);
        AuftragsInfo::Anzeige a;
        QVERIFY(AuftragsInfo::Lade(QStringLiteral("5001"), a));
        // Lade reads the rule again and may report the same settings error again. Clearing it here
        // keeps cleanup's check from failing.
        m_fx->clearMessages();
        // The first listed booking has 0,5 hours, so its AW cell is filled exactly when the rule
        // is on.
        QCOMPARE(a.buchungen.at(0).aw.isEmpty(), !an);
        // The fixture's settings again.
        QVERIFY(ObjData->Execute(QStringLiteral("delete from Settings")));
        QVERIFY(ObjData->InsertRow(QStringLiteral("Settings"), {{"Bez", "AWFaktor"}, {"Value", "10"}}));
        QVERIFY(ObjData->InsertRow(QStringLiteral("Settings"), {{"Bez", "AWFaktorFormat"}, {"Value", "0.0"}}));
    }

    // ------------------------------------------------------------ the window

    void fensterLeer()
    {
        frmAuftragsInfo f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Auftragsinformation"));
        // Without a printout path the print button is disabled. The grid and labels start with the
        // empty state, guarantee "Nein".
        QVERIFY(!f.cmdPrint->isEnabled());   // no printout window registered
        QCOMPARE(f.lblGarantieauftrag->text(), QStringLiteral("Nein"));
        // Input of blanks only counts as no input. The message appears, and no current number is
        // set.
        f.txtAuftragsnr->setText(QStringLiteral("   "));
        f.cmdRefresh->click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Bitte geben Sie eine Auftragsnr. ein.")});
        QCOMPARE(f.AktuelleAuftragsnr(), QString());
        m_boxen.clear();
        // The slot is called directly because the button is disabled. Without a loaded order it
        // only shows the message.
        f.cmdPrint_Click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Bitte öffnen Sie zuerst einen Auftrag.")});
    }

    void fensterZeigtAuftrag_data()
    {
        QTest::addColumn<double>("faktor");
        QTest::addColumn<bool>("awSpalte");
        QTest::newRow("ohne AW") << 1.0 << false;
        QTest::newRow("mit AW") << 12.0 << true;
    }
    void fensterZeigtAuftrag()
    {
        QFETCH(double, faktor);
        QFETCH(bool, awSpalte);
        AuftragsInfo::SetAWRegelQuelle([faktor] { return regel(faktor, QStringLiteral("0.0")); });
        frmAuftragsInfo f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.txtAuftragsnr->setFocus();
        // The leading blank is typed on purpose; the current number comes out trimmed as "5001".
        QTest::keyClicks(f.txtAuftragsnr, " 5001");
        QTest::keyClick(f.txtAuftragsnr, Qt::Key_Return);   // Enter in the box shows the order
        QCOMPARE(f.AktuelleAuftragsnr(), QStringLiteral("5001"));
        QCOMPARE(f.lblIST->text(), QStringLiteral("3,00"));
        QCOMPARE(f.lblSoll->text(), QStringLiteral("0,50"));
        QCOMPARE(f.lblGarantieauftrag->text(), QStringLiteral("Ja"));
        QCOMPARE(f.lblAuftragKomplett->text(), QStringLiteral("Ja"));
        // The target-AW label stays hidden either way. Its Tag property carries "1" when AW is on
        // and "0" when it is off.
        QCOMPARE(f.lblSOLLAW->property("Tag").toString(), awSpalte ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(!f.lblSOLLAW->isVisible());
        QCOMPARE(f.FlexGrid->rowCount(), 3);
        QCOMPARE(f.FlexGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Mitarbeiter"));
        QCOMPARE(zeile(f.FlexGrid, 0), (QStringList{"Lukas Becker", "03.03.2024 13:00:00", "03.03.2024 13:30:00",
                                                    "0,50", awSpalte ? "6,0" : ""}));
        QCOMPARE(zeile(f.FlexGrid, 2), (QStringList{"Jan Wagner", "05.03.2024 07:00:00", "", "", ""}));
        // With the rule off, the AW column is hidden rather than removed, so the grid keeps five
        // columns.
        QCOMPARE(f.FlexGrid->isColumnHidden(4), !awSpalte);
        // At 15 twips per pixel: 2200 / 15 ≈ 146.7 → 147, 3000 / 15 = 200 and 800 / 15 ≈ 53.3 →
        // 53. The employee column takes the AW column's 800 twips when that column is hidden,
        // because 2200 + 800 = 3000.
        QCOMPARE(f.FlexGrid->columnWidth(0), awSpalte ? 147 : 200);   // 2200 or 3000 twips
        if (awSpalte)
            QCOMPARE(f.FlexGrid->columnWidth(4), 53);                  // 800 twips

        // Another order replaces everything; one empty row when it has no bookings.
        f.txtAuftragsnr->setText(QStringLiteral("4711"));
        f.cmdRefresh->click();
        // Order 4711 has no bookings. It gives one row of five empty cells instead of zero rows,
        // an empty target and "Nein", and no message.
        QCOMPARE(f.FlexGrid->rowCount(), 1);
        QCOMPARE(zeile(f.FlexGrid, 0), (QStringList{"", "", "", "", ""}));
        QCOMPARE(f.lblSoll->text(), QString());
        QCOMPARE(f.lblGarantieauftrag->text(), QStringLiteral("Nein"));
        QVERIFY(m_boxen.isEmpty());
    }

    void druckUebergabe()
    {
        AuftragsInfo::SetAWRegelQuelle([] { return regel(12.0, QStringLiteral("0.0")); });
        QList<AuftragsInfo::Druck> uebergeben;
        // Druckweg stands in for the real printout window. vorhanden decides whether the print
        // button is enabled, and uebergeben receives the print data.
        frmAuftragsInfo::Druckweg weg;
        weg.vorhanden = [] { return true; };
        weg.uebergeben = [&uebergeben](const AuftragsInfo::Druck &d) { uebergeben << d; };
        frmAuftragsInfo f(nullptr, weg);
        QVERIFY(f.cmdPrint->isEnabled());
        f.cmdPrint->click();   // before a refresh: the message, nothing handed over
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Bitte öffnen Sie zuerst einen Auftrag.")});
        QVERIFY(uebergeben.isEmpty());
        f.txtAuftragsnr->setText(QStringLiteral("5001 "));
        f.cmdRefresh->click();
        // Changing the box without a refresh does not change what is printed; the data handed over
        // are still those of 5001.
        f.txtAuftragsnr->setText(QStringLiteral("5002"));   // the printout shows the last refresh
        f.cmdPrint->click();
        QCOMPARE(uebergeben.size(), 1);
        const AuftragsInfo::Druck &d = uebergeben.first();
        QCOMPARE(d.parameter.size(), 10);
        QCOMPARE(d.parameter.first(), qMakePair(QStringLiteral("Auftragsnummer"), QStringLiteral("5001")));
        // With factor 12, ISTGesamtAW is 3 × 12 = 36,0.
        QCOMPARE(d.parameter.at(6), qMakePair(QStringLiteral("ISTGesamtAW"), QStringLiteral("36,0")));
        QCOMPARE(d.details.recordCount(), 3);
    }

    void fensterAuftragMitLeerzeichenGebucht()
    {
        // Booked at the terminal as "100235 ": typing 100235 and Enter shows it, and
        // the printout lists the bookings the screen lists.
        QList<AuftragsInfo::Druck> uebergeben;
        frmAuftragsInfo::Druckweg weg;
        weg.vorhanden = [] { return true; };
        weg.uebergeben = [&uebergeben](const AuftragsInfo::Druck &d) { uebergeben << d; };
        frmAuftragsInfo f(nullptr, weg);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.txtAuftragsnr->setFocus();
        QTest::keyClicks(f.txtAuftragsnr, "100235");
        QTest::keyClick(f.txtAuftragsnr, Qt::Key_Return);
        QCOMPARE(f.lblIST->text(), QStringLiteral("2,00"));
        QCOMPARE(f.lblSoll->text(), QStringLiteral("2,50"));
        QCOMPARE(f.lblGarantieauftrag->text(), QStringLiteral("Ja"));
        QCOMPARE(f.lblAuftragKomplett->text(), QStringLiteral("Ja"));
        QCOMPARE(f.FlexGrid->rowCount(), 3);
        // The second row is employee 4 from 08:00 to 09:30 = 1,50, booked as "100235 ". Its AW
        // cell is empty because the default factor is 1.
        QCOMPARE(zeile(f.FlexGrid, 1),
                 (QStringList{"Stefan Müller", "09.03.2024 08:00:00", "09.03.2024 09:30:00", "1,50", ""}));
        f.cmdPrint->click();
        QCOMPARE(uebergeben.size(), 1);
        QCOMPARE(uebergeben.first().parameter.value(0).second, QStringLiteral("100235"));
        QCOMPARE(uebergeben.first().parameter.value(1).second, QStringLiteral("2,00"));
        // The printout gets exactly as many detail rows as the grid shows.
        QCOMPARE(uebergeben.first().details.recordCount(), f.FlexGrid->rowCount());
        QVERIFY(m_boxen.isEmpty());
    }

    void bildschirmfoto()
    {
        AuftragsInfo::SetAWRegelQuelle([] { return regel(12.0, QStringLiteral("0.0")); });
        frmAuftragsInfo f;
        f.txtAuftragsnr->setText(QStringLiteral("5001"));
        f.cmdRefresh->click();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The screenshot goes to ARTIFACT_DIR, or to the temp directory when that variable is not
        // set. The save must succeed.
        const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(f.grab().save(QDir(ordner).filePath(QStringLiteral("frmAuftragsInfo.png"))));
    }
};

QTEST_MAIN(tst_auftragsinfo)
#include "tst_auftragsinfo.moc"
