// Rules of the team and employee editor: the time reserve, team saves and
// deletions, the five employee checks with their texts, the field conversions,
// the rights string both ways, password conflicts and the save itself.

#include "AdminTestSupport.h"
#include "Admindaten.h"
#include "TeamMitarbeiterService.h"

#include <QtTest>

using namespace MitarbeiterService;

namespace {

// Closing sentence of every password-conflict warning; kennwort_data puts it after two CR-LF pairs
// at the end of each expected text.
const QString Schluss = QStringLiteral("Bitte sorgen Sie dafür, das jeder Mitarbeiter ein eindeutiges Kennwort hat.");

// Input that passes every check against the Admindaten cast: "neu123" is nobody's password, team 2
// exists and the start date is valid. Tests change one field of it to reach a single rule. Hours
// are ordered Monday first, so stunden[2] "7,5" is stored as Wochentag 3.
Eingabe GueltigeEingabe()
{
    Eingabe e;
    e.nachname = QStringLiteral("Neu");
    e.vorname = QStringLiteral("Norbert");
    e.login = QStringLiteral("nneu");
    e.stunden = {"8", "8", "7,5", "8", "6", "0", "0"};
    e.von = QStringLiteral("01.03.2024");
    e.bis = QString();
    e.teamID = 2;
    e.typ = QStringLiteral("0");
    e.passwort = QStringLiteral("neu123");
    e.rechtePosition = 0;
    e.leistungsindex = QStringLiteral("100");
    return e;
}

// Row count of a table through Wert; a failed query gives an invalid value and so 0. The table
// name is appended to the SQL as it stands, so only fixed names are passed in.
int Anzahl(clsData &db, const QString &table)
{
    return Wert(db, QStringLiteral("select count(*) from ") + table).toInt();
}

} // namespace

// Each test normally gets a freshly written fixture; tests that write nothing set unveraendert so
// the next test can reuse their database.
class tst_admin_teammitarbeiter : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DomainUmgebung> dom;
    bool unveraendert = false;   // the last test wrote nothing: its database serves the next

private slots:
    // Reuse is allowed only when the last test set the flag and left no recorded error message.
    // The flag is cleared on reuse, so a data-driven test must set it again on each row.
    void init()
    {
        if (unveraendert && fx && fx->messages().isEmpty()) {
            unveraendert = false;
            return;
        }
        // dom goes before fx because the domain objects were built on fx's database and the global
        // Obj pointers point into dom.
        dom.reset();
        fx.reset();
        // A bare fixture; Schreibe then empties and refills Team, Mitarbeiter and MitarbeiterQD
        // with the cast and writes seven MitarbeiterZeiten rows per employee.
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Admindaten::Schreibe(fx->db()));
        // Today is fixed at 05.03.2024 so "leaves today", "left yesterday" and "starts next month"
        // in the cast hold for clsMitarbeiter.
        dom = std::make_unique<DomainUmgebung>(*fx, Admindaten::Heute);
    }
    // Same order as in init: domain objects before the database they were built on.
    void cleanupTestCase()
    {
        dom.reset();
        fx.reset();
    }

    // Both comma and point are read as decimal separators, and halves round to even: 12,5 gives 12
    // and 13,5 gives 14. A digit-grouping separator is not accepted, and 3000000000 lies beyond
    // int, so both are refused like letters or an empty field.
    void zeitreserve_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<int>("reserve");
        QTest::newRow("whole") << "10" << true << 10;
        QTest::newRow("comma half to even down") << "12,5" << true << 12;
        QTest::newRow("point half to even up") << "13.5" << true << 14;
        QTest::newRow("blanks") << " 7 " << true << 7;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("too large") << "3000000000" << false << 0;
        QTest::newRow("grouping") << "1.000,5" << false << 0;
    }
    // Id 0 asks for a new team. This test writes, so every row gets a fresh fixture and the new
    // team is always TeamID 6, next after the five fixture teams. A refused entry leaves id at 0,
    // adds no row and names txtZeitreserve as the field to focus.
    void zeitreserve()
    {
        QFETCH(QString, text);
        QFETCH(bool, gespeichert);
        QFETCH(int, reserve);
        const int teams = Anzahl(fx->db(), QStringLiteral("Team"));
        int id = 0;
        const TeamService::Ergebnis r = TeamService::SpeichereTeam(*dom->team, id, QStringLiteral("Neu"), text);
        QCOMPARE(r.gespeichert, gespeichert);
        if (gespeichert) {
            QVERIFY(!r.meldung.vorhanden());
            QCOMPARE(id, 6);
            QCOMPARE(Wert(fx->db(), QStringLiteral("select Reserve from Team where TeamID=6")).toInt(), reserve);
        } else {
            QCOMPARE(r.meldung.art, AdminMeldung::Information);
            QCOMPARE(r.meldung.text, QStringLiteral("Bitte geben Sie eine gültige Zeitreserve ein."));
            QCOMPARE(r.meldung.feld, QStringLiteral("txtZeitreserve"));
            QCOMPARE(id, 0);
            QCOMPARE(Anzahl(fx->db(), QStringLiteral("Team")), teams);
        }
        QVERIFY_NO_MESSAGES(*fx);
    }

    void teamSpeichern()
    {
        // An existing team is written with DelKZ 0 whatever it held; an empty name stays empty.
        QVERIFY(fx->db().Execute(QStringLiteral("update Team set DelKZ=null where TeamID=2")));
        // Id 2 is an existing team, so the save updates it and id keeps its value.
        int id = 2;
        QVERIFY(TeamService::SpeichereTeam(*dom->team, id, QString(), QStringLiteral("8")).gespeichert);
        QCOMPARE(id, 2);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select DelKZ from Team where TeamID=2")).toInt(), 0);
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Bez from Team where TeamID=2")).toString(), QString());
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Reserve from Team where TeamID=2")).toInt(), 8);
        QVERIFY_NO_MESSAGES(*fx);
    }

    void teamSpeichernFehlschlag()
    {
        // This trigger aborts every update of Team. Since the test leaves unveraendert false, the
        // next init builds a new database without it.
        QVERIFY(fx->db().Execute(QStringLiteral(
            "create trigger nein before update on Team begin select raise(abort, 'gesperrt'); end")));
        int id = 1;
        // A database failure is not a form message: meldung stays empty and only the common error
        // message is recorded, which takeMessages removes so that init does not see it.
        const TeamService::Ergebnis r = TeamService::SpeichereTeam(*dom->team, id, QStringLiteral("X"), QStringLiteral("1"));
        QVERIFY(!r.gespeichert);
        QVERIFY(!r.meldung.vorhanden());
        QCOMPARE(fx->takeMessages().size(), 1);   // the common error message
        QCOMPARE(Wert(fx->db(), QStringLiteral("select Bez from Team where TeamID=1")).toString(),
                 QStringLiteral("Mechanik"));
    }

    // Team 4 (Lang leaves today) and team 5 (Neumann starts next month) both count as having
    // current employees. Team 2 also holds Weber, who left yesterday, but it is Roth who blocks
    // the delete.
    void teamLoeschen_data()
    {
        QTest::addColumn<int>("team");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("current employees") << 1 << false;
        QTest::newRow("employment ends today") << 4 << false;
        QTest::newRow("starts next month") << 5 << false;
        QTest::newRow("only a former employee") << 2 << false;   // Roth is current
        QTest::newRow("no employees") << 3 << true;
    }
    // The check uses the employee object and the delete uses the team object. Only team 3 gets
    // past the check.
    void teamLoeschen()
    {
        QFETCH(int, team);
        QFETCH(bool, erlaubt);
        const AdminMeldung m = TeamService::PruefeLoeschen(*dom->mitarbeiter, team);
        QCOMPARE(!m.vorhanden(), erlaubt);
        if (!erlaubt) {
            QCOMPARE(m.art, AdminMeldung::Warnung);
            QCOMPARE(m.text, QStringLiteral("Das ausgewählte Team kann nicht gelöscht werden, da noch aktuelle "
                                            "Mitarbeiter in diesem Team vorhanden sind"));
            return;
        }
        QVERIFY(TeamService::LoescheTeam(*dom->team, team, QStringLiteral("Lackierung"), Admindaten::Heute).gespeichert);
        // The row stays, marked deleted, and leaves the lists.
        QCOMPARE(Wert(fx->db(), QStringLiteral("select DelKZ from Team where TeamID=?"), {team}).toInt(), 1);
        QVERIFY(!dom->team->GetTeam(team));
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Roth moves to team 1, so Weber, who left yesterday, is team 2's only employee.
    void formerEmployeeOnly()
    {
        // A team whose only employee left yesterday may be deleted.
        QVERIFY(fx->db().Execute(QStringLiteral("update Mitarbeiter set TeamID=1 where MitarbeiterID=8")));
        // Replacing the unique_ptr destroys the old employee object, so its today and the global
        // ObjMitarbeiter must be set again; otherwise the global would point at freed memory.
        dom->mitarbeiter = std::make_unique<clsMitarbeiter>(fx->db(), *fx->dbUpdates());
        dom->mitarbeiter->SetHeute([] { return Admindaten::Heute; });
        ObjMitarbeiter = dom->mitarbeiter.get();
        QVERIFY(!TeamService::PruefeLoeschen(*dom->mitarbeiter, 2).vorhanden());
    }

    // The checks run in the order last name, first name, start date, team. Text of blanks only
    // counts as empty. A start date needs a day, month and year, so "1.3" is refused, while
    // BisAusText accepts a two-digit year.
    void pruefungen_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("last name empty") << "nachname" << "" << "Bitte geben Sie einen Nachnamen ein." << "txtNachname";
        QTest::newRow("last name blanks") << "nachname" << "   " << "Bitte geben Sie einen Nachnamen ein." << "txtNachname";
        QTest::newRow("first name empty") << "vorname" << " " << "Bitte geben Sie einen Vornamen ein." << "txtVorname";
        const QString datum = QStringLiteral("Bitte geben Sie im Feld 'im Unternehmen seit' ein gültiges Datum ein.");
        QTest::newRow("start empty") << "von" << "" << datum << "txtVon";
        QTest::newRow("start no such day") << "von" << "31.02.2024" << datum << "txtVon";
        QTest::newRow("start without year") << "von" << "1.3" << datum << "txtVon";
        QTest::newRow("start letters") << "von" << "gestern" << datum << "txtVon";
        QTest::newRow("no team") << "team" << "" << "Bitte wählen Sie ein Team für den Mitarbeiter." << "cbTeam";
    }
    void pruefungen()
    {
        // A failed check writes nothing, so the database can serve the next test.
        unveraendert = true;
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        QFETCH(QString, text);
        QFETCH(QString, fokus);
        Eingabe e = GueltigeEingabe();
        // Every later field is wrong too: the first failing check wins.
        if (feld == QLatin1String("nachname")) {
            e.nachname = wert;
            e.vorname.clear();
            e.von.clear();
        } else if (feld == QLatin1String("vorname")) {
            e.vorname = wert;
            e.von.clear();
        } else if (feld == QLatin1String("von")) {
            e.von = wert;
            e.teamID = -1;
        } else {
            // The remaining row, "team", uses -1 for "no team chosen".
            e.teamID = -1;
        }
        // "admin" is Berger's password, so a password conflict would also be found. The expected
        // text proves the field checks come first.
        e.passwort = QStringLiteral("admin");
        const int vorher = Anzahl(fx->db(), QStringLiteral("Mitarbeiter"));
        int id = 0;
        const Ergebnis r = Speichere(*dom->mitarbeiter, id, e);
        QVERIFY(!r.gespeichert);
        QCOMPARE(r.meldung.art, AdminMeldung::Information);
        QCOMPARE(r.meldung.text, text);
        QCOMPARE(r.meldung.feld, fokus);
        QCOMPARE(id, 0);
        QCOMPARE(Anzahl(fx->db(), QStringLiteral("Mitarbeiter")), vorher);
        // Seven hour rows per employee, as Schreibe writes them; an equal count shows no hours
        // were written for a refused entry.
        QCOMPARE(Anzahl(fx->db(), QStringLiteral("MitarbeiterZeiten")), vorher * 7);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // With one conflict the header ends in a blank line; with several it ends in a single CR-LF
    // and the lines are joined by CR-LF. A line reads "Nachname, Vorname Team: name - Im
    // Unternehmen seit date". It has no comma when there is no first name (Ohnevor). When the end
    // date is not open, it reads "beschäftigt vom ... bis zum ...".
    void kennwort_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("meldung");   // empty: no conflict
        const QString eins = QStringLiteral("Das von Ihnen eingegebene Kennwort ist bereits vorhanden. Folgender "
                                            "Mitarbeiter benutzt dieses Kennwort.\r\n\r\n");
        const QString mehrere = QStringLiteral("Das von Ihnen eingegebene Kennwort ist bereits vorhanden. Folgende "
                                               "Mitarbeiter benutzen dieses Kennwort.\r\n");
        const QString ende = QStringLiteral("\r\n\r\n") + Schluss;
        const QString berger = QStringLiteral("Berger, Thomas Team: Mechanik - Im Unternehmen seit 01.01.2010");
        // Passwords are compared without regard to case, so "ADMIN" also finds Berger.
        QTest::newRow("one line") << 0 << "admin" << eins + berger + ende;
        QTest::newRow("other letter case") << 0 << "ADMIN" << eins + berger + ende;
        QTest::newRow("several lines") << 0 << "Doppel"
                                       << mehrere
                + QStringLiteral("Ohnevor Team: Mechanik - Im Unternehmen seit 01.01.2020\r\n"
                                 "Zeller, Zora Team: Mechanik - Im Unternehmen seit 01.02.2020")
                + ende;
        QTest::newRow("future starter") << 0 << "zukunft"
                                        << eins + QStringLiteral("Neumann, Nina Team: Elektrik - Im Unternehmen seit 01.04.2024") + ende;
        QTest::newRow("leaves today") << 0 << "heute"
                                      << eins
                + QStringLiteral("Lang, Hans Team: Aufbereitung - Im Unternehmen beschäftigt vom 01.01.2015 bis zum "
                                 "05.03.2024")
                + ende;
        // Weber's employment ended yesterday, so his password is free again. An empty password
        // finds no conflict even though Roth has none stored.
        QTest::newRow("left yesterday") << 0 << "alt" << QString();
        QTest::newRow("empty password") << 0 << "" << QString();
        // The employee being edited is left out: id 1 keeping "admin" is no conflict, and id 6
        // with "doppel" reports only Zeller.
        QTest::newRow("own password") << 1 << "admin" << QString();
        QTest::newRow("own password, other case") << 1 << "Admin" << QString();
        QTest::newRow("one of two is the own") << 6 << "doppel"
                                               << eins + QStringLiteral("Zeller, Zora Team: Mechanik - Im Unternehmen seit 01.02.2020") + ende;
    }
    void kennwort()
    {
        unveraendert = true;
        QFETCH(int, id);
        QFETCH(QString, passwort);
        QFETCH(QString, meldung);
        Eingabe e = GueltigeEingabe();
        e.passwort = passwort;
        // Only the checks run here (Pruefe), not the save, so the database stays unchanged.
        const AdminMeldung m = Pruefe(*dom->mitarbeiter, id, e);
        if (meldung.isEmpty()) {
            QVERIFY2(!m.vorhanden(), qPrintable(m.text));
        } else {
            QCOMPARE(m.art, AdminMeldung::Warnung);
            QCOMPARE(m.text, meldung);
            QCOMPARE(m.feld, QStringLiteral("txtPasswort"));
            QVERIFY(!m.text.contains(passwort, Qt::CaseInsensitive));   // never shows the password
        }
    }

    // An end date gets 23:59:59 of its day; an empty, unreadable or impossible date becomes the
    // open end 2200-01-01 00:00:00. Hours become a Currency raw value with four decimals: 7,5
    // gives 75000; anything unreadable or too large gives 0. The index rounds halves to even (12,5
    // gives 12, 12,6 gives 13) and falls back to 100. When shown, start 1753-01-01 and end
    // 2200-01-01 appear empty, and whole hours have no decimals.
    void umwandlungen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("end date") << "bis" << "31.12.2024" << "2024-12-31 23:59:59";
        QTest::newRow("end date short year") << "bis" << "1.7.25" << "2025-07-01 23:59:59";
        QTest::newRow("end empty") << "bis" << "" << "2200-01-01 00:00:00";
        QTest::newRow("end no date") << "bis" << "morgen" << "2200-01-01 00:00:00";
        QTest::newRow("end no such day") << "bis" << "30.02.2024" << "2200-01-01 00:00:00";
        QTest::newRow("start") << "von" << "01.03.2024" << "2024-03-01 00:00:00";
        QTest::newRow("hours") << "stunden" << "7,5" << "75000";
        QTest::newRow("hours point") << "stunden" << "7.25" << "72500";
        QTest::newRow("hours letters") << "stunden" << "acht" << "0";
        QTest::newRow("hours empty") << "stunden" << "" << "0";
        QTest::newRow("hours too large") << "stunden" << "99999999999999999" << "0";
        QTest::newRow("index") << "index" << "95" << "95";
        QTest::newRow("index rounded") << "index" << "12,6" << "13";
        QTest::newRow("index half even") << "index" << "12,5" << "12";
        QTest::newRow("index letters") << "index" << "hundert" << "100";
        QTest::newRow("index empty") << "index" << "" << "100";
        QTest::newRow("index too large") << "index" << "2147483648" << "100";
        QTest::newRow("start shown") << "vonText" << "2010-01-01" << "01.01.2010";
        QTest::newRow("start unset shown empty") << "vonText" << "1753-01-01" << "";
        QTest::newRow("end shown") << "bisText" << "2024-12-31" << "31.12.2024";
        QTest::newRow("open end shown empty") << "bisText" << "2200-01-01" << "";
        QTest::newRow("hours shown") << "stundenText" << "75000" << "7,5";
        QTest::newRow("whole hours shown") << "stundenText" << "80000" << "8";
        QTest::newRow("negative hours shown") << "stundenText" << "-12500" << "-1,25";
    }
    // The display cases build the stored times themselves: start at midnight, end at 23:59:59.
    void umwandlungen()
    {
        unveraendert = true;
        QFETCH(QString, art);
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        const QString f = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        if (art == QLatin1String("bis"))
            QCOMPARE(BisAusText(text).toString(f), ergebnis);
        else if (art == QLatin1String("von"))
            QCOMPARE(VonAusText(text).toString(f), ergebnis);
        else if (art == QLatin1String("stunden"))
            QCOMPARE(QString::number(StundenAusText(text).raw()), ergebnis);
        else if (art == QLatin1String("index"))
            QCOMPARE(QString::number(LeistungsindexAusText(text)), ergebnis);
        else if (art == QLatin1String("vonText"))
            QCOMPARE(VonText(QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0))), ergebnis);
        else if (art == QLatin1String("bisText"))
            QCOMPARE(BisText(QDateTime(QDate::fromString(text, Qt::ISODate), QTime(23, 59, 59))), ergebnis);
        else
            QCOMPARE(StundenText(Currency::fromRaw(text.toLongLong())), ergebnis);
    }

    // Position is the index into RechteListe. Stored strings map to positions 0 to 3 and back to
    // one canonical string each. When the fourth character is "1", the result is 2 even if the
    // third character is also "1". So "1111" comes back as "1101", and "000" or "" come back as
    // the normal user "1".
    void rechte_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("normal user") << "1" << 0 << "1";
        QTest::newRow("evaluations") << "11" << 1 << "11";
        QTest::newRow("foreman") << "1101" << 2 << "1101";
        QTest::newRow("admin") << "111" << 3 << "111";
        QTest::newRow("all four") << "1111" << 2 << "1101";
        QTest::newRow("admin with foreman off") << "1110" << 3 << "111";
        QTest::newRow("none") << "000" << 0 << "1";
        QTest::newRow("empty") << "" << 0 << "1";
        QTest::newRow("evaluations only") << "01" << 1 << "11";
    }
    // Both directions are pure functions, so the database stays unchanged.
    void rechte()
    {
        unveraendert = true;
        QFETCH(QString, gespeichert);
        QFETCH(int, position);
        QFETCH(QString, zurueck);
        QCOMPARE(RechtePosition(gespeichert), position);
        QCOMPARE(RechteString(position), zurueck);
    }

    void rechteListe()
    {
        // -1, no list entry chosen, gives an empty rights string.
        QCOMPARE(RechteString(-1), QString());
        QCOMPARE(RechteListe, (QStringList{"normaler User", "Recht für Auswertungen", "Werkstattmeister", "Admin"}));
    }

    // The new employee gets id 9, after the eight of the cast. Position 2 is stored as "1101", the
    // index "12,6" as 13, and the unreadable Saturday entry "x" (stunden[5], Wochentag 6) as 0.
    // Wednesday "7,5" is stored as 7.5.
    void neuerMitarbeiter()
    {
        Eingabe e = GueltigeEingabe();
        e.bis = QStringLiteral("31.12.2024");
        e.rechtePosition = 2;
        e.leistungsindex = QStringLiteral("12,6");
        e.typ = QStringLiteral("2");
        e.stunden[5] = QStringLiteral("x");
        int id = 0;
        const Ergebnis r = Speichere(*dom->mitarbeiter, id, e);
        QVERIFY(r.gespeichert);
        QCOMPARE(id, 9);
        clsData &db = fx->db();
        Recordset rs;
        // The same recordset is used for both queries; the second query replaces its rows.
        QVERIFY(db.GetQueryRecordset(QStringLiteral("select * from Mitarbeiter where MitarbeiterID=9"), rs));
        QCOMPARE(rs.value(QStringLiteral("Nachname")).toString(), QStringLiteral("Neu"));
        QCOMPARE(rs.value(QStringLiteral("TeamID")).toInt(), 2);
        QCOMPARE(rs.value(QStringLiteral("Typ")).toInt(), 2);
        QCOMPARE(rs.value(QStringLiteral("Bis")).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(rs.value(QStringLiteral("Von")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        QVERIFY(db.GetQueryRecordset(QStringLiteral("select * from MitarbeiterQD where MitarbeiterID=9"), rs));
        QCOMPARE(rs.value(QStringLiteral("Kennwort")).toString(), QStringLiteral("neu123"));
        QCOMPARE(rs.value(QStringLiteral("Rechte")).toString(), QStringLiteral("1101"));
        QCOMPARE(rs.value(QStringLiteral("Leistungsindex")).toInt(), 13);
        QCOMPARE(Wert(db, QStringLiteral("select Stunden from MitarbeiterZeiten where MitarbeiterID=9 and Wochentag=3"))
                     .toDouble(),
                 7.5);
        QCOMPARE(Wert(db, QStringLiteral("select Stunden from MitarbeiterZeiten where MitarbeiterID=9 and Wochentag=6"))
                     .toDouble(),
                 0.0);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Only the insert of the hours is blocked, yet the count staying at 8 shows that no
    // Mitarbeiter row is left behind. id also stays 0, and the failure shows up only as the common
    // error message.
    void speichernFehlschlag()
    {
        QVERIFY(fx->db().Execute(QStringLiteral(
            "create trigger nein before insert on MitarbeiterZeiten begin select raise(abort, 'gesperrt'); end")));
        int id = 0;
        const Ergebnis r = Speichere(*dom->mitarbeiter, id, GueltigeEingabe());
        QVERIFY(!r.gespeichert);
        QVERIFY(!r.meldung.vorhanden());
        QCOMPARE(id, 0);
        QCOMPARE(fx->takeMessages().size(), 1);
        QCOMPARE(Anzahl(fx->db(), QStringLiteral("Mitarbeiter")), 8);
    }
};

// Runs with a core application object and no widgets, so message boxes are recorded rather than
// shown.
QTEST_GUILESS_MAIN(tst_admin_teammitarbeiter)
#include "tst_admin_teammitarbeiter.moc"
