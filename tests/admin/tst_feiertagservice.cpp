// Holiday editor rules: each input form with its message, leap days against the
// given year, built-in holidays changing only FT_Enable, the display of a stored
// holiday, deletion, and the holiday calendar seeing a saved holiday.

#include "AdminTestSupport.h"
#include "FeiertagService.h"

#include <QtTest>

using namespace FeiertagService;

class tst_feiertagservice : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DomainUmgebung> dom;

    // Reads one scalar from the fixture database, with optional bound parameters; every check on
    // the Feiertage table below goes through it.
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return Wert(fx->db(), sql, p); }

private slots:
    // Each test starts on a fresh bare fixture, so ids and row counts do not carry over from one
    // test to the next.
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        // QVERIFY2 stops init with the fixture's own error text when the database could not be set
        // up.
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        // The domain environment is built on the fixture; cleanup releases it before the fixture
        // it was made from.
        dom = std::make_unique<DomainUmgebung>(*fx);
    }
    void cleanup()
    {
        dom.reset();
        fx.reset();
    }

    // An empty meldung means the save must succeed and store the given FT_Def and FT_Type; any
    // other meldung means a refusal that writes nothing. In these rows plusMinus 0 stores "+" and
    // 1 stores "-", and -1 picks neither. A fixed date is stored zero-padded as "DD.MM" with no
    // year, and FT_Type is 3 in every fixed row and 2 in every offset row.
    void eingaben_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fest");
        QTest::addColumn<int>("plusMinus");
        QTest::addColumn<QString>("tage");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<int>("typ");
        // Worked cases: "1.5" becomes "01.05"; the year in "24.12.2030" is dropped; "29.02" is
        // accepted for 2024 and refused for 2023; "007" becomes "O+7"; "1000" and "-5" fail the
        // day check; a name of blanks is refused, while " Fest " is stored with its blanks.
        QTest::newRow("day and month") << "Betriebsfest" << true << 0 << "" << "1.5" << 2024 << "" << "01.05" << 3;
        QTest::newRow("whole date") << "Heiligabend" << true << 0 << "" << "24.12.2030" << 2024 << "" << "24.12" << 3;
        QTest::newRow("no such day") << "April" << true << 0 << "" << "31.04" << 2024 << MeldungDatum << "" << 0;
        QTest::newRow("leap day in a leap year") << "Schalttag" << true << 0 << "" << "29.02" << 2024 << "" << "29.02" << 3;
        QTest::newRow("leap day in another year") << "Schalttag" << true << 0 << "" << "29.02" << 2023 << MeldungDatum << "" << 0;
        QTest::newRow("date letters") << "X" << true << 0 << "" << "Mai" << 2024 << MeldungDatum << "" << 0;
        QTest::newRow("minus two") << "Gründonnerstag" << false << 1 << "3" << "" << 2024 << "" << "O-3" << 2;
        QTest::newRow("plus leading zeros") << "Tag danach" << false << 0 << "007" << "" << 2024 << "" << "O+7" << 2;
        QTest::newRow("days empty") << "Leer" << false << 0 << "" << "" << 2024 << MeldungTage << "" << 0;
        QTest::newRow("days too many") << "Weit" << false << 0 << "1000" << "" << 2024 << MeldungTage << "" << 0;
        QTest::newRow("days negative") << "Rück" << false << 0 << "-5" << "" << 2024 << MeldungTage << "" << 0;
        QTest::newRow("no plus or minus") << "Ohne" << false << -1 << "3" << "" << 2024 << MeldungPlusMinus << "" << 0;
        QTest::newRow("name of blanks") << "   " << true << 0 << "" << "1.5" << 2024 << MeldungName << "" << 0;
        QTest::newRow("name keeps blanks") << " Fest " << true << 0 << "" << "3.3" << 2024 << "" << "03.03" << 3;
    }
    void eingaben()
    {
        QFETCH(QString, name);
        QFETCH(bool, fest);
        QFETCH(int, plusMinus);
        QFETCH(QString, tage);
        QFETCH(QString, datum);
        QFETCH(int, jahr);
        QFETCH(QString, meldung);
        QFETCH(QString, definition);
        QFETCH(int, typ);
        // The input starts from Neu() and only the editor fields are overwritten, so every other
        // field keeps its new-holiday default.
        Felder f = Neu();
        f.name = name;
        f.fest = fest;
        f.plusMinus = plusMinus;
        f.tage = tage;
        f.datum = datum;
        // The row count is taken first, so a refused save can be shown to have added no row.
        const int vorher = wert(QStringLiteral("select count(*) from Feiertage")).toInt();
        const Ergebnis r = Speichere(*dom->feiertage, f, jahr);
        // A refusal must come back as an Information message with exactly the expected text.
        if (!meldung.isEmpty()) {
            QVERIFY(!r.gespeichert);
            QCOMPARE(r.meldung.art, AdminMeldung::Information);
            QCOMPARE(r.meldung.text, meldung);
            QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage")).toInt(), vorher);
            return;
        }
        QVERIFY(r.gespeichert);
        // A successful save writes the new row's id back into f; 19 is the id the bare fixture
        // hands out for the first new holiday.
        QCOMPARE(f.id, 19);
        QCOMPARE(wert(QStringLiteral("select FT_Def from Feiertage where FT_ID=19")).toString(), definition);
        QCOMPARE(wert(QStringLiteral("select FT_Type from Feiertage where FT_ID=19")).toInt(), typ);
        // FT_Bez is compared untrimmed, which is how the " Fest " row proves that the blanks are
        // kept.
        QCOMPARE(wert(QStringLiteral("select FT_Bez from Feiertage where FT_ID=19")).toString(), name);
        // The save must not have logged any database message.
        QVERIFY_NO_MESSAGES(*fx);
    }

    void eingebauterNurGueltig()
    {
        Felder f;
        // Holiday 11 is a built-in one; Lade fills f and returns true only for an existing id (see
        // the 999 case further down).
        QVERIFY(Lade(*dom->feiertage, 11, 2024, f));   // "1. Mai", "1.5"
        QVERIFY(!f.bearbeitbar());
        QVERIFY(f.fest);
        QCOMPARE(f.datum, QStringLiteral("01.05"));
        // Name, date and enable flag are all changed, but only the enable flag may reach the row.
        f.name = QStringLiteral("Anders");
        f.datum = QStringLiteral("2.5");
        f.aktiv = false;
        // The save reports success even though it ignores the name and the date; the checks that
        // follow show that FT_Bez, FT_Def ("1.5", not padded) and FT_Type 1 are unchanged.
        QVERIFY(Speichere(*dom->feiertage, f, 2024).gespeichert);
        Recordset rs;
        QVERIFY(fx->db().GetQueryRecordset(QStringLiteral("select * from Feiertage where FT_ID=11"), rs));
        QCOMPARE(rs.value(QStringLiteral("FT_Enable")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("FT_Bez")).toString(), QStringLiteral("1. Mai"));
        QCOMPARE(rs.value(QStringLiteral("FT_Def")).toString(), QStringLiteral("1.5"));
        QCOMPARE(rs.value(QStringLiteral("FT_Type")).toInt(), 1);
        // Deleting a built-in holiday is refused, and its row stays.
        QVERIFY(!Loesche(*dom->feiertage, f));
        QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage where FT_ID=11")).toInt(), 1);
    }

    void osterAnzeige()
    {
        Felder f;
        // An offset definition is split for display: "O-2" loads as plusMinus 1 with days "2", and
        // "O+49" loads as plusMinus 0 with days "49".
        QVERIFY(Lade(*dom->feiertage, 2, 2024, f));   // Karfreitag "O-2"
        QVERIFY(!f.fest);
        QCOMPARE(f.plusMinus, 1);
        QCOMPARE(f.tage, QStringLiteral("2"));
        QVERIFY(Lade(*dom->feiertage, 4, 2024, f));   // Pfingstsonntag "O+49"
        QCOMPARE(f.plusMinus, 0);
        QCOMPARE(f.tage, QStringLiteral("49"));
        QVERIFY(!Lade(*dom->feiertage, 999, 2024, f));
    }

    void schalttagAnzeige()
    {
        // FestText pads to "DD.MM" and shows 29.02 even for a year without it, while Speichere
        // refuses that day for such a year.
        QCOMPARE(FestText(QStringLiteral("29.02"), 2024), QStringLiteral("29.02"));
        QCOMPARE(FestText(QStringLiteral("29.02"), 2023), QStringLiteral("29.02"));   // as stored
        QCOMPARE(FestText(QStringLiteral("6.1"), 2023), QStringLiteral("06.01"));
    }

    void artWechselnUndLoeschen()
    {
        Felder f = Neu();
        f.name = QStringLiteral("Kirmes");
        f.datum = QStringLiteral("12.9");
        // A new fixed holiday is saved, which sets f.id; reloading then gives a user-defined
        // holiday that can be edited.
        QVERIFY(Speichere(*dom->feiertage, f, 2024).gespeichert);
        QVERIFY(Lade(*dom->feiertage, f.id, 2024, f));
        QVERIFY(f.bearbeitbar());
        // Turning the fixed holiday into an offset one changes its type to 2 and its definition to
        // "O+56".
        f.fest = false;
        f.plusMinus = 0;
        f.tage = QStringLiteral("56");
        QVERIFY(Speichere(*dom->feiertage, f, 2024).gespeichert);
        QCOMPARE(wert(QStringLiteral("select FT_Type from Feiertage where FT_ID=?"), {f.id}).toInt(), 2);
        QCOMPARE(wert(QStringLiteral("select FT_Def from Feiertage where FT_ID=?"), {f.id}).toString(), QStringLiteral("O+56"));
        // It is reloaded before the delete, so that Loesche gets the stored state; the delete
        // removes the row entirely.
        QVERIFY(Lade(*dom->feiertage, f.id, 2024, f));
        QVERIFY(Loesche(*dom->feiertage, f));
        QCOMPARE(wert(QStringLiteral("select count(*) from Feiertage where FT_ID=?"), {f.id}).toInt(), 0);
        // A new holiday never saved: nothing to delete.
        QVERIFY(!Loesche(*dom->feiertage, Neu()));
    }

    void kalenderSiehtFeiertag()
    {
        // ObjFeiertage is pointed at this test's calendar, so IsFeiertag reads the same data that
        // Speichere writes. IsFeiertag returns the holiday's name, or an empty string when the day
        // is not a holiday.
        ObjFeiertage = dom->feiertage.get();
        QVERIFY(ObjFeiertage->IsFeiertag(QDate(2024, 9, 12)).isEmpty());
        Felder f = Neu();
        f.name = QStringLiteral("Kirmes");
        f.datum = QStringLiteral("12.09");
        QVERIFY(Speichere(*dom->feiertage, f, 2024).gespeichert);
        // The saved holiday counts at once, without a reload of the calendar.
        QCOMPARE(ObjFeiertage->IsFeiertag(QDate(2024, 9, 12)), QStringLiteral("Kirmes"));
        // Switched off it no longer counts.
        QVERIFY(Lade(*dom->feiertage, f.id, 2024, f));
        // With aktiv false the stored holiday no longer counts as a holiday for that day.
        f.aktiv = false;
        QVERIFY(Speichere(*dom->feiertage, f, 2024).gespeichert);
        QVERIFY(ObjFeiertage->IsFeiertag(QDate(2024, 9, 12)).isEmpty());
        // After two saves LastUpdates holds a single row for B_ID 6.
        QCOMPARE(wert(QStringLiteral("select count(*) from LastUpdates where B_ID=6")).toInt(), 1);
    }
};

// No GUI application is needed, since only the service and the calendar are tested.
QTEST_GUILESS_MAIN(tst_feiertagservice)
#include "tst_feiertagservice.moc"
