// The terminal's services without a window: login, the state at login, the enabling
// rules and the save of a clocking with its dealer-system hooks.

#include "Buchungen.h"
#include "FixtureDb.h"
#include "Schreibsperre.h"
#include "TerminalTestdaten.h"
#include "clsDMS.h"
#include "clsDurchgang.h"
#include "clsMitarbeiter.h"

#include <QtTest>

#include <sodium.h>

using namespace TT;

namespace {
// The employee whose rows nearly every test writes and checks; after a successful login
// MitarbeiterID and AktuellerBenutzerID are compared with this ID.
constexpr int MA = Fixture::Demo::Mechaniker1;   // "1001", rights "1"

// Answers per command; records every call with its arguments.
struct RecordingDMS : clsDMS {
    // Every argument list passed to CommandProc, in call order, including the
    // Durchgang_EnableDisable calls that befehle leaves out.
    QList<QVariantList> calls;
    // Answers keyed by command name, the first element of the argument list; a command with no
    // entry is answered with true.
    QHash<QString, QVariant> antworten;
    // Records the call first and then answers it. The lookup checks contains() rather than the
    // stored value, so an entry holding an invalid QVariant is returned as that empty value; the
    // "leer" rows of hooks_data rely on this.
    QVariant CommandProc(QVariantList &p) override
    {
        calls << p;
        const QString c = p.value(0).toString();
        return antworten.contains(c) ? antworten.value(c) : QVariant(true);
    }
    // Command names in call order without Durchgang_EnableDisable, so a comparison sees only the
    // save and logout sequence and not how often the enabling refresh ran.
    QStringList befehle() const
    {
        QStringList l;
        for (const auto &c : calls)
            if (c.value(0).toString() != QLatin1String("Durchgang_EnableDisable"))
                l << c.value(0).toString();
        return l;
    }
};

// Reads the stored balance straight from MitarbeiterQD, the first column of the first row, so the
// checks do not depend on what clsDurchgang shows or caches.
Currency konto(clsData &db, int ma)
{
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(ma), rs);
    return Currency::fromVariant(rs.value(0));
}
} // namespace

// One fixture database serves the whole run and is emptied in init before each test. The test
// clock is installed as the booking clock, so each test sets "now" before a login or a save.
// Warnings go to lists rather than to a window.
class tst_Durchgang : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    // Starts at 07:00 on kTag and is set back there in init; tests move it before each login or
    // save, because bookings read the time through the clock installed in initTestCase.
    TestClock clock{QDateTime(kTag, QTime(7, 0))};
    // Collects every message clsDurchgang passes to its warning handler; tests compare both the
    // count and the text.
    QStringList warnungen;
    // cleanup fails the test unless this list is empty.
    QStringList beiGesperrterDatenbank;   // warnings shown while the save held the database

    clsData &db() { return fx->db(); }
    // Must run on each clsDurchgang before Login. The handler checks at the moment of each warning
    // whether another connection could write; a warning that arrives while the save still holds
    // the database is also put on the second list.
    void neu(clsDurchgang &t)
    {
        QVERIFY(t.CreateButtonListe());
        t.SetWarnungHandler([this](const QString &s) {
            warnungen << s;
            if (!AndererKannSchreiben(db().Datenbank()))
                beiGesperrterDatenbank << s;
        });
    }
    // Logs in, chooses the action on a button and saves at the given time.
    bool stempeln(clsDurchgang &t, const QTime &zeit, int knopf, const QString &zusatz1 = {},
                  const QString &kennwort = QStringLiteral("1001"))
    {
        // Passes the test clock's time to the shared Stempeln helper together with the button, the
        // first extra field and the password. The result is what the tests treat as the save's
        // success.
        return Stempeln(t, clock.now, zeit, knopf, zusatz1, kennwort);
    }

private slots:
    void initTestCase()
    {
        // The fixture is built once for the whole run; every other test depends on it.
        fx = std::make_unique<FixtureDb>();
        // On failure the fixture's own error text becomes the failure message.
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        // From here on, bookings take their time from clock.now.
        Buchungen::SetUhr(clock.fn());
    }
    void cleanupTestCase()
    {
        // The clock, the dealer-system pointer and the fixture are released in this order.
        Buchungen::SetUhr({});
        ObjDMS = nullptr;
        fx.reset();
    }
    // Puts back everything a test may change, so the tests can run in any order.
    void init()
    {
        // Leeren clears the booking tables; the failure of any step here fails the test before it
        // starts.
        QVERIFY(Leeren(db()));
        // Prohibitions and order data are inserted by single tests and are cleared here, together
        // with every balance.
        QVERIFY(db().Execute("delete * from QD_GruppenAktionenVerbieten"));
        QVERIFY(db().Execute("delete * from QD_AuftragsInfo"));
        QVERIFY(db().Execute("update MitarbeiterQD set Flexzeitkonto=0"));
        // Restores the demo passwords, which the login tests overwrite with their own values.
        for (const auto &l : Fixture::DemoLogins())
            QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Kennwort", QString::fromUtf8(l.kennwort)}},
                                    "MitarbeiterID=?", {l.mitarbeiterID}));
        // Both settings are turned off; the tests that need automatic break windows or stamping
        // despite errors turn them on again.
        for (const char *s : {"PausenzeitenAutomatisch", "StempelungErlaubenTrotzFehler"})
            ObjSettings->SetSetting(QLatin1String(s), 1, "0");
        clock.now = QDateTime(kTag, QTime(7, 0));
        // The global login state is cleared so a login from the previous test does not carry over.
        modAllgemein::ClearAktuellerBenutzer();
        ObjDMS = nullptr;
        warnungen.clear();
        beiGesperrterDatenbank.clear();
        fx->clearMessages();
    }
    // Runs after every test: no warning may have come while the save held the database, and the
    // fixture may hold no database messages.
    void cleanup()
    {
        ObjDMS = nullptr;
        QVERIFY2(beiGesperrterDatenbank.isEmpty(), qPrintable(beiGesperrterDatenbank.join('\n')));
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    // --- login -----------------------------------------------------------------
    void login_data()
    {
        // The password stored for MA, what is typed, and the expected Anmeldung value as an int.
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<int>("ergebnis");
        using A = clsDurchgang::Anmeldung;
        QTest::newRow("wie gespeichert") << "geheim" << "geheim" << int(A::Angemeldet);
        // "P" followed by the stored password in upper case also logs in.
        QTest::newRow("Ausweis") << "geheim" << "PGEHEIM" << int(A::Angemeldet);
        // Comparison is case-sensitive.
        QTest::newRow("andere Schreibung") << "geheim" << "Geheim" << int(A::Fehlgeschlagen);
        // After the leading P the rest must be in upper case.
        QTest::newRow("Ausweis klein") << "geheim" << "Pgeheim" << int(A::Fehlgeschlagen);
        // A typed value that begins with P is not matched as typed: "Pabc" against a stored "Pabc"
        // fails, while "PPABC" (P plus the stored text in upper case) succeeds.
        QTest::newRow("mit P gespeichert") << "Pabc" << "Pabc" << int(A::Fehlgeschlagen);
        QTest::newRow("mit P als Ausweis") << "Pabc" << "PPABC" << int(A::Angemeldet);
        // The leading blank is not trimmed away.
        QTest::newRow("Leerzeichen zählen") << "geheim" << " geheim" << int(A::Fehlgeschlagen);
        // Empty input gives its own answer and not a failed login.
        QTest::newRow("leer") << "geheim" << "" << int(A::KeinKennwort);
        // Per the row's name, a password held by more than one employee is refused even when it
        // matches.
        QTest::newRow("doppelt vergeben") << "1002" << "1002" << int(A::Fehlgeschlagen);
        // A quote character in the password does not break the lookup.
        QTest::newRow("Apostroph") << "o'neil" << "o'neil" << int(A::Angemeldet);
    }
    void login()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, getippt);
        QFETCH(int, ergebnis);
        // Only MA's password changes; the other demo logins stay as init set them.
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Kennwort", gespeichert}}, "MitarbeiterID=?", {MA}));
        clsDurchgang t;
        neu(t);
        QCOMPARE(int(t.Login(getippt)), ergebnis);
        // On every refusal the ID fields must be 0 both in the terminal and in the global login
        // state.
        const bool an = ergebnis == int(clsDurchgang::Anmeldung::Angemeldet);
        QCOMPARE(t.MitarbeiterAngemeldet, an);
        QCOMPARE(t.MitarbeiterID, an ? MA : 0);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, an ? MA : 0);
        if (an) {
            QCOMPARE(t.MitarbeiterName, QStringLiteral("Müller, Stefan"));
            QCOMPARE(modAllgemein::AktuellerBenutzerName, QStringLiteral("Müller, Stefan"));
            // The global rights are taken from the employee's row.
            QCOMPARE(modAllgemein::AktuellerBenutzerRechte, QStringLiteral("1"));
        }
    }

    void login_ausgeschieden()
    {
        // Employment ended yesterday: the same answer as a wrong password.
        QVERIFY(db().UpdateRows("Mitarbeiter", {{"Bis", QDateTime(kTag.addDays(-1), QTime(23, 59, 59))}},
                                "MitarbeiterID=?", {MA}));
        clsDurchgang t;
        neu(t);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Fehlgeschlagen);
        // Restores an end far in the future, because init does not reset the Mitarbeiter table.
        QVERIFY(db().UpdateRows("Mitarbeiter", {{"Bis", QDateTime(QDate(2200, 1, 1), QTime(0, 0))}},
                                "MitarbeiterID=?", {MA}));
    }

    void login_administrator()
    {
        // The ini entry holds the first-run password as plain text here.
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "AdminKennwort", "erststart");
        clsDurchgang t;
        neu(t);
        int gerufen = 0;
        t.SetAdministratorHandler([&] { ++gerufen; });
        // Employees exist: no first-run login.
        QCOMPARE(t.Login("erststart"), clsDurchgang::Anmeldung::Fehlgeschlagen);
        // Removing all employees is what enables the first-run login.
        QVERIFY(db().Execute("delete * from MitarbeiterQD"));
        QCOMPARE(t.Login("erststart"), clsDurchgang::Anmeldung::Administrator);
        QCOMPARE(t.MitarbeiterName, QStringLiteral("Administrator"));
        // An administrator login does not count as an employee login and leaves the global user ID
        // at 0.
        QVERIFY(!t.MitarbeiterAngemeldet);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        // The administrator handler runs once, and only for the successful first-run login.
        QCOMPARE(gerufen, 1);
        // With no employee logged in, none of the nine buttons is enabled.
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!t.ButtonEnabled[i]);
        // The first-run password is case-sensitive as well.
        QCOMPARE(t.Login("Erststart"), clsDurchgang::Anmeldung::Fehlgeschlagen);
        // An empty ini value turns the first-run login off even with no employees.
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "AdminKennwort", "");
        QCOMPARE(t.Login("erststart"), clsDurchgang::Anmeldung::Fehlgeschlagen);
        QString err;
        // The demo logins are applied again before the test ends; the scope guard in the next test
        // does the same.
        QVERIFY(Fixture::ApplyDemoLogins(db(), &err));
    }

    // The first-run administrator password as settings.ini keeps it: as a hash
    // (what the program stores) or as a plain value written by hand (as before).
    void login_administrator_gespeichert_data()
    {
        // Whether the ini holds a hash or plain text, whether employees stay, what is typed, and
        // the expected result.
        QTest::addColumn<bool>("gehasht");
        QTest::addColumn<bool>("mitarbeiterErfasst");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<int>("ergebnis");
        const int admin = int(clsDurchgang::Anmeldung::Administrator);
        const int fehl = int(clsDurchgang::Anmeldung::Fehlgeschlagen);
        QTest::newRow("Klartext, richtig") << false << false << "erststart" << admin;
        QTest::newRow("Klartext, falsch") << false << false << "erstStart" << fehl;
        QTest::newRow("Hash, richtig") << true << false << "erststart" << admin;
        QTest::newRow("Hash, falsch") << true << false << "Erststart" << fehl;
        // Typing the stored hash string must not log in, so the stored value is never taken as the
        // password itself.
        QTest::newRow("Hash, der gespeicherte Text getippt") << true << false << "<gespeichert>" << fehl;
        // Even a correct password fails while employee rows exist.
        QTest::newRow("Hash, Mitarbeiter erfasst") << true << true << "erststart" << fehl;
    }
    void login_administrator_gespeichert()
    {
        QFETCH(bool, gehasht);
        QFETCH(bool, mitarbeiterErfasst);
        QFETCH(QString, getippt);
        QFETCH(int, ergebnis);
        QString gespeichert = QStringLiteral("erststart");
        if (gehasht) {
            // sodium_init returns 0, or 1 when the library is already initialized; a negative
            // result means failure.
            QVERIFY(sodium_init() >= 0);
            // Sized by the library's constant for a complete hash string.
            char hash[crypto_pwhash_STRBYTES];
            // The length 9 is the byte count of "erststart"; the interactive limits keep the
            // hashing fast enough for a test.
            QCOMPARE(crypto_pwhash_str(hash, "erststart", 9, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE),
                     0);
            // The prefix marks the value as a hash; without it the value is compared as plain
            // text.
            gespeichert = QStringLiteral("QDHASH1:") + QString::fromLatin1(hash);
        }
        // The placeholder is replaced only after the stored value is known.
        if (getippt == QLatin1String("<gespeichert>"))
            getippt = gespeichert;
        modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "AdminKennwort", gespeichert);
        // The guard also runs when a QCOMPARE returns early, so the ini entry and the demo logins
        // are restored even after a failed check.
        auto zurueck = qScopeGuard([this] {
            modAllgemein::SetIniWert(fx->iniFile(), "Allgemein", "AdminKennwort", "");
            QString err;
            QVERIFY(Fixture::ApplyDemoLogins(db(), &err));
        });
        // Employees are removed unless the row asks for them to stay.
        if (!mitarbeiterErfasst)
            QVERIFY(db().Execute("delete * from MitarbeiterQD"));
        clsDurchgang t;
        neu(t);
        QCOMPARE(int(t.Login(getippt)), ergebnis);
        const bool admin = ergebnis == int(clsDurchgang::Anmeldung::Administrator);
        // Only an administrator login sets the name; a refusal leaves it empty.
        QCOMPARE(t.MitarbeiterName, admin ? QStringLiteral("Administrator") : QString());
        QVERIFY(!t.MitarbeiterAngemeldet);
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    void kontostand_data()
    {
        QTest::addColumn<QVariant>("stand");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("farbe");
        // A negative balance: -2.5 h is -02:30 and -2,50 with a decimal comma.
        QTest::newRow("minus") << QVariant(-2.5) << "-02:30 Std. - -2,50 AW" << 0xCD0000u;
        // 0.125 h is 7.5 minutes and is shown as 08; the second figure, 0.125, is rounded to 0,13.
        QTest::newRow("halbe Minute gerade") << QVariant(0.125) << "00:08 Std. - 0,13 AW" << 0x007800u;
        QTest::newRow("null") << QVariant(0) << "00:00 Std. - 0,00 AW" << 0xFFFFFFu;
        // An empty value is shown as zero, in both text and colour.
        QTest::newRow("leer") << QVariant() << "00:00 Std. - 0,00 AW" << 0xFFFFFFu;
        // Hours are not capped at two digits: 123.75 h gives 123:45.
        QTest::newRow("viele Stunden") << QVariant(123.75) << "123:45 Std. - 123,75 AW" << 0x007800u;
    }
    void kontostand()
    {
        QFETCH(QVariant, stand);
        QFETCH(QString, text);
        QFETCH(uint, farbe);
        // The text function takes a Currency, while the colour function takes the raw QVariant,
        // including an invalid one.
        QCOMPARE(clsDurchgang::KontostandText(Currency::fromVariant(stand)), text);
        QCOMPARE(clsDurchgang::KontostandFarbe(stand), farbe);
        // The same value is stored for MA, so the text shown after a login can be compared with
        // the static result.
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", stand}}, "MitarbeiterID=?", {MA}));
        clsDurchgang t;
        neu(t);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QCOMPARE(t.FlexzeitkontoText, text);
    }

    // --- state at login ----------------------------------------------------------
    void letzteAktion_data()
    {
        // Day offsets count back from kTag, and "-" stands for an attendance that is still open.
        QTest::addColumn<QStringList>("anwesend");   // "tage|HH:MM|HH:MM or -"
        QTest::addColumn<QString>("arbeit");         // "tage|HH:MM|HH:MM or -|Taetigkeit|Zusatz1" or ""
        QTest::addColumn<bool>("trotzFehler");
        // The letters of the allowed actions, always in the order K, A, G.
        QTest::addColumn<QString>("erlaubt");       // K, A, G
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hinweis");
        const QString abgemeldet = "Sie haben Sich bei Ihrem letzten Arbeitstag nicht ordnungsgemäß abgemeldet.";
        // With no history, shift begin and work are allowed.
        QTest::newRow("nichts") << QStringList() << "" << false << "KA" << "" << "";
        QTest::newRow("geschlossen") << QStringList{"1|07:00|16:00"} << "" << false << "KA"
                                     << "Schichtende am 04.03.2024 16:00 Uhr" << "";
        // With today's shift open, work and shift end are allowed, but not a second shift begin.
        QTest::newRow("heute offen") << QStringList{"0|07:00|-"} << "" << false << "AG"
                                     << "Schichtbeginn am 05.03.2024 07:00 Uhr" << "";
        QTest::newRow("heute offen, Auftrag läuft")
            << QStringList{"0|07:00|-"} << "0|07:05|-|Auftragsarbeit|4711" << false << "AG"
            << "Beginn mit 'Auftragsarbeit  - 4711'  - 05.03.2024 07:05 Uhr" << "";
        QTest::newRow("heute offen, Leerlauf beendet")
            << QStringList{"0|07:00|-"} << "0|07:05|09:10|Leerlauf|" << false << "AG"
            << "Ende mit 'Leerlauf'  - 05.03.2024 09:10 Uhr" << "";
        // An older open shift as well as today's: only work stays allowed, and the hint appears.
        QTest::newRow("heute offen und früher offen")
            << QStringList{"2|07:00|-", "0|07:00|-"} << "" << false << "A"
            << "Schichtbeginn am 05.03.2024 07:00 Uhr" << abgemeldet;
        // Yesterday's shift still open blocks everything unless the setting allows stamping
        // despite errors.
        QTest::newRow("seit gestern offen") << QStringList{"1|07:00|-"} << "" << false << ""
                                            << "Schichtbeginn am 04.03.2024 07:00 Uhr" << abgemeldet;
        QTest::newRow("seit gestern offen, trotzdem") << QStringList{"1|07:00|-"} << "" << true << "KA"
                                                      << "Schichtbeginn am 04.03.2024 07:00 Uhr" << abgemeldet;
        // Two old open shifts block everything even with that setting.
        QTest::newRow("zwei alte offen, trotzdem") << QStringList{"3|07:00|-", "1|07:00|-"} << "" << true << ""
                                                   << "Schichtbeginn am 04.03.2024 07:00 Uhr" << abgemeldet;
    }
    void letzteAktion()
    {
        QFETCH(QStringList, anwesend);
        QFETCH(QString, arbeit);
        QFETCH(bool, trotzFehler);
        QFETCH(QString, erlaubt);
        QFETCH(QString, text);
        QFETCH(QString, hinweis);
        // The setting is written for each row because the rows need both values.
        ObjSettings->SetSetting("StempelungErlaubenTrotzFehler", 1, trotzFehler ? "1" : "0");
        // Attendance rows are numbered from 1 in list order.
        int n = 0;
        for (const QString &a : anwesend) {
            const QStringList p = a.split('|');
            // The first field is the number of days before kTag.
            const QDate tag = kTag.addDays(-p[0].toInt());
            // "-" does not parse as a time, so the row gets no end and an empty variant in place
            // of the value a closed row gets.
            const QTime b = QTime::fromString(p[2], "HH:mm");
            QVERIFY(Anwesenheit(db(), ++n, MA, QDateTime(tag, QTime::fromString(p[1], "HH:mm")),
                                b.isValid() ? QDateTime(tag, b) : QDateTime(), b.isValid() ? 9 : QVariant(), 0, tag));
        }
        // At most one work row, numbered 1; an empty last field gives an empty extra field.
        if (!arbeit.isEmpty()) {
            const QStringList p = arbeit.split('|');
            const QDate tag = kTag.addDays(-p[0].toInt());
            const QTime b = QTime::fromString(p[2], "HH:mm");
            QVERIFY(Arbeit(db(), 1, MA, QDateTime(tag, QTime::fromString(p[1], "HH:mm")),
                           b.isValid() ? QDateTime(tag, b) : QDateTime(), p[3], 0, QVariant(), 0,
                           p[4].isEmpty() ? QVariant() : QVariant(p[4]), tag));
        }
        // The login time lies after every booking written above.
        clock.now = At(9, 30);
        clsDurchgang t;
        neu(t);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        // Builds the letters in the same fixed order as the data column, so the strings can be
        // compared directly.
        QString ist;
        if (t.KommtAllowed)
            ist += 'K';
        if (t.ArbeitAllowed)
            ist += 'A';
        if (t.GehtAllowed)
            ist += 'G';
        QCOMPARE(ist, erlaubt);
        QCOMPARE(t.LetzteAktionText, text);
        // Both hint fields must carry the same text.
        QCOMPARE(t.LetzterHinweis, hinweis);
        QCOMPARE(t.Hinweis, hinweis);
        // Buttons follow: Kommt (1), Geht (2), work (3..6).
        QCOMPARE(t.ButtonEnabled[1], erlaubt.contains('K'));
        QCOMPARE(t.ButtonEnabled[2], erlaubt.contains('G'));
        QCOMPARE(t.ButtonEnabled[3], erlaubt.contains('A'));
        QCOMPARE(t.ButtonEnabled[5], erlaubt.contains('A'));
    }

    void schichtUndPause()
    {
        // Break windows from the day model only block stamping when this setting is on.
        setAutomatisch();
        // Two break windows, 09:30 to 09:45 and 12:00 to 12:30, on a 07:00 to 16:00 model.
        QVERIFY(Tagesmodell(db(), 910, "07:00", "16:00", {"09:30", "09:45", "12:00", "12:30"}));
        QVERIFY(Plan(db(), MA, kTag, 910));
        clsDurchgang t;
        neu(t);
        // 12:10 lies inside the second window.
        clock.now = At(12, 10);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QCOMPARE(t.SchichtText, QStringLiteral("Modell 910 (07:00 Uhr - 16:00 Uhr)"));
        // Index 1 is the second window, so the windows are counted from 0.
        QCOMPARE(t.PausenFenster.Von[1], QStringLiteral("12:00"));
        QVERIFY(t.InPause);
        QCOMPARE(t.Hinweis, QStringLiteral("Sie haben zur Zeit Pause+(12:00 - 12:30), und können daher nicht stempeln."));
        // Inside a break window, every button is disabled.
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!t.ButtonEnabled[i]);
        // The window's end is excluded: at 12:30 the minute refresh enables again.
        clock.now = At(12, 30);
        // The refresh recomputes the break state from the clock without a new login.
        t.MinutenRefresh();
        QVERIFY(!t.InPause);
        QCOMPARE(t.Hinweis, QString());
        // No shift is open, so shift begin and work are enabled again and shift end is not.
        QVERIFY(t.ButtonEnabled[1]);
        QVERIFY(t.ButtonEnabled[3]);
        QVERIFY(!t.ButtonEnabled[2]);
    }
    void setAutomatisch() { ObjSettings->SetSetting("PausenzeitenAutomatisch", 1, "1"); }

    // --- enabling rules -----------------------------------------------------------
    void verbote_data()
    {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<QString>("rechte");
        // Encodes group and action number: 306 is Gruppe 3, Nr 6, and -105 is Gruppe 1, Nr 5 with
        // Verboten 0.
        QTest::addColumn<QList<int>>("gesperrt");   // rows: Gruppe*100 + Nr, negative: Verboten 0
        QTest::addColumn<QList<int>>("aus");        // buttons expected disabled among 1, 3, 5, 6
        // The rights string "1001" makes group 3 apply: its row for Nr 6 disables button 6, while
        // group 1's row has no effect.
        QTest::newRow("Meister Gruppe 3") << "1001" << "1001" << QList<int>{306, 103} << QList<int>{6};
        // With rights "111" only group 4's prohibition applies.
        QTest::newRow("Admin Gruppe 4") << "1001" << "111" << QList<int>{403, 305} << QList<int>{3};
        QTest::newRow("Benutzer Gruppe 1") << "1001" << "1" << QList<int>{103, 401} << QList<int>{3};
        // Rights with no group match none of the four prohibitions.
        QTest::newRow("keine Rechte") << "1001" << "000" << QList<int>{103, 203, 303, 403} << QList<int>{};
        // A row with Verboten 0 disables nothing.
        QTest::newRow("Verboten 0") << "1001" << "1" << QList<int>{-105} << QList<int>{};
        // A number with no action behind it affects no button.
        QTest::newRow("Nr ohne Aktion") << "1001" << "1" << QList<int>{177} << QList<int>{};
    }
    void verbote()
    {
        QFETCH(QString, kennwort);
        QFETCH(QString, rechte);
        QFETCH(QList<int>, gesperrt);
        QFETCH(QList<int>, aus);
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Rechte", rechte}}, "MitarbeiterID=?", {MA}));
        for (int g : gesperrt)
            QVERIFY(db().InsertRow("QD_GruppenAktionenVerbieten",
                                   {{"Gruppe", qAbs(g) / 100}, {"Nr", qAbs(g) % 100}, {"Verboten", g < 0 ? 0 : 1}}));
        clsDurchgang t;
        neu(t);
        QCOMPARE(t.Login(kennwort), clsDurchgang::Anmeldung::Angemeldet);
        // Only the buttons 1, 3, 5 and 6 are checked.
        for (int b : {1, 3, 5, 6})
            QCOMPARE(t.ButtonEnabled[b], !aus.contains(b));
        // Restores the rights, which init does not reset.
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Rechte", "1"}}, "MitarbeiterID=?", {MA}));
    }

    void verbote_nachUmsortieren()
    {
        // Action Nr 6 ("Leerlauf") now sits on button 8: the prohibition follows it.
        QVERIFY(db().Execute("update Taetigkeiten set DisplayNumber=8 where Nr=6"));
        QVERIFY(db().Execute("update Taetigkeiten set DisplayNumber=6 where Nr=8"));
        // Forbids Nr 6 for group 1, which the default rights "1" select.
        QVERIFY(db().InsertRow("QD_GruppenAktionenVerbieten", {{"Gruppe", 1}, {"Nr", 6}, {"Verboten", 1}}));
        // An end-of-work action (Typ 3) on button 9 is enabled like work.
        QVERIFY(db().Execute("update Taetigkeiten set Bezeichnung='Arbeitsende', Typ=3 where Nr=9"));
        clsDurchgang t;
        neu(t);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QVERIFY(!t.ButtonEnabled[8]);
        // Button 3 stays enabled, which shows the prohibition does not spill over onto other
        // buttons.
        QVERIFY(t.ButtonEnabled[3]);
        QVERIFY(t.ButtonEnabled[9]);
        // Restores the button layout and clears action 9 for later tests.
        QVERIFY(db().Execute("update Taetigkeiten set DisplayNumber=Nr"));
        QVERIFY(db().Execute("update Taetigkeiten set Bezeichnung='', Typ=0 where Nr=9"));
    }

    void enableDisable_ohneAnmeldung_meldetHook()
    {
        RecordingDMS dms;
        // Installed before the terminal is built, so every hook call is recorded.
        ObjDMS = &dms;
        clsDurchgang t;
        neu(t);
        // With no login, the enabling hook is sent with false as its second argument.
        t.EnableDiableControls();
        t.doLogout();
        // Exactly three calls: the enabling hook first and the logout last; the middle call is not
        // checked.
        QCOMPARE(dms.calls.size(), 3);
        QCOMPARE(dms.calls[0].value(0).toString(), QStringLiteral("Durchgang_EnableDisable"));
        QCOMPARE(dms.calls[0].value(1), QVariant(false));
        QCOMPARE(dms.calls[2].value(0).toString(), QStringLiteral("Durchgang_Logout"));
    }

    // --- a day at the terminal --------------------------------------------------------
    void tag()
    {
        // Automatic break windows are on, so the lunch window splits the order work.
        setAutomatisch();
        QVERIFY(Tagesmodell(db(), 911, "07:00", "16:00", {"12:00", "12:30"}));
        QVERIFY(Plan(db(), MA, kTag, 911));
        // A starting balance of 1.5 shows that the day moves it by exactly 0.
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", 1.5}}, "MitarbeiterID=?", {MA}));
        clsDurchgang t;
        neu(t);
        int abmeldungen = 0;
        // Each successful save logs the employee out; the counter shows this after the shift
        // begin.
        t.SetLogoutHandler([&] { ++abmeldungen; });

        // Shift begin: account unmoved (open shift counts nothing), no log row.
        QVERIFY(stempeln(t, QTime(7, 0, 12), 1));
        QCOMPARE(abmeldungen, 1);
        QVERIFY(!t.MitarbeiterAngemeldet);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten"), 1);
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 0);

        // Order work.
        QVERIFY(stempeln(t, QTime(7, 5, 10), 3, "4711"));
        // The number of the work booking just written.
        QCOMPARE(t.LetzteLfdNr(), 1);
        // Starting work writes a log row even though the balance does not change.
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 1);
        QCOMPARE(Arbeiten(db()).size(), 1);

        // Order complete at 13:00: the order work is split around the lunch window, the
        // completion begins and ends in the same save.
        QVERIFY(stempeln(t, QTime(13, 0, 30), 4, "4711"));
        QStringList rows;
        // Each row is printed as its from and to times, action, break flag and first extra field.
        for (const auto &r : Arbeiten(db()))
            rows << QStringLiteral("%1-%2 %3 %4 %5").arg(r.Von.toString("HH:mm:ss"), r.Bis.toString("HH:mm:ss"),
                                                        r.Taetigkeit).arg(r.Pause).arg(r.Zusatz1.toString());
        // The order work is cut at 12:00 and at 12:30; the break row has flag 1 and no order
        // number, and the completion has zero length.
        QCOMPARE(rows, (QStringList{"07:05:10-12:00:00 Auftragsarbeit 0 4711", "12:00:00-12:30:00 Pause 1 ",
                                    "12:30:00-13:00:30 Auftragsarbeit 0 4711",
                                    "13:00:30-13:00:30 Auftrag komplett 0 4711"}));
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 2);

        // A second "Auftragsarbeit" on the completed order is refused.
        QVERIFY(!stempeln(t, QTime(13, 5), 3, "4711"));
        QCOMPARE(warnungen.size(), 1);
        QVERIFY(warnungen[0].startsWith("Der Auftrag, den Sie stempeln wollen, wurde bereits als 'Auftrag komplett'"));
        // A refusal leaves the employee logged in, so the next stamp must log out by hand first.
        QVERIFY(t.MitarbeiterAngemeldet);
        t.doLogout();

        // Idle time, then shift end.
        QVERIFY(stempeln(t, QTime(13, 5, 0), 6));
        // Shift end at 16:00:05.
        QVERIFY(stempeln(t, QTime(16, 0, 5), 2));
        // After a shift end the number is the attendance's own, 1.
        QCOMPARE(t.LetzteLfdNr(), 1);   // the attendance closed
        Recordset anw = Zeile(db(), "QD_Anwesenheiten", 1);
        QCOMPARE(clsData::GetDateValue(anw.field("Bis")), At(16, 0, 5));
        // 07:00:12 and 16:00:05 count as 07:00 and 16:00: 9 h, less the 0.5 h lunch window, gives
        // 8.5 h.
        QVERIFY(Nah(anw.value("Stunden"), 9.0));           // 07:00 to 16:00 on the minute marks
        QVERIFY(Nah(anw.value("StundenOhnePause"), 8.5));
        // Target 8.5, actual 8.5: difference 0; the balance is back at 1.5.
        QVERIFY(Nah(konto(db(), MA), Currency::fromDouble(1.5)));
        Recordset log;
        QVERIFY(db().GetQueryRecordset("select * from FlexzeitProtokoll order by ModDatum", log));
        // Four rows: work begin, order complete, idle and shift end; the refused save wrote none.
        QCOMPARE(log.recordCount(), 4);
        // The last row by ModDatum belongs to the shift end.
        log.moveLast();
        QVERIFY(Nah(log.value("AlterStand"), 1.5));
        QVERIFY(Nah(log.value("AlteStunden"), 0.0));
        QVERIFY(Nah(log.value("NeuerKontostand"), 1.5));
        QVERIFY(Nah(log.value("NeueStunden"), 0.0));
        QVERIFY(Nah(log.value("SollStunden"), 8.5));
        QVERIFY(Nah(log.value("IstStunden"), 8.5));
        QCOMPARE(log.value("AType").toInt(), 0);
        // The log records the logged-in employee as the one who made the change.
        QCOMPARE(log.value("ModUser").toInt(), MA);
        // The balance equals the start plus the sum of the logged moves.
        Currency summe = Currency::fromDouble(1.5);
        for (log.moveFirst(); !log.eof(); log.moveNext())
            summe += Currency::fromVariant(log.value("NeueStunden")) - Currency::fromVariant(log.value("AlteStunden"));
        QVERIFY(Nah(summe, konto(db(), MA)));
        // Order data: 2 AW from the scheduling application's job... none here, so no row.
        QCOMPARE(Zaehle(db(), "select count(*) from QD_AuftragsInfo"), 0);
    }

    void flexzeitBewegung()
    {
        // Stored 10.5, before difference 0, after -0.25 (a closed 8.25 h day on an 8.5 h plan).
        QVERIFY(Tagesmodell(db(), 912, "07:00", "16:00", {"12:00", "12:30"}));
        QVERIFY(Plan(db(), MA, kTag, 912));
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", 10.5}}, "MitarbeiterID=?", {MA}));
        // Today's shift is open from 07:00, with the lunch break already booked as 0.5 h.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), QDateTime()));
        QVERIFY(Arbeit(db(), 1, MA, At(12, 0), At(12, 30), "Pause", 1, 0.5));
        clsDurchgang t;
        neu(t);
        // Shift end at 15:45:20 counts as 15:45: 8.75 h less 0.5 h gives 8.25 h, against 8.5 h
        // planned, so -0.25 h.
        QVERIFY(stempeln(t, QTime(15, 45, 20), 2));
        // 10.5 minus 0.25 gives 10.25.
        QVERIFY(Nah(konto(db(), MA), Currency::fromDouble(10.25)));
        Recordset log;
        QVERIFY(db().GetQueryRecordset("select * from FlexzeitProtokoll", log));
        QVERIFY(Nah(log.value("AlterStand"), 10.5));
        QVERIFY(Nah(log.value("NeuerKontostand"), 10.25));
        QVERIFY(Nah(log.value("NeueStunden"), -0.25));
    }

    // --- what the login allowed, checked again in the save ---------------------------
    // Between the login and the save another terminal (or the journal) changed the
    // employee's attendances. The save decides on the rows as they are then: what is
    // no longer allowed is refused with a message, and nothing is written (no
    // booking, no account move, no log row); the terminal then shows what is allowed
    // now, with no action chosen. What is still allowed goes through on the new rows.
    void inzwischenGeaendert_data()
    {
        // Whether today's shift is already open when the login happens.
        QTest::addColumn<bool>("offenBeiAnmeldung");   // today's shift open at the login
        QTest::addColumn<QString>("dazwischen");       // what happens between login and save
        QTest::addColumn<int>("knopf");
        // The start of the expected message; an empty text means the save must go through.
        QTest::addColumn<QString>("meldung");          // "" = the save goes through
        QTest::addColumn<int>("offeneSchichten");      // open attendances afterwards
        QTest::newRow("Kommt, shift begun elsewhere")
            << false << "Kommt" << 1 << "Ihre Schicht wurde inzwischen schon begonnen" << 1;
        QTest::newRow("Kommt, open shift added in the journal")
            << false << "Journal" << 1 << "Ihre Schicht wurde inzwischen schon begonnen" << 1;
        QTest::newRow("Geht, shift ended elsewhere")
            << true << "Geht" << 2 << "Sie haben keine offene Schicht mehr" << 0;
        // Shift end with no shift open, and no change in between, is refused by the same check.
        QTest::newRow("Geht with nothing open at all") << false << "" << 2 << "Sie haben keine offene Schicht mehr" << 0;
        // Work after yesterday's shift was opened in between is refused with its own message.
        QTest::newRow("work, yesterday's shift left open meanwhile")
            << false << "Gestern" << 6 << "Ihre Buchungen wurden inzwischen geändert" << 1;
        // Work after a shift begin elsewhere is booked on the shift that is already open, so only
        // one shift is open afterwards.
        QTest::newRow("work, shift begun elsewhere: no second shift") << false << "Kommt" << 6 << "" << 1;
        // Work after the shift was ended elsewhere opens a new shift.
        QTest::newRow("work, shift ended elsewhere: a new shift") << true << "Geht" << 6 << "" << 1;
    }
    void inzwischenGeaendert()
    {
        QFETCH(bool, offenBeiAnmeldung);
        QFETCH(QString, dazwischen);
        QFETCH(int, knopf);
        QFETCH(QString, meldung);
        QFETCH(int, offeneSchichten);
        // Stamping despite errors is off, so an older open shift blocks the save.
        ObjSettings->SetSetting("StempelungErlaubenTrotzFehler", 1, "0");
        // A balance other than 0 makes an unchanged balance visible after a refusal.
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", 2.5}}, "MitarbeiterID=?", {MA}));
        if (offenBeiAnmeldung)
            QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), QDateTime()));
        clsDurchgang t;
        neu(t);
        int ab = 0;
        t.SetLogoutHandler([&] { ++ab; });
        clock.now = At(9, 0);
        // The login decides what is allowed before anything changes.
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QCOMPARE(t.KommtAllowed, !offenBeiAnmeldung);
        // The action is chosen at 09:00; only the save at 09:10 sees what changed in between.
        QVERIFY(t.TaetigkeitWaehlen(knopf));

        // The other workstation.
        clock.now = At(9, 5);
        if (dazwischen == QLatin1String("Kommt") || dazwischen == QLatin1String("Geht")) {
            // A second terminal in the same process books shift begin or shift end for the same
            // employee.
            clsDurchgang anderes;
            neu(anderes);
            QVERIFY(anderes.Login("1001") == clsDurchgang::Anmeldung::Angemeldet);
            QVERIFY(anderes.TaetigkeitWaehlen(dazwischen == QLatin1String("Kommt") ? 1 : 2));
            QVERIFY(anderes.doSave());
            // The other terminal runs in a process of its own: this one's login state stays.
            modAllgemein::SetAktuellerBenutzer(MA, t.MitarbeiterName, QStringLiteral("1"));
        } else if (dazwischen == QLatin1String("Journal")) {
            // An open attendance at 08:30 written directly, as another program would write it,
            // without going through a terminal.
            QVERIFY(Anwesenheit(db(), 7, MA, At(8, 30), QDateTime()));
        } else if (dazwischen == QLatin1String("Gestern")) {
            // An open shift from the previous day, dated to that day.
            QVERIFY(Anwesenheit(db(), 7, MA, At(7, 0, 0, kTag.addDays(-1)), QDateTime(), {}, 0, kTag.addDays(-1)));
        }
        // The terminal under test must not have warned yet.
        QVERIFY(warnungen.isEmpty());
        // Counts and balance before the save, to prove a refusal writes nothing.
        const int anwesenheiten = Zaehle(db(), "select count(*) from QD_Anwesenheiten");
        const int arbeiten = Zaehle(db(), "select count(*) from QD_Arbeiten");
        const int protokoll = Zaehle(db(), "select count(*) from FlexzeitProtokoll");
        const Currency kontoVorher = konto(db(), MA);
        const int abVorher = ab;

        clock.now = At(9, 10);
        const bool gespeichert = t.doSave();
        QCOMPARE(gespeichert, meldung.isEmpty());
        // The number of open shifts after the save, whether it was refused or booked.
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null"), offeneSchichten);
        if (!meldung.isEmpty()) {
            QCOMPARE(warnungen.size(), 1);
            QVERIFY2(warnungen.first().startsWith(meldung), qPrintable(warnungen.first()));
            // Every refusal message ends with the same closing sentence.
            QVERIFY(warnungen.first().endsWith(QStringLiteral("Es wurde nichts gespeichert.")));
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten"), anwesenheiten);
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), arbeiten);
            QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), protokoll);
            QCOMPARE(konto(db(), MA), kontoVorher);
            // No booking number is kept after a refusal.
            QCOMPARE(t.LetzteLfdNr(), 0);
            // Still logged in, showing what is allowed now, nothing chosen.
            QCOMPARE(ab, abVorher);
            QVERIFY(t.MitarbeiterAngemeldet);
            // After a refusal the state has been reloaded; a booked save does not reload it.
            QVERIFY(t.StandNeuGeladen());
            // No action remains chosen and no save mode is set.
            QCOMPARE(t.SaveMode, 0);
            QCOMPARE(t.SelectedDisplayNumber, 0);
            QCOMPARE(t.KommtAllowed, offeneSchichten == 0);
            // Yesterday's open shift allows no shift end, as in the matching row of letzteAktion.
            QCOMPARE(t.GehtAllowed, offeneSchichten == 1 && dazwischen != QLatin1String("Gestern"));
            // The buttons follow the recomputed flags.
            QCOMPARE(t.ButtonEnabled[1], t.KommtAllowed);
            QCOMPARE(t.ButtonEnabled[2], t.GehtAllowed);
        } else {
            QVERIFY2(warnungen.isEmpty(), qPrintable(warnungen.join('\n')));
            // The booked work leaves exactly one open work row.
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten where Bis is null"), 1);
            QVERIFY(!t.StandNeuGeladen());
        }
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }

    // Between the login and the save another workstation saves the employee's record
    // (through the employee save the program uses, on a connection of its own): his
    // employment ends, begins later, or his password is taken away. The save checks the
    // login's rule again in its write transaction: nothing is written, the employee is
    // logged out, and no warning comes from the service (the window shows the login's
    // refusal and that the booking was not saved). An employment that still lasts
    // today, or into the future, books.
    void anmeldungAbgelaufen_data()
    {
        // Buttons 3 and 4 need an order number, which is set below.
        QTest::addColumn<int>("knopf");              // 1 Kommt, 2 Geht, 3 Auftragsarbeit, 4 Auftrag komplett
        QTest::addColumn<QString>("aenderung");      // what workstation A saves
        QTest::addColumn<bool>("dms");               // with a dealer system
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Kommt, Austritt gestern") << 1 << "Bis gestern" << false << false;
        QTest::newRow("Auftragsarbeit, Austritt gestern") << 3 << "Bis gestern" << false << false;
        QTest::newRow("Geht, Austritt gestern") << 2 << "Bis gestern" << false << false;
        QTest::newRow("Auftrag komplett, Austritt gestern") << 4 << "Bis gestern" << false << false;
        QTest::newRow("Kommt, Eintritt erst morgen") << 1 << "Von morgen" << false << false;
        QTest::newRow("Auftragsarbeit, Kennwort entfernt") << 3 << "Kennwort leer" << false << false;
        QTest::newRow("Kommt mit Händlersystem, Austritt gestern") << 1 << "Bis gestern" << true << false;
        // An end of employment at 00:00 today still allows booking for the whole day.
        QTest::newRow("Kommt, Austritt heute") << 1 << "Bis heute" << false << true;
        QTest::newRow("Auftragsarbeit, Austritt morgen") << 3 << "Bis morgen" << false << true;
        QTest::newRow("Geht, Austritt morgen") << 2 << "Bis morgen" << false << true;
        QTest::newRow("Auftragsarbeit mit Händlersystem, Austritt morgen") << 3 << "Bis morgen" << true << true;
    }
    void anmeldungAbgelaufen()
    {
        QFETCH(int, knopf);
        QFETCH(QString, aenderung);
        QFETCH(bool, dms);
        QFETCH(bool, gespeichert);
        // Von and Bis are saved before the change, because init does not reset the Mitarbeiter
        // table.
        Recordset vorher;
        QVERIFY(db().GetQueryRecordset(
            QStringLiteral("select Von, Bis from Mitarbeiter where MitarbeiterID=%1").arg(MA), vorher));
        // Restores both fields on every return, including after a failed check.
        const auto zurueck = qScopeGuard([&] {
            db().UpdateRows("Mitarbeiter", {{"Von", vorher.value(0)}, {"Bis", vorher.value(1)}}, "MitarbeiterID=?", {MA});
        });
        QVERIFY(db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", 2.5}}, "MitarbeiterID=?", {MA}));
        // Shift end needs a shift that is open before the login.
        if (knopf == 2)
            QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), QDateTime()));
        RecordingDMS haendler;
        clsDurchgang t;
        neu(t);
        int ab = 0;
        t.SetLogoutHandler([&] { ++ab; });
        clock.now = At(9, 0);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QVERIFY(t.TaetigkeitWaehlen(knopf));
        // Only the order actions get a number; for shift begin and shift end the field is cleared.
        t.Zusatz1 = knopf >= 3 ? QStringLiteral("4711") : QString();

        // Workstation A saves the employee's record on its own connection.
        {
            // A connection of its own, so the change is made as another workstation would make it.
            std::unique_ptr<clsData> a = fx->newConnection();
            // The employee is saved through the same employee class the program uses, not by a
            // direct update.
            clsMitarbeiter stamm(*a, *fx->dbUpdates());
            QVERIFY(stamm.GetMitarbeiter(MA));
            if (aenderung == QLatin1String("Bis gestern"))
                stamm.setBis(QDateTime(kTag.addDays(-1), QTime(0, 0)));
            else if (aenderung == QLatin1String("Bis heute"))
                stamm.setBis(QDateTime(kTag, QTime(0, 0)));
            else if (aenderung == QLatin1String("Bis morgen"))
                stamm.setBis(QDateTime(kTag.addDays(1), QTime(0, 0)));
            else if (aenderung == QLatin1String("Von morgen"))
                stamm.setVon(QDateTime(kTag.addDays(1), QTime(0, 0)));
            else if (aenderung == QLatin1String("Kennwort leer"))
                stamm.setPasswort(QString());
            QVERIFY(stamm.SaveMitarbeiter());
            // The connection is closed before the terminal saves.
            a->CloseDriverConnection();
        }
        // Counts and balance before the save, to prove a refusal writes nothing.
        const int anwesenheiten = Zaehle(db(), "select count(*) from QD_Anwesenheiten");
        const int arbeiten = Zaehle(db(), "select count(*) from QD_Arbeiten");
        const int protokoll = Zaehle(db(), "select count(*) from FlexzeitProtokoll");
        const int offen = Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null");
        const Currency kontoVorher = konto(db(), MA);

        clock.now = At(9, 10);
        // The dealer system is installed only for the save itself.
        if (dms)
            ObjDMS = &haendler;
        const bool ergebnis = t.doSave();
        ObjDMS = nullptr;
        QCOMPARE(ergebnis, gespeichert);
        // The terminal reports the expired login exactly when the save fails.
        QCOMPARE(t.AnmeldungAbgelaufen(), !gespeichert);
        QCOMPARE(t.AnmeldungAbgelaufenMeldung(),
                 gespeichert ? QString()
                             : QStringLiteral("Anmeldung fehlgeschlagen. Die Buchung wurde nicht gespeichert."));
        QVERIFY2(warnungen.isEmpty(), qPrintable(warnungen.join('\n')));
        // Logged out either way: after a booking as always, after the refusal because
        // the employee may no longer be logged in.
        QCOMPARE(ab, 1);
        QVERIFY(!t.MitarbeiterAngemeldet);
        // The global user is cleared as well.
        QCOMPARE(modAllgemein::AktuellerBenutzerID, 0);
        if (!gespeichert) {
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten"), anwesenheiten);
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), arbeiten);
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null"), offen);
            QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), protokoll);
            QCOMPARE(konto(db(), MA), kontoVorher);
            QCOMPARE(t.LetzteLfdNr(), 0);
            if (dms)
                QCOMPARE(haendler.befehle(), (QStringList{"Durchgang_BeforeSave", "Durchgang_Logout"}));
            // The next login is refused by the same rule.
            QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Fehlgeschlagen);
        } else {
            QVERIFY(!t.AnmeldungAbgelaufen());
            QVERIFY(t.LetzteLfdNr() > 0);
            // Shift end leaves no shift open; the other actions leave exactly one.
            QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null"), knopf == 2 ? 0 : 1);
            // Shift begin writes no log row; every other action writes one.
            QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), protokoll + (knopf == 1 ? 0 : 1));
            if (dms)
                QVERIFY(haendler.befehle().contains(QStringLiteral("Durchgang_AfterSave")));
        }
    }

    // --- refusals ---------------------------------------------------------------------
    void verweigert_data()
    {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("zusatz1");
        QTest::addColumn<QString>("zusatz2");
        QTest::addColumn<QString>("meldung");
        // A work booking with an order action needs an order number.
        QTest::newRow("Auftragsarbeit ohne Nummer") << 3 << "" << "" << "Bitte geben Sie eine Auftragsnummer ein.";
        // A value of blanks only counts as empty.
        QTest::newRow("Auftrag komplett nur Leerzeichen") << 4 << "  " << "" << "Bitte geben Sie eine Auftragsnummer ein.";
        // A required field holding only a blank counts as empty; its label appears in the message.
        QTest::newRow("Pflichtfeld leer") << 7 << "x" << " " << "Bitte füllen Sie das Feld \"Grund\" aus.";
        // Both extra fields are stored with a work booking: neither may exceed its column.
        QTest::newRow("Auftragsnummer 51 Zeichen")
            << 3 << QString(51, QLatin1Char('4')) << ""
            << "Das Feld 'Auftragsnummer' darf höchstens 50 Zeichen enthalten.";
        QTest::newRow("zweites Feld 51 Zeichen")
            << 7 << "x" << QString(51, QLatin1Char('g')) << "Das Feld 'Grund' darf höchstens 50 Zeichen enthalten.";
        // Action 6 shows no label for its first field, yet the field is still checked and named
        // with a generic label.
        QTest::newRow("verdecktes Feld 51 Zeichen")
            << 6 << QString(51, QLatin1Char('4')) << "" << "Das Feld 'Zusatz 1' darf höchstens 50 Zeichen enthalten.";
        // The limit is counted in characters: 51 'Ä' are over it, just like 51 digits.
        QTest::newRow("Umlaute zählen als Zeichen")
            << 3 << QString(51, QChar(0x00C4)) << "" << "Das Feld 'Auftragsnummer' darf höchstens 50 Zeichen enthalten.";
    }
    void verweigert()
    {
        QFETCH(int, knopf);
        QFETCH(QString, zusatz1);
        QFETCH(QString, zusatz2);
        QFETCH(QString, meldung);
        // Action 7 becomes a Typ 2 action with two labelled fields, the second of them required.
        QVERIFY(db().Execute("update Taetigkeiten set Bezeichnung='Werkstattfahrt', Typ=2, Zusatz1='Ziel', "
                             "Zusatz2='Grund', Zusatz2Pflichtfeld=1 where Nr=7"));
        clsDurchgang t;
        neu(t);
        clock.now = At(8, 0);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        // Login, choice and field values happen before the single save.
        QVERIFY(t.TaetigkeitWaehlen(knopf));
        t.Zusatz1 = zusatz1;
        t.Zusatz2 = zusatz2;
        QVERIFY(!t.doSave());
        // Exactly one warning, with the row's text.
        QCOMPARE(warnungen, QStringList{meldung});
        QVERIFY(t.MitarbeiterAngemeldet);
        // Nothing is written, not even the shift that work would otherwise begin.
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten"), 0);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), 0);
        // Clears action 7 again for later tests.
        QVERIFY(db().Execute("update Taetigkeiten set Bezeichnung='', Typ=0, Zusatz1=Null, Zusatz2=Null, "
                             "Zusatz2Pflichtfeld=0 where Nr=7"));
    }

    void zusatzVolleLaenge()
    {
        // 50 characters fit the column and are stored as typed.
        clsDurchgang t;
        neu(t);
        // 25 'Ö' and 25 digits make exactly the 50 characters that fit.
        const QString nummer = QString(25, QChar(0x00D6)) + QString(25, QLatin1Char('7'));
        QVERIFY(stempeln(t, QTime(8, 0), 3, nummer));
        QVERIFY(warnungen.isEmpty());
        Recordset rs;
        QVERIFY(db().GetQueryRecordset("select Zusatz1 from QD_Arbeiten", rs));
        // The stored value is identical to what was typed, non-ASCII characters included.
        QCOMPARE(rs.value(0).toString(), nummer);
    }

    void fehlgeschlageneBuchung()
    {
        // The work booking fails on the database: nothing of the save stays, no account
        // move, no log row, the employee stays logged in.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), QDateTime()));
        // The trigger aborts every insert into QD_Arbeiten.
        QVERIFY(db().Execute("create trigger nein before insert on QD_Arbeiten begin select raise(abort, 'gesperrt'); end"));
        clsDurchgang t;
        neu(t);
        clock.now = At(8, 0);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QVERIFY(t.TaetigkeitWaehlen(6));
        QVERIFY(!t.doSave());
        // The trigger is dropped before the checks, so a failing check does not leave it behind
        // for later tests.
        QVERIFY(db().Execute("drop trigger nein"));
        // The database failure produces exactly one fixture message, which is taken here so the
        // empty check in cleanup passes.
        QCOMPARE(fx->takeMessages().size(), 1);
        QVERIFY(t.MitarbeiterAngemeldet);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), 0);
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 0);
        // The shift stays open; the failed save changed nothing.
        QVERIFY(Zeile(db(), "QD_Anwesenheiten", 1).isNull("Bis"));
    }

    // --- dealer-system hooks ------------------------------------------------------------
    void hooks_data()
    {
        QTest::addColumn<QString>("befehl");        // command whose answer is set
        QTest::addColumn<QVariant>("antwort");
        // Expected commands in order, without the enabling hook.
        QTest::addColumn<QStringList>("erwartet");  // commands sent, in order
        QTest::addColumn<int>("arbeiten");          // work bookings written
        QTest::addColumn<int>("protokoll");         // log rows
        QTest::addColumn<bool>("abgemeldet");
        const QStringList alle = {"Durchgang_BeforeSave", "Durchgang_TaetigkeitBegin_AfterSave",
                                  "Durchgang_AfterSave", "Durchgang_Logout"};
        // With every hook answering true, all four run, one work booking and one log row are
        // written, and the employee is logged out.
        QTest::newRow("alles ja") << "" << QVariant() << alle << 1 << 1 << true;
        // A refusal before the save stops everything: no booking, no log row, no logout.
        QTest::newRow("vorher nein") << "Durchgang_BeforeSave" << QVariant(false)
                                     << QStringList{"Durchgang_BeforeSave"} << 0 << 0 << false;
        // An empty answer acts like false.
        QTest::newRow("vorher leer") << "Durchgang_BeforeSave" << QVariant()
                                     << QStringList{"Durchgang_BeforeSave"} << 0 << 0 << false;
        // A refusal after the work begins keeps the booking but writes no log row and does not log
        // out.
        QTest::newRow("nach Beginn nein") << "Durchgang_TaetigkeitBegin_AfterSave" << QVariant(false)
                                          << QStringList{"Durchgang_BeforeSave", "Durchgang_TaetigkeitBegin_AfterSave"}
                                          << 1 << 0 << false;
        QTest::newRow("nach Beginn leer") << "Durchgang_TaetigkeitBegin_AfterSave" << QVariant()
                                          << QStringList{"Durchgang_BeforeSave", "Durchgang_TaetigkeitBegin_AfterSave"}
                                          << 1 << 0 << false;
        // A refusal at the end keeps everything written, but no logout follows.
        QTest::newRow("danach nein") << "Durchgang_AfterSave" << QVariant(false)
                                     << QStringList{"Durchgang_BeforeSave", "Durchgang_TaetigkeitBegin_AfterSave",
                                                    "Durchgang_AfterSave"}
                                     << 1 << 1 << false;
        QTest::newRow("danach leer") << "Durchgang_AfterSave" << QVariant()
                                     << QStringList{"Durchgang_BeforeSave", "Durchgang_TaetigkeitBegin_AfterSave",
                                                    "Durchgang_AfterSave"}
                                     << 1 << 1 << false;
    }
    void hooks()
    {
        QFETCH(QString, befehl);
        QFETCH(QVariant, antwort);
        QFETCH(QStringList, erwartet);
        QFETCH(int, arbeiten);
        QFETCH(int, protokoll);
        QFETCH(bool, abgemeldet);
        // An open shift, so the save writes no attendance.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0), QDateTime()));
        RecordingDMS dms;
        if (!befehl.isEmpty())
            dms.antworten.insert(befehl, antwort);
        clsDurchgang t;
        neu(t);
        clock.now = At(8, 0);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        QVERIFY(t.TaetigkeitWaehlen(3));
        t.Zusatz1 = "4711";
        t.Zusatz2 = "";
        // The hooks are recorded only during the save.
        ObjDMS = &dms;
        t.doSave();
        ObjDMS = nullptr;
        QCOMPARE(dms.befehle(), erwartet);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), arbeiten);
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), protokoll);
        QCOMPARE(!t.MitarbeiterAngemeldet, abgemeldet);
        // The first call is the pre-save hook, which receives the action name and both extra
        // fields.
        const QVariantList &vor = dms.calls.first();
        QCOMPARE(vor.value(1).toString(), QStringLiteral("Auftragsarbeit"));
        QCOMPARE(vor.value(2).toString(), QStringLiteral("4711"));
        QCOMPARE(vor.value(3).toString(), QString());
        // Only calls that reached the after-save hook have their arguments checked; rows stopped
        // earlier skip this loop.
        for (const auto &c : dms.calls)
            if (c.value(0) == "Durchgang_AfterSave") {
                QCOMPARE(c.value(1).toInt(), 3);
                QCOMPARE(c.value(2).toInt(), 2);
                QCOMPARE(c.value(3).toInt(), 1);
            }
    }

    void storno()
    {
        // A completion for order 4711 booked under MitarbeiterID 99, not MA; cancelling still
        // finds it.
        QVERIFY(Arbeit(db(), 1, 99, At(9, 0), At(9, 0), "Auftrag komplett", 0, 0, 0, "4711"));
        RecordingDMS dms;
        clsDurchgang t;
        neu(t);
        clock.now = At(10, 0);
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        // Chooses cancel instead of a button; the order number is given below.
        t.StornoWaehlen();
        t.Zusatz1 = "4711";
        ObjDMS = &dms;
        QVERIFY(t.doSave());
        // A cancel sends no work-begin hook.
        QCOMPARE(dms.befehle(), (QStringList{"Durchgang_BeforeSave", "Durchgang_AfterSave", "Durchgang_Logout"}));
        // The pre-save hook receives the cancel as its action name.
        QCOMPARE(dms.calls[0].value(1).toString(), QStringLiteral("'Auftrag komplett' stornieren"));
        for (const auto &c : dms.calls)
            if (c.value(0) == "Durchgang_AfterSave") {
                // The after-save hook carries 9, the same value the cancelled row has as Status.
                QCOMPARE(c.value(2).toInt(), 9);
                QCOMPARE(c.value(3).toInt(), 0);
            }
        ObjDMS = nullptr;
        // A cancel writes no log row.
        QCOMPARE(Zaehle(db(), "select count(*) from FlexzeitProtokoll"), 0);
        QCOMPARE(Zeile(db(), "QD_Arbeiten", 1).value("Status").toInt(), 9);
        // Nothing left to cancel: the warning, still logged in.
        QCOMPARE(t.Login("1001"), clsDurchgang::Anmeldung::Angemeldet);
        t.StornoWaehlen();
        t.Zusatz1 = "4711";
        // No completion is left to cancel, so the save fails with one warning.
        QVERIFY(!t.doSave());
        QVERIFY(t.MitarbeiterAngemeldet);
        QCOMPARE(warnungen.size(), 1);
    }

    void schichtBeginnMitArbeit()
    {
        // Work chosen with no attendance open today: attendance first, then the booking;
        // the key sent on is the work booking's.
        QVERIFY(Anwesenheit(db(), 1, MA, At(7, 0, 0, kTag.addDays(-1)), QDateTime(), QVariant(), 0, kTag.addDays(-1)));
        clsDurchgang t;
        neu(t);
        // Stamping despite errors is turned on, which makes work allowed despite the old open
        // shift.
        ObjSettings->SetSetting("StempelungErlaubenTrotzFehler", 1, "1");
        QVERIFY(stempeln(t, QTime(7, 10), 6));
        // The number kept is that of the first work booking, not of the new attendance.
        QCOMPARE(t.LetzteLfdNr(), 1);
        // Yesterday's shift stays open next to the new one.
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Anwesenheiten where Bis is null"), 2);
        QCOMPARE(Zaehle(db(), "select count(*) from QD_Arbeiten"), 1);
    }
};

// Runs the tests with a core application and no GUI, as the services need no window.
QTEST_GUILESS_MAIN(tst_Durchgang)
#include "tst_durchgang.moc"
