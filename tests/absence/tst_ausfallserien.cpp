// Absence series (description, hours, creation with its checks, the older table,
// delete with the flex-time effect of changed absences, forced failures) and the
// annual leave (carry-over rule, load, save).

#include "AusfallSerienService.h"
#include "AusfallTestumgebung.h"
#include "JahresurlaubService.h"
#include "Zahlen.h"

#include <QtTest>

using namespace AusfallTest;

// Qt Test suite that builds a fresh test environment before every test and runs
// AusfallSerienService and JahresurlaubService against it, then checks results directly in the
// tables AusfallSerien, AusfallzeitenQD, Ausfallzeiten, FlexzeitProtokoll and QD_Jahresurlaub. The
// environment object is the only shared state: init creates it, and cleanup fails the test if any
// error message is still queued. Tests that provoke an error must therefore consume it with
// takeMessages. The metatype registration lets SerienEingabe be used as a data-driven QTest
// column.
Q_DECLARE_METATYPE(SerienEingabe)

namespace {

// Turns a seven-character mask into weekday flags, index 0 being Monday (as "1010100" yields
// Mo,Mi,Fr below). Any character other than '1' counts as false, and s must hold at least seven
// characters.
std::array<bool, 7> WT(const char *s)
{
    std::array<bool, 7> t{};
    for (int i = 0; i < 7; ++i)
        t[i] = s[i] == '1';
    return t;
}

// Builds a valid-looking series input. Bezeichnung is computed once from the fields as they stand
// here, so a caller that changes fields later must rebuild it if the text matters. ma = 0 marks no
// employee chosen, and MitarbeiterText is set to the same name whatever ma is. Holidays are
// skipped by default.
SerienEingabe Serie(const QString &von, const QString &bis, const char *tage, const QString &stunden,
                    const QString &grund = QStringLiteral("Berufsschule"), int ma = Adler)
{
    SerienEingabe e;
    e.Von = von;
    e.Bis = bis;
    e.Wochentage = WT(tage);
    e.MitarbeiterGewaehlt = ma != 0;
    e.MitarbeiterID = ma;
    e.MitarbeiterText = QStringLiteral("Adler, Anna");
    e.Grund = grund;
    e.Stunden = stunden;
    e.FeiertageIgnorieren = true;
    e.Bezeichnung = AusfallSerienService::BuildSerienBezeichnung(e);
    return e;
}

} // namespace

// Test class for series generation, deletion, listing, number parsing and the annual-leave
// carry-over. Every slot runs on its own environment created in init.
class tst_ausfallserien : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zahlen_data();
    void zahlen();
    void bezeichnung_data();
    void bezeichnung();
    void stundenAusZeiten_data();
    void stundenAusZeiten();
    void pruefen_data();
    void pruefen();
    void erstellen();
    void erstellenFeiertage();
    void erstellenUeberNeujahr();
    void erstellenGrund_data();
    void erstellenGrund();
    void erstellenRueckwaerts();
    void fehlerMittenInDerErstellung();
    void loeschen();
    void fehlerMittenImLoeschen();
    void liste();

    void uebertrag_data();
    void uebertrag();
    void urlaubLaden();
    void urlaubSpeichern();

private:
    // Returns a new service bound to the current environment's database, update notifier, holiday
    // calendar and reason list. It may only be called after init has set u.
    AusfallSerienService service()
    {
        return AusfallSerienService(u->db(), *u->fx->dbUpdates(), *u->feiertage, *u->gruende);
    }
    // Recreated for each test by init and released in cleanup, so no data leaks between tests.
    std::unique_ptr<Umgebung> u;
};

void tst_ausfallserien::init()
{
    u = std::make_unique<Umgebung>();
    // Aborts the test right away when the environment could not be set up, showing its error text.
    QVERIFY2(u->ok(), qPrintable(u->error()));
}

void tst_ausfallserien::cleanup()
{
    // Any message still queued means an unexpected error was reported; tests expecting one must
    // take it first.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

void tst_ausfallserien::zahlen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<QString>("ausgabe");
    // Both comma and dot are accepted as decimal separators, output always uses a comma and
    // trailing zeros are dropped.
    QTest::newRow("ganz") << "8" << true << "8";
    QTest::newRow("Komma") << "4,5" << true << "4,5";
    QTest::newRow("Punkt") << "4.25" << true << "4,25";
    QTest::newRow("negativ") << "-3" << true << "-3";
    QTest::newRow("Nullen") << "8,5000" << true << "8,5";
    // Output keeps at most four decimals: 4,33333333333333 is shown as 4,3333.
    QTest::newRow("15 Stellen") << "4,33333333333333" << true << "4,3333";
    QTest::newRow("Minus allein") << "-" << false << "";
    QTest::newRow("leer") << "" << false << "";
    QTest::newRow("Buchstaben") << "8h" << false << "";
    QTest::newRow("zwei Kommas") << "1,2,3" << false << "";
    // A value too large for Currency is treated like non-numeric text.
    QTest::newRow("zu groß") << "99999999999999999999" << false << "";
}

void tst_ausfallserien::zahlen()
{
    QFETCH(QString, text);
    QFETCH(bool, zahl);
    QFETCH(QString, ausgabe);
    const std::optional<Currency> c = Zahlen::Lesen(text);
    QCOMPARE(c.has_value(), zahl);
    // The formatted text is only checked when parsing succeeded, so failing rows carry an empty,
    // unused string.
    if (zahl)
        QCOMPARE(Zahlen::Text(*c), ausgabe);
}

void tst_ausfallserien::bezeichnung_data()
{
    QTest::addColumn<SerienEingabe>("e");
    QTest::addColumn<QString>("text");
    // The padded reason " Berufsschule " comes out trimmed in the text.
    SerienEingabe a = Serie("01.03.2010", "31.03.2010", "1010100", "8", " Berufsschule ");
    QTest::newRow("Mo,Mi,Fr mit Stunden")
        << a << "01.03.2010 bis 31.03.2010 an jedem Mo,Mi,Fr (8 Std.) für Adler, Anna Grund: Berufsschule";
    SerienEingabe b = Serie("01.03.2010", "31.03.2010", "0000001", "4,5");
    // Monday is added after Serie built the text; this is harmless because the test rebuilds the
    // text itself. The output still lists Mo before So, following weekday order rather than the
    // order of setting.
    b.Wochentage[0] = true;
    QTest::newRow("Sonntag nach Montag")
        << b << "01.03.2010 bis 31.03.2010 an jedem Mo,So (4,5 Std.) für Adler, Anna Grund: Berufsschule";
    SerienEingabe c = Serie("", "", "0000000", "x", "Urlaub", 0);
    // With no dates, no weekdays, no employee and unparsable hours, the slots stay empty and the
    // "(… Std.)" part is left out entirely.
    QTest::newRow("ohne Mitarbeiter und Stunden") << c << " bis  an jedem  für  Grund: Urlaub";
    SerienEingabe d = Serie("01.03.2010", "31.03.2010", "1000000", "99999999999999999999");
    // Hours that fail to parse, here by being too large, also drop the hours part.
    QTest::newRow("Stunden zu groß") << d << "01.03.2010 bis 31.03.2010 an jedem Mo für Adler, Anna Grund: Berufsschule";
}

void tst_ausfallserien::bezeichnung()
{
    QFETCH(SerienEingabe, e);
    QFETCH(QString, text);
    QCOMPARE(AusfallSerienService::BuildSerienBezeichnung(e), text);
}

void tst_ausfallserien::stundenAusZeiten_data()
{
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("stunden");
    // 08:00 to 12:30 is 270 minutes, 270 / 60 = 4.5, formatted with a comma.
    QTest::newRow("4,5") << "08:00" << "12:30" << "4,5";
    // 260 minutes gives 4.333…, returned with 14 decimals rather than the four-decimal display
    // form.
    QTest::newRow("Drittel") << "08:00" << "12:20" << "4,33333333333333";
    // An end before the start is not rejected and yields a negative count.
    QTest::newRow("rückwärts") << "12:00" << "08:00" << "-4";
    QTest::newRow("ungültig") << "08:00" << "" << "";
}

void tst_ausfallserien::stundenAusZeiten()
{
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QString, stunden);
    QCOMPARE(AusfallSerienService::CalcAusfallStunden(von, bis), stunden);
}

void tst_ausfallserien::pruefen_data()
{
    QTest::addColumn<SerienEingabe>("e");
    QTest::addColumn<QString>("meldung");
    SerienEingabe ok = Serie("03.03.2025", "14.03.2025", "1000000", "8");
    SerienEingabe x = ok;
    // Each row breaks the check under test plus a later one, so the expected message proves the
    // order. Here an invalid Von with no weekdays still reports only the time range.
    x.Von = QStringLiteral("x");
    x.Wochentage = {};
    QTest::newRow("Zeitbereich zuerst") << x << "Bitte geben Sie den Zeitbereich ein, in dem die Ausfallzeiten eingetragen werden sollen.";
    x = ok;
    x.Wochentage = {};
    x.MitarbeiterGewaehlt = false;
    QTest::newRow("Wochentag") << x << "Bitte wählen Sie mindestens einen Wochentag, an dem Ausfallzeiten eingetragen werden sollen.";
    x = ok;
    x.MitarbeiterGewaehlt = false;
    x.Grund = QStringLiteral("  ");
    QTest::newRow("Mitarbeiter") << x << "Bitte wählen Sie einen Mitarbeiter aus.";
    x = ok;
    x.Grund = QStringLiteral("  ");
    x.Stunden = QString();
    QTest::newRow("Grund") << x << "Bitte geben Sie einen Ausfallgrund ein.";
    x = ok;
    // Non-numeric hours win over an invalid 'Zeit von', so hours are checked before the time
    // fields.
    x.Stunden = QStringLiteral("acht");
    x.ZeitVon = QStringLiteral("25:00");
    QTest::newRow("Stunden") << x << "Bitte geben Sie die Anzahl der Stunden ein, die der Mitarbeiter an den entsprechenden Tagen ausfällt.";
    x = ok;
    x.Stunden = QStringLiteral("99999999999999999999");
    QTest::newRow("Stunden zu groß") << x << "Bitte geben Sie die Anzahl der Stunden ein, die der Mitarbeiter an den entsprechenden Tagen ausfällt.";
    x = ok;
    x.ZeitVon = QStringLiteral("25:00");
    QTest::newRow("Zeit von") << x << "Bitte füllen Sie das Feld 'Zeit von' mit einer korrekten Uhrzeit aus.";
    x = ok;
    x.ZeitBis = QStringLiteral("8:75");
    QTest::newRow("Zeit bis") << x << "Bitte füllen Sie das Feld 'Zeit bis' mit einer korrekten Uhrzeit aus.";
}

void tst_ausfallserien::pruefen()
{
    QFETCH(SerienEingabe, e);
    QFETCH(QString, meldung);
    // The stamp is read before the call so a rejected input can be shown to write nothing at all.
    const QDateTime stempel = u->Stempel3();
    AusfallSerienService s = service();
    const SerienErgebnis r = s.Erstellen(e);
    QCOMPARE(r.status, SerienErgebnis::Abgewiesen);
    QCOMPARE(r.Meldung, meldung);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    // An unchanged stamp shows that the rejection also sent no update signal.
    QCOMPARE(u->Stempel3(), stempel);
}

void tst_ausfallserien::erstellen()
{
    // Monday and Wednesday of two weeks; Wednesday 12.03. already holds an absence.
    AusfallService einzeln = u->service();
    QVERIFY(einzeln.Speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "09:00"), Jetzt.date(), Jetzt, 0).ok());
    // Seeds a row only in the older table for Monday 17.03, so that date is free in
    // AusfallzeitenQD but taken in Ausfallzeiten.
    QVERIFY(Testdaten::Ausfall(u->db(), Adler, QDate(2025, 3, 17), QDate(2025, 3, 17), 0, "Alt"));
    SerienEingabe e = Serie("10.03.2025", "19.03.2025", "1010000", "");
    e.ZeitVon = QStringLiteral("08:00");
    e.ZeitBis = QStringLiteral("12:30");
    // Hours are derived from the times, 08:00 to 12:30 giving "4,5". The text is rebuilt
    // afterwards because Serie computed it with empty hours.
    e.Stunden = AusfallSerienService::CalcAusfallStunden(e.ZeitVon, e.ZeitBis);
    e.Bezeichnung = AusfallSerienService::BuildSerienBezeichnung(e);
    QVERIFY(e.Bezeichnung.contains(QStringLiteral("(4,5 Std.)")));
    // Moving the clock on makes a later stamp strictly greater, so the comparison below can detect
    // the write.
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    AusfallSerienService s = service();
    const SerienErgebnis r = s.Erstellen(e);
    QVERIFY(r.ok());
    QCOMPARE(r.AsID, 1);
    QCOMPARE(r.Ausfaelle, 3);   // 10., 17., 19.; the 12. is taken
    QVERIFY(u->Stempel3() > stempel);
    Recordset rs = u->Lesen(QStringLiteral("select * from AusfallzeitenQD where AsID=1 order by DatumVon"));
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(clsData::GetDateValue(rs.field(QStringLiteral("DatumVon"))).date(), QDate(2025, 3, 10));
    QCOMPARE(clsData::GetDateValue(rs.field(QStringLiteral("DatumBis"))).date(), QDate(2025, 3, 10));
    QCOMPARE(clsData::GetDateValue(rs.field(QStringLiteral("ZeitVon"))).time(), QTime(8, 0));
    QCOMPARE(clsData::GetDateValue(rs.field(QStringLiteral("ZeitBis"))).time(), QTime(12, 30));
    // 4.5 hours are stored with Tage 1.0. Compare the 4-hour series further down, which stores
    // 0.5.
    QCOMPARE(rs.value(QStringLiteral("Stunden")).toDouble(), 4.5);
    QCOMPARE(rs.value(QStringLiteral("Tage")).toDouble(), 1.0);
    QCOMPARE(rs.value(QStringLiteral("Bezahlt")).toInt(), 1);
    QCOMPARE(rs.value(QStringLiteral("FlexzeitStunden")).toDouble(), 0.0);
    // The first generated row gets LfdNr 2, one above the single absence saved first.
    QCOMPARE(rs.value(QStringLiteral("LfdNr")).toInt(), 2);
    // The older table gains rows only where it has none: 10. and 19.
    Recordset alt = u->Lesen(QStringLiteral("select * from Ausfallzeiten where AsID=1 order by AusfallVon"));
    // Of 10., 17. and 19., the 17. already had an older-table row, leaving 2 new rows. The result
    // reports the same count.
    QCOMPARE(alt.recordCount(), 2);
    QCOMPARE(r.AlteZeilen, 2);
    Recordset serie = u->Lesen(QStringLiteral("select * from AusfallSerien"));
    QCOMPARE(serie.value(QStringLiteral("Wochentage")).toString(), QStringLiteral("1010000"));
    QCOMPARE(serie.value(QStringLiteral("Bez")).toString(), e.Bezeichnung);
    QCOMPARE(serie.value(QStringLiteral("Feiertage")).toInt(), 1);
    // The series stores a time only, on the day-zero date 1899-12-30.
    QCOMPARE(clsData::GetDateValue(serie.field(QStringLiteral("ZeitVon"))).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             QStringLiteral("1899-12-30 08:00"));
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 0);   // generation moves no account
    // The same series again: a second record, nothing generated.
    const SerienErgebnis r2 = s.Erstellen(e);
    QVERIFY(r2.ok());
    QCOMPARE(r2.AsID, 2);
    QCOMPARE(r2.Ausfaelle, 0);
    QVERIFY(s.Loeschen(2, Jetzt.date(), Jetzt, 0));
    // Deleting the empty second series leaves the first series' three absences untouched.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("AsID=1")), 3);
}

void tst_ausfallserien::erstellenFeiertage()
{
    // Mondays of June 2025: 2., 9. (Pfingstmontag), 16., 23., 30.
    AusfallSerienService s = service();
    SerienEingabe e = Serie("01.06.2025", "30.06.2025", "1000000", "8");
    QCOMPARE(s.Erstellen(e).Ausfaelle, 4);
    // Uses another employee so the first run's entries do not block these dates.
    SerienEingabe f = Serie("01.06.2025", "30.06.2025", "1000000", "8", QStringLiteral("Berufsschule"), Eck);
    f.FeiertageIgnorieren = false;
    // With holidays not skipped, Pfingstmontag is generated too: 4 + 1 = 5.
    QCOMPARE(s.Erstellen(f).Ausfaelle, 5);
}

void tst_ausfallserien::erstellenUeberNeujahr()
{
    AusfallSerienService s = service();
    const SerienErgebnis r = s.Erstellen(Serie("29.12.2025", "09.01.2026", "0000100", "4"));
    QVERIFY(r.ok());
    // Fridays 02.01. and 09.01.2026 (Neujahr is a Thursday); 4 hours give 0.5 days.
    QCOMPARE(r.Ausfaelle, 2);
    // The count checks that both Fridays on either side of the year change got half a day for 4
    // hours.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("Tage=0.5")), 2);
}

void tst_ausfallserien::erstellenGrund_data()
{
    QTest::addColumn<QString>("grund");
    QTest::addColumn<int>("urlaub");
    QTest::addColumn<int>("bezahlt");
    QTest::addColumn<int>("flex");
    // The flags come from matching the typed reason against the reasons of the set-up: no match
    // leaves all three at 0.
    QTest::newRow("kein Treffer") << "Lehrgang" << 0 << 0 << 0;
    // A reason beginning with "Urlaub" is marked as vacation and as paid.
    QTest::newRow("beginnt mit Urlaub") << "Urlaub Ostern" << 1 << 1 << 0;
    // "Flexzeit" (the set-up's reason) comes first by name and begins the text.
    QTest::newRow("Art 1 getippt") << "Flexzeitabbau" << 0 << 0 << 1;
}

void tst_ausfallserien::erstellenGrund()
{
    QFETCH(QString, grund);
    QFETCH(int, urlaub);
    QFETCH(int, bezahlt);
    QFETCH(int, flex);
    AusfallSerienService s = service();
    // One Monday with 0 hours and no times, so the absence has no ZeitVon and is stored as half a
    // day.
    QVERIFY(s.Erstellen(Serie("10.03.2025", "10.03.2025", "1000000", "0", grund)).ok());
    Recordset rs = u->Lesen(QStringLiteral("select * from AusfallzeitenQD"));
    QCOMPARE(rs.value(QStringLiteral("Grund")).toString(), grund);
    QCOMPARE(rs.value(QStringLiteral("IsUrlaub")).toInt(), urlaub);
    QCOMPARE(rs.value(QStringLiteral("Bezahlt")).toInt(), bezahlt);
    QCOMPARE(rs.value(QStringLiteral("Flexzeit")).toInt(), flex);
    QCOMPARE(rs.value(QStringLiteral("Tage")).toDouble(), 0.5);
    QVERIFY(rs.isNull(QStringLiteral("ZeitVon")));
    // The balance stays at the set-up's 10, so generating an absence with a flex reason does not
    // book flex time.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(Currency::fromInt(10)));
}

void tst_ausfallserien::erstellenRueckwaerts()
{
    AusfallSerienService s = service();
    // A start after the end is not rejected: the series record is stored, but the empty date range
    // generates nothing.
    const SerienErgebnis r = s.Erstellen(Serie("14.03.2025", "10.03.2025", "1111111", "8"));
    QVERIFY(r.ok());
    QCOMPARE(r.Ausfaelle, 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 1);
}

void tst_ausfallserien::fehlerMittenInDerErstellung()
{
    // The trigger makes every insert into the older table fail, so creation breaks after its first
    // new-table write.
    QVERIFY(u->db().Execute(QStringLiteral(
        "create trigger stop_alt before insert on Ausfallzeiten begin select raise(abort, 'gesperrt'); end")));
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    AusfallSerienService s = service();
    const SerienErgebnis r = s.Erstellen(Serie("10.03.2025", "21.03.2025", "1111100", "8"));
    // The whole creation is undone: no series record, no absences, no stamp change, and exactly
    // one error message, which is taken so cleanup passes.
    QCOMPARE(r.status, SerienErgebnis::Fehler);
    QCOMPARE(u->fx->takeMessages().size(), 1);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Stempel3(), stempel);
}

void tst_ausfallserien::loeschen()
{
    AusfallSerienService s = service();
    // Mondays 3., 10., 17., 24. and Fridays 7., 14., 21., 28. March give 8 absences of 3 hours.
    const SerienErgebnis r = s.Erstellen(Serie("03.03.2025", "28.03.2025", "1000100", "3"));
    QVERIFY(r.ok());
    QCOMPARE(r.Ausfaelle, 8);
    // One absence changed since to a flex-time reason in the absence window.
    Recordset rs = u->Lesen(QStringLiteral("select LfdNr from AusfallzeitenQD where AsID=1 order by DatumVon"));
    // The earliest absence, 03.03., is the one turned into flex-time reduction.
    const int lfd = rs.value(0).toInt();
    AusfallService einzeln = u->service();
    // Re-saving it as 08:00 to 11:00 with a reduction reason books 3 hours: 10 − 3 = 7.
    QVERIFY(einzeln.Speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "03.03.2025", "08:00", "11:00", lfd), Jetzt.date(), Jetzt, 0).ok());
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(Currency::fromInt(7)));
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    // User 4 deletes the series. All generated rows go from both absence tables, and the 3 hours
    // flow back to 10.
    QVERIFY(s.Loeschen(1, Jetzt.date(), Jetzt, 4));
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), 0);
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(Currency::fromInt(10)));
    Recordset log = u->Lesen(QStringLiteral("select * from FlexzeitProtokoll where AType=5"));
    // The restored hours leave one log entry of type 5, carrying the deleting user.
    QCOMPARE(log.recordCount(), 1);
    QCOMPARE(log.value(QStringLiteral("ModUser")).toInt(), 4);
    QVERIFY(u->Stempel3() > stempel);
}

void tst_ausfallserien::fehlerMittenImLoeschen()
{
    AusfallSerienService s = service();
    QVERIFY(s.Erstellen(Serie("03.03.2025", "28.03.2025", "1000100", "3")).ok());
    // Blocking the delete of the series record makes the last step of Loeschen fail.
    QVERIFY(u->db().Execute(QStringLiteral(
        "create trigger stop_serie before delete on AusfallSerien begin select raise(abort, 'gesperrt'); end")));
    QVERIFY(!s.Loeschen(1, Jetzt.date(), Jetzt, 0));
    QCOMPARE(u->fx->takeMessages().size(), 1);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 1);
    // Loeschen returns false and reports one message. All 8 absences stay in both tables, so the
    // earlier deletes were undone too.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 8);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), 8);
}

void tst_ausfallserien::liste()
{
    AusfallSerienService s = service();
    QVERIFY(s.Erstellen(Serie("01.03.2025", "20.03.2025", "0000001", "1")).ok());   // ends on "today"
    QVERIFY(s.Erstellen(Serie("01.02.2025", "19.03.2025", "0000001", "1")).ok());   // ended yesterday
    QList<Ausfallserie> l;
    // With true only series not yet ended are listed; one ending today still counts.
    QVERIFY(s.Liste(true, Jetzt.date(), l));
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].AsID, 1);
    QVERIFY(s.Liste(false, Jetzt.date(), l));
    QCOMPARE(l.size(), 2);
    // The unfiltered list holds both series, series 2 first.
    QCOMPARE(l[0].AsID, 2);
    Ausfallserie a;
    QVERIFY(s.Laden(1, a));
    QCOMPARE(AusfallSerienService::WochentageAusText(a.Wochentage), WT("0000001"));
    // A mask shorter than seven characters is padded with leading zeros: "101" becomes "0000101",
    // Friday and Sunday.
    QCOMPARE(AusfallSerienService::WochentageAusText(QStringLiteral("101")), WT("0000101"));
    // The series was created without times, so the loaded ZeitVon is invalid.
    QVERIFY(!a.ZeitVon.isValid());
    // An unknown id makes Laden return false.
    QVERIFY(!s.Laden(9, a));
}

// ------------------------------------------------------------------ annual leave

void tst_ausfallserien::uebertrag_data()
{
    QTest::addColumn<QVariantList>("vorjahr");      // [Urlaub, Rest] or empty
    QTest::addColumn<QVariantList>("vorvorjahr");
    // tageVV and tageV are vacation days booked in the year before last (Y-2) and in the year
    // before (Y-1).
    QTest::addColumn<double>("tageVV");
    QTest::addColumn<double>("tageV");
    QTest::addColumn<QVariant>("restIn");
    QTest::addColumn<double>("restEnde");
    // A Y-1 row gives 30 + 5 − 20 = 15, and its rest 5 is taken as stated.
    QTest::newRow("Zeile Y-1, 20 gebucht") << QVariantList{30, 5} << QVariantList{} << 0.0 << 20.0 << QVariant(5.0) << 15.0;
    QTest::newRow("Zeile Y-1, nichts gebucht") << QVariantList{30, 5} << QVariantList{} << 0.0 << 0.0 << QVariant(5.0) << 35.0;
    // Without a Y-1 row, the rest into Y-1 is derived from Y-2: 28 + 2 − 10 = 20, minus the 5
    // booked in Y-1 gives 15.
    QTest::newRow("nur Y-2") << QVariantList{} << QVariantList{28, 2} << 10.0 << 5.0 << QVariant(20.0) << 15.0;
    // A Y-1 row makes Y-2 irrelevant: 30 + 5 − 0 = 35.
    QTest::newRow("beide: Y-2 ohne Einfluss") << QVariantList{30, 5} << QVariantList{28, 2} << 10.0 << 0.0 << QVariant(5.0) << 35.0;
    // With no rows there is no rest into Y-1, and the end balance is just minus the booked days: 0
    // − 3 = −3.
    QTest::newRow("keine, 3 gebucht") << QVariantList{} << QVariantList{} << 7.0 << 3.0 << QVariant() << -3.0;
    // Half days pass through exactly: 30 + 0 − 1.5 = 28.5.
    QTest::newRow("halbe Tage") << QVariantList{30, 0} << QVariantList{} << 0.0 << 1.5 << QVariant(0.0) << 28.5;
}

void tst_ausfallserien::uebertrag()
{
    QFETCH(QVariantList, vorjahr);
    QFETCH(QVariantList, vorvorjahr);
    QFETCH(double, tageVV);
    QFETCH(double, tageV);
    QFETCH(QVariant, restIn);
    QFETCH(double, restEnde);
    // Turns a two-value list into an optional Zeile; an empty list means the year has no row.
    const auto zeile = [](const QVariantList &l) -> std::optional<JahresurlaubService::Zeile> {
        if (l.isEmpty())
            return std::nullopt;
        return JahresurlaubService::Zeile{Currency::fromVariant(l[0]), Currency::fromVariant(l[1])};
    };
    const auto u2 = JahresurlaubService::Berechnen(zeile(vorjahr), zeile(vorvorjahr), Currency::fromDouble(tageVV),
                                                   Currency::fromDouble(tageV));
    // RestInVorjahr must be present exactly when the row expects a value.
    QCOMPARE(u2.RestInVorjahr.has_value(), restIn.isValid());
    if (restIn.isValid())
        QCOMPARE(*u2.RestInVorjahr, Currency::fromVariant(restIn));
    QCOMPARE(u2.RestEndeVorjahr, Currency::fromDouble(restEnde));
}

void tst_ausfallserien::urlaubLaden()
{
    clsData &db = u->db();
    // Writes one QD_Jahresurlaub row holding entitlement and carried-over rest for an employee and
    // year.
    const auto zeile = [&](int ma, int jahr, double urlaub, double rest) {
        return db.InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), ma},
                                                                {QStringLiteral("Jahr"), jahr},
                                                                {QStringLiteral("Urlaub"), urlaub},
                                                                {QStringLiteral("ResturlaubVorjahr"), rest}});
    };
    QVERIFY(zeile(Adler, 2024, 30, 5));
    QVERIFY(zeile(Bauer, 2023, 28, 2));
    QVERIFY(zeile(Adler, 2025, 31, 4));
    // Vacation over New Year 2022/2023 counts in 2022; Bauer: 10 days in 2023, 5 in 2024.
    AusfallService a = u->service();
    QVERIFY(a.Speichern(Tage(Bauer, Urlaub, "Urlaub", "06.03.2023", "17.03.2023"), Jetzt.date(), Jetzt, 0).ok());
    QVERIFY(a.Speichern(Tage(Bauer, Urlaub, "Urlaub", "04.03.2024", "08.03.2024"), Jetzt.date(), Jetzt, 0).ok());
    QVERIFY(a.Speichern(Tage(Adler, Urlaub, "Urlaub", "04.03.2024", "08.03.2024"), Jetzt.date(), Jetzt, 0).ok());
    JahresurlaubService j(db);
    QList<UrlaubsZeile> l;
    QVERIFY(j.Laden(2025, l));
    // The list has five entries for 2025, whether or not they have a row for that year.
    QCOMPARE(l.size(), 5);
    QCOMPARE(l[0].Name, QStringLiteral("Adler, Anna"));
    // Adler's own 2025 row supplies entitlement 31 and rest 4.
    QCOMPARE(*l[0].Urlaub, Currency::fromInt(31));
    QCOMPARE(*l[0].Rest, Currency::fromInt(4));
    QVERIFY(l[0].Vorjahr.Abschluss());
    QCOMPARE(l[0].Vorjahr.RestEnde, Currency::fromInt(30));   // 30 + 5 - 5
    QCOMPARE(l[1].Name, QStringLiteral("Bauer, Bernd"));
    // Bauer has no 2025 row, so the entitlement stays empty.
    QVERIFY(!l[1].Urlaub);
    // Bauer has no 2024 row, so the prior year is not closed and its balance is derived from 2023.
    QVERIFY(!l[1].Vorjahr.Abschluss());
    QCOMPARE(*l[1].Vorjahr.RestInVorjahr, Currency::fromInt(20));   // 28 + 2 - 10
    QCOMPARE(l[1].Vorjahr.RestEnde, Currency::fromInt(15));
    // A year before anyone was employed lists nobody.
    QVERIFY(j.Laden(2019, l));
    // Laden still succeeds for 2019 but returns an empty list.
    QCOMPARE(l.size(), 0);
}

void tst_ausfallserien::urlaubSpeichern()
{
    JahresurlaubService j(u->db());
    QVERIFY(j.Speichern(2025, Adler, Currency::fromInt(30), Currency::fromDouble(2.5)));
    // Saving the same employee and year again overwrites the row instead of adding one, and a
    // negative rest is accepted.
    QVERIFY(j.Speichern(2025, Adler, Currency::fromInt(28), Currency::fromDouble(-1.5)));
    QCOMPARE(u->Anzahl(QStringLiteral("QD_Jahresurlaub")), 1);
    Recordset rs = u->Lesen(QStringLiteral("select * from QD_Jahresurlaub"));
    QCOMPARE(rs.value(QStringLiteral("Urlaub")).toDouble(), 28.0);
    QCOMPARE(rs.value(QStringLiteral("ResturlaubVorjahr")).toDouble(), -1.5);
    // Valid years run from 1753 to 9999 inclusive; the next two lines check both bounds from each
    // side.
    QVERIFY(JahresurlaubService::JahrGueltig(1753) && JahresurlaubService::JahrGueltig(9999));
    QVERIFY(!JahresurlaubService::JahrGueltig(1752) && !JahresurlaubService::JahrGueltig(10000));
}

QTEST_GUILESS_MAIN(tst_ausfallserien)
#include "tst_ausfallserien.moc"
