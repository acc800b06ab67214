// Saving, changing and deleting absences: input refusals in order, overlaps, hours
// and days, the reason flags, the older day table, the flex-time account with its
// log, and a failure forced in the middle of a save and of a delete.

#include "AusfallTestumgebung.h"
#include "Inhalt.h"

#include "Datenstand.h"
#include "modCheckValues.h"

#include <QtTest>
#include <tuple>

using namespace AusfallTest;

// Checks the absence service end to end: saving, changing and deleting absences, and the pure
// helpers for entry texts, vacation-day previews and joined reasons. The metatype declaration lets
// AusfallEingabe travel through QTest data columns. init gives each test a fresh Umgebung. cleanup
// fails the test if the fixture still holds messages, so a test that expects an error must drain
// it with takeMessages. Most tests save through the speichern helper and read the results back
// with the file-local readers: the absence table, the older per-day table Ausfallzeiten, the
// flex-time log and the balance. Failures are forced with a trigger that aborts every insert into
// FlexzeitProtokoll, and foreign writes go through a second connection.
Q_DECLARE_METATYPE(AusfallEingabe)

namespace {

// One AusfallzeitenQD row as the tests compare it. Times are kept as formatted text, so a Null
// time reads as an empty string and a set time as a non-empty one.
struct Zeile {
    int MitarbeiterID;
    QDate DatumVon, DatumBis;
    QString ZeitVon, ZeitBis;
    double Tage;
    Currency Stunden;
    QString Grund;
    // Flags are kept as stored integers. Flexzeit is the booking kind: in the expectations below,
    // kind 1 lowers the balance, kind 2 raises it and kind 0 leaves it alone.
    int IsUrlaub, Bezahlt, Flexzeit;
    Currency FlexzeitStunden;
};

// Looks the row up by key. A missing key returns the value-initialized Zeile (zeros, invalid
// dates, empty strings), so callers check r.ok() before reading it.
Zeile LeseZeile(Umgebung &u, int lfdNr)
{
    Recordset rs = u.Lesen(QStringLiteral("select * from AusfallzeitenQD where LfdNr=") + QString::number(lfdNr));
    Zeile z{};
    if (rs.eof())
        return z;
    z.MitarbeiterID = rs.value(QStringLiteral("MitarbeiterID")).toInt();
    z.DatumVon = clsData::GetDateValue(rs.field(QStringLiteral("DatumVon"))).date();
    z.DatumBis = clsData::GetDateValue(rs.field(QStringLiteral("DatumBis"))).date();
    // A Null time column becomes an empty string. Otherwise the full date and time are kept, so
    // comparisons also see the base day that stored times carry.
    const auto zeit = [&rs](const char *f) {
        return rs.isNull(QString::fromLatin1(f))
            ? QString()
            : clsData::GetDateValue(rs.field(QString::fromLatin1(f))).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    z.ZeitVon = zeit("ZeitVon");
    z.ZeitBis = zeit("ZeitBis");
    z.Tage = rs.value(QStringLiteral("Tage")).toDouble();
    z.Stunden = Currency::fromVariant(rs.value(QStringLiteral("Stunden")));
    z.Grund = rs.value(QStringLiteral("Grund")).toString();
    z.IsUrlaub = rs.value(QStringLiteral("IsUrlaub")).toInt();
    z.Bezahlt = rs.value(QStringLiteral("Bezahlt")).toInt();
    z.Flexzeit = rs.value(QStringLiteral("Flexzeit")).toInt();
    z.FlexzeitStunden = Currency::fromVariant(rs.value(QStringLiteral("FlexzeitStunden")));
    return z;
}

// One FlexzeitProtokoll row; the balances stay raw QVariants so a Null balance stays
// distinguishable from 0.
struct Log {
    int MitarbeiterID;
    QDate Datum;
    QVariant AlterStand, NeuerKontostand;
    int AType;
    QDateTime ModDatum;
    int ModUser;
    bool StundenNull;
};

QList<Log> LeseLog(Umgebung &u)
{
    QList<Log> l;
    Recordset rs = u.Lesen(QStringLiteral("select * from FlexzeitProtokoll order by ModDatum"));
    for (; !rs.eof(); rs.moveNext()) {
        Log g;
        g.MitarbeiterID = rs.value(QStringLiteral("MitarbeiterID")).toInt();
        g.Datum = clsData::GetDateValue(rs.field(QStringLiteral("Datum"))).date();
        g.AlterStand = rs.value(QStringLiteral("AlterStand"));
        g.NeuerKontostand = rs.value(QStringLiteral("NeuerKontostand"));
        g.AType = rs.value(QStringLiteral("AType")).toInt();
        g.ModDatum = clsData::GetDateValue(rs.field(QStringLiteral("ModDatum")));
        g.ModUser = rs.value(QStringLiteral("ModUser")).toInt();
        // True only when all four hour columns are Null. flexzeitNeu and loeschen require this, so
        // absence bookings record balances and no hours.
        g.StundenNull = rs.isNull(QStringLiteral("AlteStunden")) && rs.isNull(QStringLiteral("NeueStunden"))
            && rs.isNull(QStringLiteral("SollStunden")) && rs.isNull(QStringLiteral("IstStunden"));
        l << g;
    }
    return l;
}

// Shorthand for exact decimal expectations such as C(4.0167).
Currency C(double v) { return Currency::fromDouble(v); }
// Null and invalid variants both map to nullopt. A Null balance, a missing MitarbeiterQD row and
// an expected QVariant() therefore compare equal to the empty optional the tests expect from
// Stand.
std::optional<Currency> Cv(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Currency::fromVariant(v);
}

// A row of the older per-day table: one span per employee, with hours summed and reasons joined
// across that day's absences.
struct Alt {
    int MitarbeiterID;
    QDate Von, Bis;
    Currency Stunden;
    QString Grund;
};
QList<Alt> LeseAlt(Umgebung &u)
{
    QList<Alt> l;
    // Ordering by employee and then start lets tests index alt[0] and alt[1] deterministically.
    Recordset rs = u.Lesen(QStringLiteral("select * from Ausfallzeiten order by MitarbeiterID, AusfallVon"));
    for (; !rs.eof(); rs.moveNext())
        l << Alt{rs.value(QStringLiteral("MitarbeiterID")).toInt(),
                 clsData::GetDateValue(rs.field(QStringLiteral("AusfallVon"))).date(),
                 clsData::GetDateValue(rs.field(QStringLiteral("AusfallBis"))).date(),
                 Currency::fromVariant(rs.value(QStringLiteral("Stunden"))), rs.value(QStringLiteral("Grund")).toString()};
    return l;
}

// Snapshot of all four tables a save or delete can touch, each in a fixed order. Two snapshots
// compare equal only if nothing was written in between.
QStringList Abwesenheiten(Umgebung &u)
{
    return Inhalt(u.fx->db(), QStringLiteral("select * from AusfallzeitenQD order by LfdNr"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from Ausfallzeiten order by MitarbeiterID, AusfallVon, Stunden"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from MitarbeiterQD order by MitarbeiterID"))
        + Inhalt(u.fx->db(), QStringLiteral("select * from FlexzeitProtokoll order by MitarbeiterID, ModDatum, AType"));
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that the slot of the same
// name fetches with QFETCH.
class tst_ausfallservice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abweisungen_data();
    void abweisungen();
    void ueberschneidung_data();
    void ueberschneidung();
    void stundenUndTage_data();
    void stundenUndTage();
    void ersterSchluessel();
    void flexzeitNeu_data();
    void flexzeitNeu();
    void aenderungen_data();
    void aenderungen();
    void aenderungNullStand();
    void flexzeitVierStellen();
    void aenderungAndererMitarbeiter();
    void aenderungVerschwunden();
    void alteTabelleStunden();
    void alteTabelleMehrere();
    void alteTabelleTage();
    void alteTabelleVerschoben();
    void loeschen_data();
    void loeschen();
    void loeschenAlteTabelle();
    void loeschenOhneAlteTabelle();
    void unbekannterGrund();
    void fehlerMittenImSpeichern();
    void fehlerMittenImLoeschen();
    void anderswoGeschrieben_data();
    void anderswoGeschrieben();
    void standWieGezeigt_data();
    void standWieGezeigt();
    void eintragstexte_data();
    void eintragstexte();
    void urlaubstageVorschau_data();
    void urlaubstageVorschau();
    void grundAnhaengen_data();
    void grundAnhaengen();

private:
    // Rebuilt by init before every test and released in cleanup; loeschenOhneAlteTabelle replaces
    // it mid-test.
    std::unique_ptr<Umgebung> u;
    // Always saves with Jetzt as both today and the time stamp, and with user 7. The log rows are
    // checked against these values (ModDatum == Jetzt, ModUser == 7).
    AusfallErgebnis speichern(const AusfallEingabe &e)
    {
        AusfallService s = u->service();
        return s.Speichern(e, Jetzt.date(), Jetzt, 7);
    }
};

void tst_ausfallservice::init()
{
    // init runs before each test, so no data carries over from one test to the next.
    u = std::make_unique<Umgebung>();
    // A failed setup ends the test here, with the environment's error text in the report.
    QVERIFY2(u->ok(), qPrintable(u->error()));
}

// Every message the fixture collected must have been taken by the test itself; an unexpected one
// fails the test with the joined texts.
void tst_ausfallservice::cleanup()
{
    // u may be null if construction threw, so it is checked before fx is touched.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

// ------------------------------------------------------------------ refusals

void tst_ausfallservice::abweisungen_data()
{
    // The symbol column is an int because the test compares int(r.symbol) against
    // AusfallErgebnis's enum values.
    QTest::addColumn<AusfallEingabe>("e");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("symbol");
    const int I = AusfallErgebnis::Information, W = AusfallErgebnis::Warnung;
    const QString tag = QStringLiteral("12.03.2025");

    // Both the reason and the employee are missing. The reason message wins, which shows the
    // reason is checked first.
    AusfallEingabe ohneGrund = Stunden(Adler, 0, QString(), QString(), QString(), QString());
    ohneGrund.MitarbeiterGewaehlt = false;
    QTest::newRow("1 kein Grund vor allem") << ohneGrund << "Bitte geben Sie einen Ausfallgrund ein." << I;
    // Reason given but no employee chosen: the second check fires.
    AusfallEingabe ohneMA = Stunden(Adler, Krank, "Krankheit", "", "", "");
    ohneMA.MitarbeiterGewaehlt = false;
    QTest::newRow("2 kein Mitarbeiter") << ohneMA << "Bitte wählen Sie einen Mitarbeiter ein." << I;
    // Row names number the checks in the order the service applies them. Here the date is
    // impossible and both times are garbage, yet the date message is expected, so dates are
    // checked before times.
    QTest::newRow("3 Datum") << Stunden(Adler, Krank, "Krankheit", "31.02.2025", "x", "y")
                             << "Bitte füllen Sie das Feld 'Datum' mit einem korrekten Datum aus." << W;
    // An hour of 25 is refused. The bad 'Zeit bis' is never reached because 'Zeit von' fails
    // first.
    QTest::newRow("4 Zeit von") << Stunden(Adler, Krank, "Krankheit", tag, "25:00", "y")
                                << "Bitte füllen Sie das Feld 'Zeit von' mit einer korrekten Uhrzeit aus." << W;
    // A minute of 60 is out of range, even with a single-digit hour.
    QTest::newRow("5 Zeit bis") << Stunden(Adler, Krank, "Krankheit", tag, "08:00", "8:60")
                                << "Bitte füllen Sie das Feld 'Zeit bis' mit einer korrekten Uhrzeit aus." << W;
    // An empty 'Von' counts as an invalid date.
    QTest::newRow("6 Von") << Tage(Adler, Krank, "Krankheit", "", "x")
                           << "Bitte füllen Sie das Feld 'Von' mit einem korrekten Datum aus." << W;
    // A month of 13 is refused for 'Bis'.
    QTest::newRow("7 Bis") << Tage(Adler, Krank, "Krankheit", tag, "1.13.2025")
                           << "Bitte füllen Sie das Feld 'Bis' mit einem korrekten Datum aus." << W;
    // A span crossing a year boundary is refused even though its order is correct.
    QTest::newRow("8 Jahreswechsel") << Tage(Adler, Krank, "Krankheit", "28.12.2025", "02.01.2026")
                                     << "Ein Ausfall darf keinen Jahreswechsel enthalten." << W;
    // A reversed span across the year is reported as a year change, not as wrong order, so the
    // year check runs before the order check.
    QTest::newRow("8 vor 9: Jahreswechsel rückwärts") << Tage(Adler, Krank, "Krankheit", "02.01.2026", "28.12.2025")
                                                      << "Ein Ausfall darf keinen Jahreswechsel enthalten." << W;
    // One minute backwards is enough to be refused; equal times would pass this check.
    QTest::newRow("9 Zeit bis vor Zeit von") << Stunden(Adler, Krank, "Krankheit", tag, "12:00", "11:59")
                                             << "Die 'Zeit bis' darf nicht vor der 'Zeit von' liegen." << W;
    // A reversed day span inside one year gets the date-order message.
    QTest::newRow("9 Bis vor Von") << Tage(Adler, Krank, "Krankheit", "14.03.2025", "13.03.2025")
                                   << "Das Datum 'Bis' darf nicht vor dem Datum 'Von' liegen." << W;
}

void tst_ausfallservice::abweisungen()
{
    QFETCH(AusfallEingabe, e);
    QFETCH(QString, meldung);
    QFETCH(int, symbol);
    // The stamp is read before the attempt, to prove below that a refusal does not touch it.
    const QDateTime stempel = u->Stempel3();
    const AusfallErgebnis r = speichern(e);
    QCOMPARE(r.status, AusfallErgebnis::Abgewiesen);
    QCOMPARE(r.Meldung, meldung);
    QCOMPARE(int(r.symbol), symbol);
    // A refusal writes nothing: no absence, no older-table row, no log row, no stamp change.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 0);
    QCOMPARE(u->Stempel3(), stempel);
}

// ------------------------------------------------------------------ overlaps

void tst_ausfallservice::ueberschneidung_data()
{
    QTest::addColumn<AusfallEingabe>("vorher");
    QTest::addColumn<AusfallEingabe>("neu");
    QTest::addColumn<bool>("angenommen");
    const QString tag = QStringLiteral("12.03.2025");
    // An hour absence from 8 to 10. The rows below place a second absence against it.
    const AusfallEingabe frueh = Stunden(Adler, Krank, "Krankheit", tag, "08:00", "10:00");
    // A start equal to the stored end is accepted, so touching spans do not overlap.
    QTest::newRow("anschließend") << frueh << Stunden(Adler, Krank, "Krankheit", tag, "10:00", "12:00") << true;
    QTest::newRow("überlappend") << frueh << Stunden(Adler, Krank, "Krankheit", tag, "09:30", "12:00") << false;
    // An end equal to the stored start is accepted as well.
    QTest::newRow("davor anstoßend") << frueh << Stunden(Adler, Krank, "Krankheit", tag, "07:00", "08:00") << true;
    // A span fully inside the stored one is refused.
    QTest::newRow("innen") << frueh << Stunden(Adler, Krank, "Krankheit", tag, "08:30", "09:00") << false;
    // Overlap is checked per employee, so the same hours for another employee pass.
    QTest::newRow("anderer Mitarbeiter") << frueh << Stunden(Christ, Krank, "Krankheit", tag, "08:00", "10:00") << true;
    QTest::newRow("anderer Tag") << frueh << Stunden(Adler, Krank, "Krankheit", "13.03.2025", "08:00", "10:00") << true;
    // A Monday-to-Friday vacation used as the stored absence in the rows below.
    const AusfallEingabe woche = Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "14.03.2025");
    // Hours on a day inside a stored day span are refused.
    QTest::newRow("Stunden in Tagen") << woche << Stunden(Adler, Krank, "Krankheit", tag, "08:00", "09:00") << false;
    // A day span covering the day of a stored hour absence is refused.
    QTest::newRow("Tage über Stunden") << frueh << Tage(Adler, Urlaub, "Urlaub", "11.03.2025", "12.03.2025") << false;
    // Day spans sharing just their edge day are refused: unlike times, dates count inclusively.
    QTest::newRow("Tage über Tage") << woche << Tage(Adler, Urlaub, "Urlaub", "14.03.2025", "18.03.2025") << false;
    // A day span starting the day after the stored end is accepted.
    QTest::newRow("Tage daneben") << woche << Tage(Adler, Urlaub, "Urlaub", "15.03.2025", "18.03.2025") << true;
}

void tst_ausfallservice::ueberschneidung()
{
    QFETCH(AusfallEingabe, vorher);
    QFETCH(AusfallEingabe, neu);
    QFETCH(bool, angenommen);
    // The first save must succeed so that the second meets it as key 1.
    QVERIFY(speichern(vorher).ok());
    const AusfallErgebnis r = speichern(neu);
    if (angenommen) {
        QVERIFY(r.ok());
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 2);
    } else {
        QCOMPARE(r.status, AusfallErgebnis::Abgewiesen);
        // The refusal text is compared exactly, including its line break and wording.
        QCOMPARE(r.Meldung, QStringLiteral("Die Ausfallzeit konnte nicht gespeichert werden.\r\nBitte stellen Sie "
                                           "sicher, das der Mitarbeiter im gewählten Zeitraum keine andere "
                                           "Ausfallzeit hat."));
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
        // A change of the stored absence never meets itself.
        AusfallEingabe selbst = vorher;
        // Key 1 is what the first save received (see ersterSchluessel). Saving the stored input
        // under its own key must pass the overlap check.
        selbst.LfdNr = 1;
        QVERIFY(speichern(selbst).ok());
    }
}

// ------------------------------------------------------------------ values

void tst_ausfallservice::stundenUndTage_data()
{
    QTest::addColumn<AusfallEingabe>("e");
    QTest::addColumn<double>("tage");
    QTest::addColumn<double>("stunden");
    QTest::addColumn<double>("flexStunden");
    QTest::addColumn<int>("urlaub");
    QTest::addColumn<int>("bezahlt");
    QTest::addColumn<int>("flex");

    const QString mi = QStringLiteral("12.03.2025");
    // 9 hours are capped at the 8 planned for that day. More than 4 hours makes it a full day.
    QTest::newRow("9 Stunden auf 8 geplante") << Stunden(Adler, Krank, "Krankheit", mi, "07:00", "16:00") << 1.0 << 8.0
                                              << 8.0 << 0 << 1 << 0;
    // Exactly 4 hours still count as half a day.
    QTest::newRow("genau 4 Stunden") << Stunden(Adler, Krank, "Krankheit", mi, "08:00", "12:00") << 0.5 << 4.0 << 4.0
                                     << 0 << 1 << 0;
    // One minute more makes a full day. Hours are 4 + 1/60 = 4.01667, stored with four decimals as
    // 4.0167.
    QTest::newRow("4 Stunden und 1 Minute") << Stunden(Adler, Krank, "Krankheit", mi, "08:00", "12:01") << 1.0
                                            << 4.0167 << 4.0167 << 0 << 1 << 0;
    // An employee without a plan keeps the full 10 hours.
    QTest::newRow("ohne Plan unbegrenzt") << Stunden(Bauer, Krank, "Krankheit", mi, "06:00", "16:00") << 1.0 << 10.0
                                          << 10.0 << 0 << 1 << 0;
    // This employee also keeps 10 hours uncapped, as the row name's Serviceberater case says.
    QTest::newRow("Serviceberater unbegrenzt") << Stunden(Dorn, Krank, "Krankheit", mi, "06:00", "16:00") << 1.0
                                               << 10.0 << 10.0 << 0 << 1 << 0;
    // Index 0 picks half a day although 8 hours are entered.
    AusfallEingabe halb = Stunden(Adler, Urlaub, "Urlaub", mi, "08:00", "16:00");
    halb.UrlaubsTageIndex = 0;
    QTest::newRow("Urlaub 0,5 gewählt") << halb << 0.5 << 8.0 << 8.0 << 1 << 1 << 0;
    // Index -1 (nothing chosen) gives a full day although only 1 hour is entered.
    AusfallEingabe ganz = Stunden(Adler, Urlaub, "Urlaub", mi, "08:00", "09:00");
    ganz.UrlaubsTageIndex = -1;
    QTest::newRow("Urlaub nichts gewählt") << ganz << 1.0 << 1.0 << 1.0 << 1 << 1 << 0;
    // A kind 2 reason is unpaid (Bezahlt 0). 3.5 hours stay at or under 4, so this is half a day.
    QTest::newRow("Art 2 Stunden") << Stunden(Adler, Aufbau, "Mehrarbeit", mi, "08:00", "11:30") << 0.5 << 3.5 << 3.5
                                   << 0 << 0 << 2;
    // Friday to Tuesday: the weekend and the holiday Monday are left out, so only Friday and
    // Tuesday count, giving 2. Day spans store 0 hours.
    QTest::newRow("Pfingstmontag zählt nicht") << Tage(Adler, Urlaub, "Urlaub", "06.06.2025", "10.06.2025") << 2.0
                                               << 0.0 << 0.0 << 1 << 1 << 0;
    // Monday to Sunday counts 5 working days.
    QTest::newRow("Woche ohne Feiertag") << Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "16.03.2025") << 5.0 << 0.0
                                         << 0.0 << 1 << 1 << 0;
    // Tage stays 5, but the kind 1 flex hours include a planned Saturday: 44 = 5 × 8 + 4. This
    // matches the Friday-plus-Saturday case in flexzeitNeu, where 12 hours move the balance from
    // 10 to -2.
    QTest::newRow("Art 1 mit geplantem Samstag") << Tage(Adler, Abbau, "Flexzeitabbau", "10.03.2025", "16.03.2025")
                                                 << 5.0 << 0.0 << 44.0 << 0 << 1 << 1;
    // Kind 2 day spans carry no flex hours.
    QTest::newRow("Art 2 Tage ohne Flexstunden") << Tage(Adler, Aufbau, "Mehrarbeit", "10.03.2025", "11.03.2025")
                                                 << 2.0 << 0.0 << 0.0 << 0 << 0 << 2;
    // A whole year for an employee without a plan counts only its working days.
    QTest::newRow("ganzes Jahr") << Tage(Bauer, Krank, "Krankheit", "01.01.2025", "31.12.2025") << 246.0 << 0.0 << 0.0
                                 << 0 << 1 << 0;
}

void tst_ausfallservice::stundenUndTage()
{
    QFETCH(AusfallEingabe, e);
    QFETCH(double, tage);
    QFETCH(double, stunden);
    QFETCH(double, flexStunden);
    QFETCH(int, urlaub);
    QFETCH(int, bezahlt);
    QFETCH(int, flex);
    const QDateTime vorher = u->Stempel3();
    // The clock moves on before the save, so the stamp check at the end can require a strictly
    // later value.
    u->clock.advance(10);
    const AusfallErgebnis r = speichern(e);
    QVERIFY(r.ok());
    const Zeile z = LeseZeile(*u, r.LfdNr);
    QCOMPARE(z.MitarbeiterID, e.MitarbeiterID);
    QCOMPARE(z.Tage, tage);
    QCOMPARE(z.Stunden, C(stunden));
    QCOMPARE(z.FlexzeitStunden, C(flexStunden));
    QCOMPARE(z.IsUrlaub, urlaub);
    QCOMPARE(z.Bezahlt, bezahlt);
    QCOMPARE(z.Flexzeit, flex);
    QCOMPARE(z.Grund, e.Grund);
    if (e.Art == AusfallEingabe::Stunden) {
        QCOMPARE(z.DatumVon, modCheckValues::TextToDatum(e.Datum));
        QCOMPARE(z.DatumBis, z.DatumVon);
        // Stored times sit on the base day 1899-12-30. Parsing the input and formatting it again
        // gives the HH:mm form the row holds.
        QCOMPARE(z.ZeitVon, QStringLiteral("1899-12-30 ") + QTime::fromString(e.ZeitVon, QStringLiteral("HH:mm")).toString(QStringLiteral("HH:mm")));
        QCOMPARE(z.ZeitBis, QStringLiteral("1899-12-30 ") + QTime::fromString(e.ZeitBis, QStringLiteral("HH:mm")).toString(QStringLiteral("HH:mm")));
    } else {
        QCOMPARE(z.DatumVon, modCheckValues::TextToDatum(e.Von));
        QCOMPARE(z.DatumBis, modCheckValues::TextToDatum(e.Bis));
        // Day spans store Null times, which LeseZeile reads as empty strings.
        QVERIFY(z.ZeitVon.isEmpty() && z.ZeitBis.isEmpty());
    }
    QVERIFY(u->Stempel3() > vorher);
}

void tst_ausfallservice::ersterSchluessel()
{
    // The first absence in an empty table gets key 1, and the next one key 2.
    AusfallErgebnis r = speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "09:00"));
    QVERIFY(r.ok());
    QCOMPARE(r.LfdNr, 1);
    r = speichern(Stunden(Adler, Krank, "Krankheit", "13.03.2025", "08:00", "09:00"));
    QCOMPARE(r.LfdNr, 2);
    // Saving the first again changes it, no third row.
    r = speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "09:30", 1));
    QVERIFY(r.ok());
    QCOMPARE(r.LfdNr, 1);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 2);
    // The change rewrote the row: 8:00 to 9:30 is 1.5 hours.
    QCOMPARE(LeseZeile(*u, 1).Stunden, C(1.5));
}

// ------------------------------------------------------------------ flex time

void tst_ausfallservice::flexzeitNeu_data()
{
    QTest::addColumn<AusfallEingabe>("e");
    QTest::addColumn<QVariant>("standNachher");   // invalid: no row / Null
    QTest::addColumn<double>("logAlt");
    QTest::addColumn<QVariant>("logNeu");
    QTest::addColumn<QDate>("logDatum");
    QTest::addColumn<int>("logZeilen");

    const QDate heute = Jetzt.date();
    // Balance 10 minus the capped 8 hours gives 2. A kind 1 log row is dated today.
    QTest::newRow("Art 1, Stand 10, 8 Stunden") << Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "07:00", "16:00")
                                                << QVariant(2.0) << 10.0 << QVariant(2.0) << heute << 1;
    // 5 + 3 = 8. A kind 2 log row carries the absence's own date instead of today.
    QTest::newRow("Art 2 Stunden: Datum des Ausfalls")
        << Stunden(Eck, Aufbau, "Mehrarbeit", "12.03.2025", "08:00", "11:00") << QVariant(8.0) << 5.0 << QVariant(8.0)
        << QDate(2025, 3, 12) << 1;
    // A Null balance is booked as 0: 0 + 3 = 3, and the log's old balance reads 0.
    QTest::newRow("Art 2, Stand Null, 3 Stunden") << Stunden(Christ, Aufbau, "Mehrarbeit", "12.03.2025", "08:00", "11:00")
                                                  << QVariant(3.0) << 0.0 << QVariant(3.0) << QDate(2025, 3, 12) << 1;
    // With no MitarbeiterQD row, no balance appears, yet a log row is still written with 0 as both
    // old and new balance.
    QTest::newRow("Art 1 ohne Zeile") << Stunden(Bauer, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "11:00")
                                      << QVariant() << 0.0 << QVariant(0.0) << heute << 1;
    // Kind 0 leaves the balance alone and writes no log row.
    QTest::newRow("Art 0: kein Protokoll") << Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "11:00")
                                           << QVariant(10.0) << 0.0 << QVariant() << QDate() << 0;
    // Friday plus the planned Saturday is 12 hours: 10 - 12 = -2.
    QTest::newRow("Art 1 Tage mit Samstag") << Tage(Adler, Abbau, "Flexzeitabbau", "14.03.2025", "15.03.2025")
                                            << QVariant(-2.0) << 10.0 << QVariant(-2.0) << heute << 1;
}

// An absence moves the balance to the sum with four decimals, exactly what its log
// row says, never to the binary residue of 0.1 + 0.2.
void tst_ausfallservice::flexzeitVierStellen()
{
    // Starts employee 4 at 0.1 so that adding 0.2 would expose a binary rounding residue.
    QVERIFY(u->db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=0.1 where MitarbeiterID=4")));
    // Calls the static booking directly instead of going through a save, adding 0.2 to employee 4.
    QVERIFY(AusfallService::BucheFlexzeit(u->db(), 4, Currency::fromDouble(0.2), std::nullopt, 4, Jetzt.date(), Jetzt, 7));
    // Joins the balance with its single log row and lets the database compare them, so the stored
    // values must be equal, not just equal after printing.
    Recordset rs = u->Lesen(QStringLiteral("select m.Flexzeitkonto, m.Flexzeitkonto=p.NeuerKontostand as gleich "
                                           "from MitarbeiterQD m, FlexzeitProtokoll p "
                                           "where m.MitarbeiterID=4 and p.MitarbeiterID=4"));
    QCOMPARE(rs.recordCount(), 1);
    // Compared with == on purpose: in doubles, 0.1 + 0.2 is 0.30000000000000004. On failure, 17
    // digits are printed to show the residue.
    QVERIFY2(rs.value(0).toDouble() == 0.3, qPrintable(QString::number(rs.value(0).toDouble(), 'g', 17)));
    QCOMPARE(rs.value(QStringLiteral("gleich")).toInt(), 1);
}

void tst_ausfallservice::flexzeitNeu()
{
    QFETCH(AusfallEingabe, e);
    QFETCH(QVariant, standNachher);
    QFETCH(double, logAlt);
    QFETCH(QVariant, logNeu);
    QFETCH(QDate, logDatum);
    QFETCH(int, logZeilen);
    QVERIFY(speichern(e).ok());
    // Cv turns an invalid expected value into nullopt, which matches a missing row or Null
    // balance.
    QCOMPARE(u->Stand(e.MitarbeiterID), Cv(standNachher));
    const QList<Log> log = LeseLog(*u);
    QCOMPARE(log.size(), logZeilen);
    if (logZeilen == 0)
        return;
    QCOMPARE(log[0].MitarbeiterID, e.MitarbeiterID);
    // Saves log with type 4; deletes and reversals use 5.
    QCOMPARE(log[0].AType, 4);
    QCOMPARE(log[0].Datum, logDatum);
    QCOMPARE(Cv(log[0].AlterStand), std::optional<Currency>(C(logAlt)));
    QCOMPARE(Cv(log[0].NeuerKontostand), Cv(logNeu));
    // These come from the speichern helper's fixed arguments.
    QCOMPARE(log[0].ModDatum, Jetzt);
    QCOMPARE(log[0].ModUser, 7);
    QVERIFY(log[0].StundenNull);
}

void tst_ausfallservice::aenderungen_data()
{
    QTest::addColumn<AusfallEingabe>("erst");
    QTest::addColumn<AusfallEingabe>("dann");
    QTest::addColumn<int>("ma");
    QTest::addColumn<QVariant>("standNachher");
    QTest::addColumn<QVariant>("logAlt2");
    QTest::addColumn<QVariant>("logNeu2");
    QTest::addColumn<int>("logZeilen");

    const QString tag = QStringLiteral("12.03.2025");
    // First 10 - 8 = 2. The change to 6 hours gives 2 + 8 - 6 = 4, logged as one row from 2 to 4.
    QTest::newRow("Art 1: 8 auf 6") << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "16:00")
                                    << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "14:00", 1) << int(Adler)
                                    << QVariant(4.0) << QVariant(2.0) << QVariant(4.0) << 2;
    // First 5 + 3 = 8, then 8 - 3 + 5 = 10.
    QTest::newRow("Art 2: 3 auf 5") << Stunden(Eck, Aufbau, "Mehrarbeit", tag, "08:00", "11:00")
                                    << Stunden(Eck, Aufbau, "Mehrarbeit", tag, "08:00", "13:00", 1) << int(Eck)
                                    << QVariant(10.0) << QVariant(8.0) << QVariant(10.0) << 2;
    // A change that alters nothing still writes a log row, with equal old and new balances.
    QTest::newRow("unverändert: gleiche Stände") << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "10:00")
                                                 << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "10:00", 1)
                                                 << int(Adler) << QVariant(8.0) << QVariant(8.0) << QVariant(8.0) << 2;
    // Kind 1 to kind 0: the 3 hours come back, 7 to 10.
    QTest::newRow("Art 1 auf Art 0: zurück") << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "11:00")
                                             << Stunden(Adler, Krank, "Krankheit", tag, "08:00", "11:00", 1)
                                             << int(Adler) << QVariant(10.0) << QVariant(7.0) << QVariant(10.0) << 2;
    // Kind 1 to kind 2 is logged net as one row: 7, plus 3 back, plus 2 new, gives 12.
    QTest::newRow("Art 1 auf Art 2: netto") << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "11:00")
                                            << Stunden(Adler, Aufbau, "Mehrarbeit", tag, "08:00", "10:00", 1)
                                            << int(Adler) << QVariant(12.0) << QVariant(7.0) << QVariant(12.0) << 2;
    // Kind 0 on both sides never touches the balance, so no log row is written at all.
    QTest::newRow("Art 0 auf Art 0: nichts") << Stunden(Adler, Krank, "Krankheit", tag, "08:00", "11:00")
                                             << Stunden(Adler, Schule, "Berufsschule", tag, "08:00", "12:00", 1)
                                             << int(Adler) << QVariant(10.0) << QVariant() << QVariant() << 0;
    // Null is booked as 0, so the first save goes to -3. The change back restores 0.
    QTest::newRow("einst Null: Art 1 auf Art 0 netto")
        << Stunden(Christ, Abbau, "Flexzeitabbau", tag, "08:00", "11:00")
        << Stunden(Christ, Krank, "Krankheit", tag, "08:00", "11:00", 1) << int(Christ) << QVariant(0.0)
        << QVariant(-3.0) << QVariant(0.0) << 2;
}

void tst_ausfallservice::aenderungen()
{
    QFETCH(AusfallEingabe, erst);
    QFETCH(AusfallEingabe, dann);
    QFETCH(int, ma);
    QFETCH(QVariant, standNachher);
    QFETCH(QVariant, logAlt2);
    QFETCH(QVariant, logNeu2);
    QFETCH(int, logZeilen);
    QVERIFY(speichern(erst).ok());
    QVERIFY(speichern(dann).ok());
    // The change rewrote the row instead of adding one.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    QCOMPARE(u->Stand(ma), Cv(standNachher));
    const QList<Log> log = LeseLog(*u);
    QCOMPARE(log.size(), logZeilen);
    // Only the second log row, the change's own, is checked.
    if (logZeilen < 2)
        return;
    QCOMPARE(log[1].AType, 4);
    QCOMPARE(log[1].MitarbeiterID, ma);
    QCOMPARE(Cv(log[1].AlterStand), Cv(logAlt2));
    QCOMPARE(Cv(log[1].NeuerKontostand), Cv(logNeu2));
}

void tst_ausfallservice::aenderungNullStand()
{
    // A Null balance: the stored effect is not undone on it, the new one is set.
    QVERIFY(speichern(Stunden(Christ, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "11:00")).ok());
    // The balance is set to Null after the first booking, as if cleared elsewhere.
    QVERIFY(u->db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=null where MitarbeiterID=3")));
    QVERIFY(speichern(Stunden(Christ, Krank, "Krankheit", "12.03.2025", "08:00", "11:00", 1)).ok());
    // The stored 3 hours are not given back onto Null, and the new kind 0 adds nothing, so the
    // balance stays Null.
    QCOMPARE(u->Stand(Christ), std::optional<Currency>());
    QList<Log> log = LeseLog(*u);
    QCOMPARE(log.size(), 2);
    // The log reads the Null old balance as 0 but keeps Null as the new balance.
    QCOMPARE(Cv(log[1].AlterStand), std::optional<Currency>(C(0)));
    QVERIFY(log[1].NeuerKontostand.isNull());
    // A kind 2 change of 4 hours then books from Null as 0, giving 4. Like other kind 2 rows, it
    // is dated on the absence day.
    QVERIFY(speichern(Stunden(Christ, Aufbau, "Mehrarbeit", "12.03.2025", "08:00", "12:00", 1)).ok());
    QCOMPARE(u->Stand(Christ), std::optional<Currency>(C(4)));
    log = LeseLog(*u);
    QCOMPARE(log.size(), 3);
    QCOMPARE(Cv(log[2].AlterStand), std::optional<Currency>(C(0)));
    QCOMPARE(Cv(log[2].NeuerKontostand), std::optional<Currency>(C(4)));
    QCOMPARE(log[2].Datum, QDate(2025, 3, 12));
}

void tst_ausfallservice::aenderungAndererMitarbeiter()
{
    // Adler's absence of kind 1 moves to Eck: Adler gets his 3 hours back (AType 5),
    // Eck loses them (AType 4); the older table leaves Adler's date.
    QVERIFY(speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "11:00")).ok());
    // 10 - 3 = 7 after the first save.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(7)));
    QVERIFY(speichern(Stunden(Eck, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "11:00", 1)).ok());
    // Moving the absence to another employee returns Adler's 3 hours and takes 3 from Eck: 5 - 3 =
    // 2.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(10)));
    QCOMPARE(u->Stand(Eck), std::optional<Currency>(C(2)));
    const QList<Log> log = LeseLog(*u);
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[1].MitarbeiterID, int(Adler));
    QCOMPARE(log[1].AType, 5);
    // The return row is dated today, like the rows of a delete.
    QCOMPARE(log[1].Datum, Jetzt.date());
    QCOMPARE(Cv(log[1].AlterStand), std::optional<Currency>(C(7)));
    QCOMPARE(Cv(log[1].NeuerKontostand), std::optional<Currency>(C(10)));
    QCOMPARE(log[2].MitarbeiterID, int(Eck));
    QCOMPARE(log[2].AType, 4);
    QCOMPARE(Cv(log[2].AlterStand), std::optional<Currency>(C(5)));
    QCOMPARE(Cv(log[2].NeuerKontostand), std::optional<Currency>(C(2)));
    // The older table follows the move: only Eck's day row remains, with the same 3 hours.
    const QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    QCOMPARE(alt[0].MitarbeiterID, int(Eck));
    QCOMPARE(alt[0].Stunden, C(3));
}

void tst_ausfallservice::aenderungVerschwunden()
{
    QVERIFY(speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "11:00")).ok());
    // Removes the absence behind the service's back. The older table, the balance and the log keep
    // the first save.
    QVERIFY(u->db().Execute(QStringLiteral("delete from AusfallzeitenQD")));
    const QDateTime stempel = u->Stempel3();
    const AusfallErgebnis r = speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "12:00", 1));
    QCOMPARE(r.status, AusfallErgebnis::NichtGefunden);
    // The missing key is handed back so the caller can report which absence is gone.
    QCOMPARE(r.LfdNr, 1);
    // This case raises exactly one message, taken here so cleanup passes.
    QCOMPARE(u->fx->takeMessages().size(), 1);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    // Nothing was booked: only the first save's log row exists and the balance stays at 7.
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 1);
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(7)));
    QCOMPARE(u->Stempel3(), stempel);
}

// ------------------------------------------------------------------ older day table

void tst_ausfallservice::alteTabelleStunden()
{
    // Saved in reverse order: the joined reasons follow the start times.
    QVERIFY(speichern(Stunden(Adler, Schule, "Berufsschule", "12.03.2025", "13:00", "15:00")).ok());
    // Two hours plus one and a half gives 3.5 on one day row. The reasons are joined by start
    // time, not by save order.
    QVERIFY(speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "09:30")).ok());
    QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    QCOMPARE(alt[0].Von, QDate(2025, 3, 12));
    QCOMPARE(alt[0].Bis, QDate(2025, 3, 12));
    QCOMPARE(alt[0].Stunden, C(3.5));
    QCOMPARE(alt[0].Grund, QStringLiteral("Krankheit, Berufsschule"));
    // A name that is part of the text is not added again.
    QVERIFY(speichern(Stunden(Adler, 0, "Krank", "12.03.2025", "10:00", "11:00")).ok());
    alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    QCOMPARE(alt[0].Grund, QStringLiteral("Krankheit, Berufsschule"));
    QCOMPARE(alt[0].Stunden, C(4.5));
}

void tst_ausfallservice::alteTabelleMehrere()
{
    // Two 45-character reasons joined with ", " give 92 characters. That passes the 80 limit
    // tested in grundAnhaengen.
    const QString lang = QString(45, QLatin1Char('a'));
    const QString lang2 = QString(45, QLatin1Char('b'));
    QVERIFY(speichern(Stunden(Adler, 0, lang, "12.03.2025", "08:00", "09:00")).ok());
    QVERIFY(speichern(Stunden(Adler, 0, lang2, "12.03.2025", "09:00", "10:00")).ok());
    // Once the text is the "mehrere Ausfallgründe" marker, further reasons are not appended.
    QVERIFY(speichern(Stunden(Adler, 0, "Krankheit", "12.03.2025", "10:00", "11:00")).ok());
    const QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    QCOMPARE(alt[0].Grund, QStringLiteral("mehrere Ausfallgründe"));
    // The hours keep summing, 1 + 1 + 1, even when the reasons were collapsed.
    QCOMPARE(alt[0].Stunden, C(3));
}

void tst_ausfallservice::alteTabelleTage()
{
    using Testdaten::Ausfall;
    // Seeds older-table rows directly, bypassing the service.
    QVERIFY(Ausfall(u->db(), Adler, QDate(2025, 3, 11), QDate(2025, 3, 11), 2, "Alt"));
    // This seeded row reaches past the end of the new span.
    QVERIFY(Ausfall(u->db(), Adler, QDate(2025, 3, 13), QDate(2025, 3, 20), 0, "Alt"));
    QVERIFY(Ausfall(u->db(), Christ, QDate(2025, 3, 12), QDate(2025, 3, 12), 0, "Fremd"));
    // The vacation replaces both of Adler's overlapping day rows with one span row, including the
    // one reaching further out. The other employee's row stays.
    QVERIFY(speichern(Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "14.03.2025")).ok());
    const QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 2);
    QCOMPARE(alt[0].MitarbeiterID, int(Adler));
    QCOMPARE(alt[0].Von, QDate(2025, 3, 10));
    QCOMPARE(alt[0].Bis, QDate(2025, 3, 14));
    // Day spans store zero hours in the older table.
    QCOMPARE(alt[0].Stunden, Currency());
    QCOMPARE(alt[0].Grund, QStringLiteral("Urlaub"));
    QCOMPARE(alt[1].MitarbeiterID, int(Christ));
}

void tst_ausfallservice::alteTabelleVerschoben()
{
    // The vacation gets key 1 and the hour absence key 2; the changes below address them by those
    // keys.
    QVERIFY(speichern(Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "11.03.2025")).ok());
    QVERIFY(speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "10:00")).ok());
    // Both move to other dates: their former rows go, as a delete would take them.
    QVERIFY(speichern(Tage(Adler, Urlaub, "Urlaub", "17.03.2025", "18.03.2025", 1)).ok());
    // Moving the hour absence to another day takes its old day row away, as a delete would.
    QVERIFY(speichern(Stunden(Adler, Krank, "Krankheit", "19.03.2025", "08:00", "10:00", 2)).ok());
    const QList<Alt> alt = LeseAlt(*u);
    // Only the two new dates have rows; nothing is left on the old dates.
    QCOMPARE(alt.size(), 2);
    QCOMPARE(alt[0].Von, QDate(2025, 3, 17));
    QCOMPARE(alt[0].Bis, QDate(2025, 3, 18));
    QCOMPARE(alt[1].Von, QDate(2025, 3, 19));
    QCOMPARE(alt[1].Stunden, C(2));
}

// ------------------------------------------------------------------ delete

void tst_ausfallservice::loeschen_data()
{
    QTest::addColumn<AusfallEingabe>("e");
    QTest::addColumn<QVariant>("standVorher");   // set before the delete; invalid: leave
    QTest::addColumn<QVariant>("standNachher");
    QTest::addColumn<double>("logAlt");
    QTest::addColumn<QVariant>("logNeu");

    const QString tag = QStringLiteral("12.03.2025");
    // After the save, the balance is reset to 10. The delete returns 3.5 hours: 13.5.
    QTest::newRow("Art 1, 3,5 Stunden zurück") << Stunden(Adler, Abbau, "Flexzeitabbau", tag, "08:00", "11:30")
                                               << QVariant(10.0) << QVariant(13.5) << 10.0 << QVariant(13.5);
    // A kind 2 delete takes the 3.5 hours away: 6.5.
    QTest::newRow("Art 2, 3,5 Stunden weg") << Stunden(Adler, Aufbau, "Mehrarbeit", tag, "08:00", "11:30")
                                            << QVariant(10.0) << QVariant(6.5) << 10.0 << QVariant(6.5);
    // A vacation has no flex effect, yet its delete still logs a row with equal balances.
    QTest::newRow("Urlaub: Zeile mit gleichen Ständen") << Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "11.03.2025")
                                                        << QVariant(10.0) << QVariant(10.0) << 10.0 << QVariant(10.0);
    // With no MitarbeiterQD row, the balance stays missing and the log shows 0 to 0.
    QTest::newRow("ohne MitarbeiterQD") << Stunden(Bauer, Abbau, "Flexzeitabbau", tag, "08:00", "11:30") << QVariant()
                                        << QVariant() << 0.0 << QVariant(0.0);
    // A null double variant is valid, so it is bound and sets the balance to Null. The delete then
    // books from 0: 3.5.
    QTest::newRow("Null, Art 1") << Stunden(Christ, Abbau, "Flexzeitabbau", tag, "08:00", "11:30")
                                 << QVariant(QMetaType::fromType<double>()) << QVariant(3.5) << 0.0 << QVariant(3.5);
    // On a Null balance, a kind 0 delete leaves Null and logs Null as the new balance.
    QTest::newRow("Null, ohne Wirkung") << Stunden(Christ, Krank, "Krankheit", tag, "08:00", "11:30")
                                        << QVariant(QMetaType::fromType<double>()) << QVariant() << 0.0 << QVariant();
}

void tst_ausfallservice::loeschen()
{
    QFETCH(AusfallEingabe, e);
    QFETCH(QVariant, standVorher);
    QFETCH(QVariant, standNachher);
    QFETCH(double, logAlt);
    QFETCH(QVariant, logNeu);
    const AusfallErgebnis s = speichern(e);
    QVERIFY(s.ok());
    // The update runs after the save, overwriting whatever the save booked. The delete then works
    // from standVorher only.
    if (standVorher.isValid())
        QVERIFY(u->db().Execute(QStringLiteral("update MitarbeiterQD set Flexzeitkonto=? where MitarbeiterID=")
                                    + QString::number(e.MitarbeiterID),
                                {standVorher}));
    // Clears the save's log rows so that only the delete's row is counted.
    QVERIFY(u->db().Execute(QStringLiteral("delete from FlexzeitProtokoll")));
    // Moves the clock so the delete's stamp write shows up as a strictly later value.
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    AusfallService service = u->service();
    // User 3 differs from the helper's 7, so ModUser proves the delete logs its own caller.
    const AusfallErgebnis r = service.Loeschen(s.LfdNr, Jetzt.date(), Jetzt, 3);
    QVERIFY(r.ok());
    // StundenAusfall reports whether the deleted absence was an hour entry.
    QCOMPARE(r.StundenAusfall, e.Art == AusfallEingabe::Stunden);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("Ausfallzeiten")), 0);
    QCOMPARE(u->Stand(e.MitarbeiterID), Cv(standNachher));
    const QList<Log> log = LeseLog(*u);
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].AType, 5);
    QCOMPARE(log[0].Datum, Jetzt.date());
    QCOMPARE(log[0].ModUser, 3);
    QVERIFY(log[0].StundenNull);
    QCOMPARE(Cv(log[0].AlterStand), std::optional<Currency>(C(logAlt)));
    QCOMPARE(Cv(log[0].NeuerKontostand), Cv(logNeu));
    QVERIFY(u->Stempel3() > stempel);
    // Once more: gone, nothing written.
    QCOMPARE(service.Loeschen(s.LfdNr, Jetzt.date(), Jetzt, 3).status, AusfallErgebnis::NichtGefunden);
    QCOMPARE(service.Loeschen(0, Jetzt.date(), Jetzt, 3).status, AusfallErgebnis::NichtGefunden);
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 1);
}

void tst_ausfallservice::loeschenAlteTabelle()
{
    const AusfallErgebnis a = speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "10:00"));
    const AusfallErgebnis b = speichern(Stunden(Adler, Schule, "Berufsschule", "12.03.2025", "13:00", "16:00"));
    QVERIFY(a.ok() && b.ok());
    AusfallService service = u->service();
    // Deleting one of two absences on a day keeps the day row.
    QVERIFY(service.Loeschen(a.LfdNr, Jetzt.date(), Jetzt, 0).ok());
    QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    // 2 + 3 = 5 hours minus the deleted 2 leaves 3. The deleted reason drops out of the joined
    // text.
    QCOMPARE(alt[0].Stunden, C(3));
    QCOMPARE(alt[0].Grund, QStringLiteral("Berufsschule"));
    QVERIFY(service.Loeschen(b.LfdNr, Jetzt.date(), Jetzt, 0).ok());
    // Deleting the last absence of the day removes its day row.
    QCOMPARE(LeseAlt(*u).size(), 0);
}

void tst_ausfallservice::loeschenOhneAlteTabelle()
{
    // The default environment is released before the one built with false takes its place.
    u.reset();
    u = std::make_unique<Umgebung>(false);
    QVERIFY2(u->ok(), qPrintable(u->error()));
    const AusfallErgebnis a = speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "10:00"));
    QVERIFY(a.ok());
    // 10 - 2 = 8.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(8)));
    AusfallService service = u->service();
    QVERIFY(service.Loeschen(a.LfdNr, Jetzt.date(), Jetzt, 0).ok());
    // The delete still restores the balance: 8 + 2 = 10.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(10)));
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    // One log row for the save and one for the delete.
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 2);
}

void tst_ausfallservice::unbekannterGrund()
{
    // A reason that is gone: stored as unpaid, no vacation, no flex effect.
    const AusfallErgebnis r = speichern(Stunden(Adler, 99, "Weg", "12.03.2025", "08:00", "10:00"));
    QVERIFY(r.ok());
    const Zeile z = LeseZeile(*u, r.LfdNr);
    QCOMPARE(z.IsUrlaub, 0);
    QCOMPARE(z.Bezahlt, 0);
    QCOMPARE(z.Flexzeit, 0);
    // The hours are still stored as flex hours (8 to 10 is 2), while the kind stays 0, so nothing
    // is booked.
    QCOMPARE(z.FlexzeitStunden, C(2));
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 0);
}

// ------------------------------------------------------------------ forced failures

void tst_ausfallservice::fehlerMittenImSpeichern()
{
    // Baseline: 10 - 2 = 8, one log row, one day row.
    QVERIFY(speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "10:00")).ok());
    // Any insert into the log now aborts, so every save that books flex time fails at that insert.
    QVERIFY(u->db().Execute(QStringLiteral(
        "create trigger stop_log before insert on FlexzeitProtokoll begin select raise(abort, 'gesperrt'); end")));
    // The clock moves so that any stamp write would show up against the value read next.
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    // A new absence and a change: neither leaves a trace.
    AusfallErgebnis r = speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "13.03.2025", "08:00", "10:00"));
    QCOMPARE(r.status, AusfallErgebnis::Fehler);
    QCOMPARE(u->fx->takeMessages().size(), 1);
    // The change of key 1 to another day and 4 hours fails too, and is fully undone.
    r = speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "14.03.2025", "08:00", "12:00", 1));
    QCOMPARE(r.status, AusfallErgebnis::Fehler);
    QCOMPARE(u->fx->takeMessages().size(), 1);
    // Only the first absence remains, unchanged: its day, its 2 hours, its day row, balance 8 and
    // one log row.
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    const Zeile z = LeseZeile(*u, 1);
    QCOMPARE(z.DatumVon, QDate(2025, 3, 12));
    QCOMPARE(z.Stunden, C(2));
    const QList<Alt> alt = LeseAlt(*u);
    QCOMPARE(alt.size(), 1);
    QCOMPARE(alt[0].Von, QDate(2025, 3, 12));
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(8)));
    QCOMPARE(u->Anzahl(QStringLiteral("FlexzeitProtokoll")), 1);
    QCOMPARE(u->Stempel3(), stempel);
}

void tst_ausfallservice::fehlerMittenImLoeschen()
{
    const AusfallErgebnis a = speichern(Stunden(Adler, Abbau, "Flexzeitabbau", "12.03.2025", "08:00", "10:00"));
    QVERIFY(a.ok());
    QVERIFY(u->db().Execute(QStringLiteral(
        "create trigger stop_log before insert on FlexzeitProtokoll begin select raise(abort, 'gesperrt'); end")));
    u->clock.advance(10);
    const QDateTime stempel = u->Stempel3();
    AusfallService service = u->service();
    // The delete fails at the log insert and leaves the absence, its day row, the balance and the
    // stamp as they were.
    QCOMPARE(service.Loeschen(a.LfdNr, Jetzt.date(), Jetzt, 0).status, AusfallErgebnis::Fehler);
    QCOMPARE(u->fx->takeMessages().size(), 1);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 1);
    QCOMPARE(LeseAlt(*u).size(), 1);
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(8)));
    QCOMPARE(u->Stempel3(), stempel);
    // Unblocked, the delete runs once: no duplicate rows of the older table.
    QVERIFY(u->db().Execute(QStringLiteral("drop trigger stop_log")));
    // The retry goes through the same service object, after the failed attempt.
    QVERIFY(service.Loeschen(a.LfdNr, Jetzt.date(), Jetzt, 0).ok());
    // The failed attempt left nothing half done: the retry removes the single day row and does not
    // leave a duplicate.
    QCOMPARE(LeseAlt(*u).size(), 0);
    // 8 + 2 = 10 after the successful delete.
    QCOMPARE(u->Stand(Adler), std::optional<Currency>(C(10)));
}

// ------------------------------------------------------------------ pure pieces

void tst_ausfallservice::eintragstexte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tage");
    QTest::addColumn<QString>("a");   // Datum or Von
    QTest::addColumn<QString>("b");   // ZeitVon or Bis
    QTest::addColumn<QString>("c");   // ZeitBis
    QTest::addColumn<QString>("grund");
    QTest::addColumn<bool>("rundlauf");

    // The hour form: a date, two times with "Uhr", and the reason after "Grund:" with no space.
    QTest::newRow("Stunden") << "Ausfall am 12.03.2018 von 08:00 Uhr bis 12:30 Uhr Grund:Krankheit" << false
                             << "12.03.2018" << "08:00" << "12:30" << "Krankheit" << true;
    QTest::newRow("Tage") << "Ausfall vom 05.03.2018 bis 09.03.2018 Grund:Urlaub" << true << "05.03.2018"
                          << "09.03.2018" << "" << "Urlaub" << true;
    // Everything after "Grund:" is the reason, including inner and trailing spaces.
    QTest::newRow("Grund mit Leerzeichen") << "Ausfall vom 05.03.2018 bis 09.03.2018 Grund:Arzt und Amt " << true
                                           << "05.03.2018" << "09.03.2018" << "" << "Arzt und Amt " << true;
    // An empty reason still counts as present (hatGrund) and survives the round trip.
    QTest::newRow("leerer Grund") << "Ausfall am 01.01.2025 von 00:00 Uhr bis 23:59 Uhr Grund:" << false
                                  << "01.01.2025" << "00:00" << "23:59" << "" << true;
    // The list's placeholder text is not an absence, so the row stops at istAusfall.
    QTest::newRow("kein Ausfall") << "<neuer Eintrag>" << false << "" << "" << "" << "" << false;
}

void tst_ausfallservice::eintragstexte()
{
    QFETCH(QString, text);
    QFETCH(bool, tage);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, grund);
    QFETCH(bool, rundlauf);
    // Parses a list entry text back into its fields.
    const AusfallEintrag::Gelesen g = AusfallEintrag::Lesen(text);
    QCOMPARE(g.istAusfall, rundlauf);
    if (!rundlauf)
        return;
    QCOMPARE(g.tage, tage);
    QVERIFY(g.hatGrund);
    QCOMPARE(g.Grund, grund);
    const QString d = QStringLiteral("dd.MM.yyyy");
    if (tage) {
        QCOMPARE(g.Von, a);
        QCOMPARE(g.Bis, b);
        // Round trip: building the text from the parsed parts must give the original string
        // exactly.
        QCOMPARE(AusfallEintrag::Tage(QDate::fromString(a, d), QDate::fromString(b, d), grund), text);
    } else {
        QCOMPARE(g.Datum, a);
        QCOMPARE(g.ZeitVon, b);
        QCOMPARE(g.ZeitBis, c);
        QCOMPARE(AusfallEintrag::Stunden(QDate::fromString(a, d), QTime::fromString(b, QStringLiteral("HH:mm")),
                                         QTime::fromString(c, QStringLiteral("HH:mm")), grund),
                 text);
    }
}

void tst_ausfallservice::urlaubstageVorschau_data()
{
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<bool>("tage");
    QTest::addColumn<QString>("erwartet");
    // Over 4 hours selects index 1, a full vacation day.
    QTest::newRow("über 4 Stunden") << "08:00" << "12:01" << false << "1";
    // Exactly 4 hours selects index 0, half a day.
    QTest::newRow("4 Stunden") << "08:00" << "12:00" << false << "0";
    // An unreadable time falls back to index 1.
    QTest::newRow("ungültig") << "08:00" << "x" << false << "1";
    // Monday to Sunday gives 5 days, as text.
    QTest::newRow("Woche") << "10.03.2025" << "16.03.2025" << true << "5";
    // The holiday Monday inside Friday to Tuesday is left out, giving 2.
    QTest::newRow("Pfingsten") << "06.06.2025" << "10.06.2025" << true << "2";
    // A reversed span gives "0", not a refusal.
    QTest::newRow("rückwärts") << "10.03.2025" << "09.03.2025" << true << "0";
    // An unreadable date gives an empty string.
    QTest::newRow("ungültiges Datum") << "10.03.2025" << "" << true << "";
}

void tst_ausfallservice::urlaubstageVorschau()
{
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(bool, tage);
    QFETCH(QString, erwartet);
    if (tage)
        QCOMPARE(AusfallService::UrlaubstageTage(von, bis, [this](const QDate &d) { return u->feiertage->IsFeiertag(d); }),
                 erwartet);
    else
        QCOMPARE(QString::number(AusfallService::UrlaubstageStundenIndex(von, bis)), erwartet);
}

void tst_ausfallservice::grundAnhaengen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grund");
    QTest::addColumn<QString>("erwartet");
    // An empty text becomes just the reason.
    QTest::newRow("leer") << "" << "Urlaub" << "Urlaub";
    // Reasons are joined with a comma and a space.
    QTest::newRow("zweiter") << "Urlaub" << "Arzt" << "Urlaub, Arzt";
    // The check is whether the reason is already contained in the text: "urlaub" is inside
    // "Sonderurlaub", so nothing is added.
    QTest::newRow("Teil schon da") << "Sonderurlaub" << "urlaub" << "Sonderurlaub";
    // The containment check is case-sensitive, so "Urlaub" is appended.
    QTest::newRow("Groß und klein zählt") << "Sonderurlaub" << "Urlaub" << "Sonderurlaub, Urlaub";
    // 79 + 2 + 2 = 83 characters would pass 80, so the text becomes the marker.
    QTest::newRow("über 80") << QString(79, QLatin1Char('x')) << "ab" << "mehrere Ausfallgründe";
    // 76 + 2 + 2 = exactly 80 characters is still accepted.
    QTest::newRow("genau 80") << QString(76, QLatin1Char('x')) << "ab" << QString(76, QLatin1Char('x')) + ", ab";
    // Once the text is the marker, it stays the marker.
    QTest::newRow("danach nichts") << "mehrere Ausfallgründe" << "Neu" << "mehrere Ausfallgründe";
}

void tst_ausfallservice::grundAnhaengen()
{
    QFETCH(QString, text);
    QFETCH(QString, grund);
    QFETCH(QString, erwartet);
    QCOMPARE(AusfallService::GrundAnhaengen(text, grund), erwartet);
}


// ------------------------------------------------------------------ another workstation

void tst_ausfallservice::anderswoGeschrieben_data()
{
    QTest::addColumn<bool>("loeschen");
    QTest::addColumn<QString>("anderswo");   // what another workstation wrote after the window loaded absence 1
    QTest::addColumn<int>("befund");
    // Befund is stored as int so it fits a plain QTest column.
    const int gleich = int(Datenstand::Befund::Gleich), geaendert = int(Datenstand::Befund::Geaendert),
              geloescht = int(Datenstand::Befund::Geloescht);
    // %1 takes the assignment; every case targets absence 1 unless it writes its own statement.
    const QString setze = QStringLiteral("update AusfallzeitenQD set %1 where LfdNr=1");
    // The 13 shown fields each count as a change. The series link, the balance and another absence
    // do not. A deleted row is reported as deleted.
    const QList<std::tuple<const char *, QString, int>> faelle = {
        {"nichts", QString(), gleich},
        {"Mitarbeiter", setze.arg(QStringLiteral("MitarbeiterID=2")), geaendert},
        {"DatumVon", setze.arg(QStringLiteral("DatumVon=#2025/3/11#")), geaendert},
        {"DatumBis", setze.arg(QStringLiteral("DatumBis=#2025/3/13#")), geaendert},
        {"ZeitVon", setze.arg(QStringLiteral("ZeitVon=#1899/12/30 09:00:00#")), geaendert},
        {"ZeitBis", setze.arg(QStringLiteral("ZeitBis=null")), geaendert},
        {"Tage", setze.arg(QStringLiteral("Tage=1")), geaendert},
        {"Stunden", setze.arg(QStringLiteral("Stunden=1.5")), geaendert},
        {"Grund", setze.arg(QStringLiteral("Grund='Urlaub'")), geaendert},
        {"IsUrlaub", setze.arg(QStringLiteral("IsUrlaub=1")), geaendert},
        {"Bezahlt", setze.arg(QStringLiteral("Bezahlt=0")), geaendert},
        {"Flexzeit", setze.arg(QStringLiteral("Flexzeit=2")), geaendert},
        {"FlexzeitStunden", setze.arg(QStringLiteral("FlexzeitStunden=5")), geaendert},
        {"Serie (nicht gezeigt)", setze.arg(QStringLiteral("AsID=7")), gleich},
        {"Kontostand (bewegt jede Buchung)",
         QStringLiteral("update MitarbeiterQD set Flexzeitkonto=Flexzeitkonto+1 where MitarbeiterID=1"), gleich},
        {"ein anderer Ausfall", QStringLiteral("update AusfallzeitenQD set Grund='Urlaub' where LfdNr=2"), gleich},
        {"gelöscht", QStringLiteral("delete from AusfallzeitenQD where LfdNr=1"), geloescht},
    };
    // Every case runs once as a change and once as a delete: 17 × 2 = 34 rows, named by prefix.
    for (const bool loeschen : {false, true})
        for (const auto &[name, sql, befund] : faelle)
            QTest::newRow(qPrintable((loeschen ? QStringLiteral("Löschen, ") : QStringLiteral("Speichern, "))
                                     + QString::fromUtf8(name)))
                << loeschen << sql << befund;
}

// A change or a delete of the absence as the window loaded it, after another
// workstation wrote: the stand compares what the panel shows and the save writes,
// not the series link, the balance or other absences.
void tst_ausfallservice::anderswoGeschrieben()
{
    QFETCH(bool, loeschen);
    QFETCH(QString, anderswo);
    QFETCH(int, befund);
    // The absence the window loaded, key 1.
    const AusfallErgebnis a = speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "10:00"));
    QVERIFY(a.ok());
    QCOMPARE(a.LfdNr, 1);
    // A second absence, key 2, gives "ein anderer Ausfall" a row to change.
    QVERIFY(speichern(Stunden(Adler, Krank, "Krankheit", "13.03.2025", "08:00", "10:00")).ok());
    AusfallService service = u->service();
    // The stand is taken before the foreign write, as the window would hold it.
    const Datenstand stand = service.Stand(a.LfdNr);
    QVERIFY(stand.Gefunden());
    // The save hands back the same stand.
    QCOMPARE(a.Stand.Pruefen(u->db()), Datenstand::Befund::Gleich);
    if (!anderswo.isEmpty()) {
        // The foreign write uses its own connection, closed after the statement, as another
        // workstation would.
        std::unique_ptr<clsData> platz = u->fx->newConnection();
        QVERIFY(platz->Execute(anderswo));
        platz->CloseDriverConnection();
    }
    // Snapshot used below to prove a refused change or delete wrote nothing.
    const QStringList vorher = Abwesenheiten(*u);
    // Display text of the loaded absence; it names the absence in the stale-data message.
    const QString anzeige = AusfallEintrag::Text(a);

    AusfallErgebnis r;
    if (loeschen) {
        // This delete carries the stand and display text, so it can be refused when the row
        // differs.
        r = service.Loeschen(a.LfdNr, stand, anzeige, Jetzt.date(), Jetzt, 7);
    } else {
        // A change to another reason with the same times, under the loaded key.
        AusfallEingabe e = Stunden(Adler, Schule, "Berufsschule", "12.03.2025", "08:00", "10:00", a.LfdNr);
        e.Stand = stand;
        e.Anzeige = anzeige;
        r = speichern(e);
    }
    switch (Datenstand::Befund(befund)) {
    case Datenstand::Befund::Gleich:
        QVERIFY(r.ok());
        if (loeschen) {
            QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("LfdNr=1")), 0);
        } else {
            QCOMPARE(LeseZeile(*u, a.LfdNr).Grund, QStringLiteral("Berufsschule"));
            // The stand handed back by the save matches the row as now stored.
            QCOMPARE(r.Stand.Pruefen(u->db()), Datenstand::Befund::Gleich);
        }
        break;
    case Datenstand::Befund::Geaendert:
        QCOMPARE(r.status, AusfallErgebnis::Veraltet);
        QCOMPARE(r.symbol, AusfallErgebnis::Warnung);
        // The warning names the absence by its display text and by the operation that was refused.
        QCOMPARE(r.Meldung, Datenstand::Meldung(Datenstand::Befund::Geaendert,
                                                Datenstand::Bezeichnung(QStringLiteral("Die Ausfallzeit"),
                                                                        QStringLiteral("12.03.2025, 08:00 bis 10:00 "
                                                                                       "Uhr, Krankheit")),
                                                loeschen ? Datenstand::Vorgang::Loeschen
                                                         : Datenstand::Vorgang::Speichern));
        // A refused change or delete leaves all four tables as they were.
        QCOMPARE(Abwesenheiten(*u), vorher);
        break;
    default:
        // Gone: a change reports the missing row, a delete has nothing to do.
        QCOMPARE(r.status, AusfallErgebnis::NichtGefunden);
        // A change to a vanished row raises one message; a delete of a vanished row raises none.
        QCOMPARE(u->fx->takeMessages().size(), loeschen ? 0 : 1);
        QCOMPARE(Abwesenheiten(*u), vorher);
        break;
    }
}

void tst_ausfallservice::standWieGezeigt_data()
{
    QTest::addColumn<QString>("eintrag");       // the entry text the list shows
    QTest::addColumn<int>("ma");                // the employee it was shown for (0: not known)
    QTest::addColumn<bool>("loeschen");         // deleted before the entry is chosen
    QTest::addColumn<int>("befund");
    const QString text = QStringLiteral("Ausfall am 12.03.2025 von 08:00 Uhr bis 10:00 Uhr Grund:Krankheit");
    // The text exactly as the service writes it for this absence.
    QTest::newRow("wie gespeichert") << text << int(Adler) << false << int(Datenstand::Befund::Gleich);
    // Employee 0 skips the employee comparison, so the text alone decides.
    QTest::newRow("Mitarbeiter nicht bekannt") << text << 0 << false << int(Datenstand::Befund::Gleich);
    QTest::newRow("anderer Grund") << QString(text).replace(QStringLiteral("Krankheit"), QStringLiteral("Urlaub"))
                                   << int(Adler) << false << int(Datenstand::Befund::Geaendert);
    QTest::newRow("andere Zeit") << QString(text).replace(QStringLiteral("10:00"), QStringLiteral("11:00"))
                                 << int(Adler) << false << int(Datenstand::Befund::Geaendert);
    // Same text, but shown for another employee, counts as changed.
    QTest::newRow("anderer Mitarbeiter") << text << int(Christ) << false << int(Datenstand::Befund::Geaendert);
    // The row is removed before the entry is chosen.
    QTest::newRow("gelöscht") << text << int(Adler) << true << int(Datenstand::Befund::Geloescht);
}

// Whether an entry of the list shows the absence as stored (the view may have been
// built before another workstation changed it).
void tst_ausfallservice::standWieGezeigt()
{
    QFETCH(QString, eintrag);
    QFETCH(int, ma);
    QFETCH(bool, loeschen);
    QFETCH(int, befund);
    const AusfallErgebnis a = speichern(Stunden(Adler, Krank, "Krankheit", "12.03.2025", "08:00", "10:00"));
    QVERIFY(a.ok());
    if (loeschen)
        QVERIFY(u->db().Execute(QStringLiteral("delete from AusfallzeitenQD")));
    Datenstand stand;
    // The stand is filled through the out parameter and is marked found only if the row still
    // exists.
    QCOMPARE(int(u->service().StandWieGezeigt(a.LfdNr, eintrag, ma, stand)), befund);
    QCOMPARE(stand.Gefunden(), !loeschen);
}

// Builds main for a test without a GUI and runs every slot in declaration order.
QTEST_GUILESS_MAIN(tst_ausfallservice)
#include "tst_ausfallservice.moc"
