// Action slots and their button order, without windows: the slots as read, the
// save rules, the warnings, the position rule, the group prohibitions, and the
// button order with its moves, normalisation and one-transaction write.

#include "AdminTestSupport.h"
#include "TaetigkeitenService.h"

#include <QtTest>

using namespace Taetigkeiten;

namespace {

// Fills the first entries of a slot-sized array from a short list and leaves the rest 0 through
// value-initialisation, so Gezeigt({1, 2, 3}) gives 1, 2, 3 followed by six zeros. Every call here
// passes at most AnzahlSlots values.
std::array<int, AnzahlSlots> Gezeigt(std::initializer_list<int> l)
{
    std::array<int, AnzahlSlots> a{};
    int i = 0;
    for (int v : l)
        a[i++] = v;
    return a;
}

// The shown position of each slot equals its own number, 1 to 9. Tests pass this when the button
// order has not been touched.
const std::array<int, AnzahlSlots> Neu = Gezeigt({1, 2, 3, 4, 5, 6, 7, 8, 9});

} // namespace

// Each test function gets a fresh bare fixture database in init, and cleanup drops it, so no
// writes from one test reach the next.
class tst_taetigkeiten : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;

    clsData &db() { return fx->db(); }
    // A shortcut to Wert on the fixture's database; the values in p fill the ? placeholders of the
    // query in order.
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return Wert(db(), sql, p); }

private slots:
    void init()
    {
        // A fixture that cannot be built fails the test with the fixture's own error text, not
        // with a later null access.
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
    }
    void cleanup() { fx.reset(); }

    // LeseSlots fills all nine slots. Slots 7 to 9 come back with an empty name but still marked
    // as present, and slot 9 keeps display number 9.
    void slotsNeu()
    {
        std::array<Slot, AnzahlSlots> s;
        QVERIFY(LeseSlots(db(), s));
        QStringList namen;
        for (const Slot &x : s)
            namen << x.bezeichnung;
        QCOMPARE(namen, (QStringList{"Kommt", "Geht", "Auftragsarbeit", "Auftrag komplett", "Pause", "Leerlauf", "", "", ""}));
        QVERIFY(s[2].produktiv);
        QCOMPARE(s[2].zusatz1, QStringLiteral("Auftragsnummer"));
        QCOMPARE(s[8].displayNumber.toInt(), 9);
        QVERIFY(s[8].vorhanden);
    }

    // An invalid expected QVariant means the column must be null. typ is 2 for a named slot and 0
    // for an emptied one. In the third row a name made only of blanks empties the slot: both
    // captions and the flags are cleared, even though the boxes were ticked.
    void speichern_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<bool>("produktiv");
        QTest::addColumn<bool>("pflicht");
        QTest::addColumn<QVariant>("erwName");
        QTest::addColumn<QVariant>("erwZ1");
        QTest::addColumn<QVariant>("erwZ2");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("erwProduktiv");
        QTest::addColumn<int>("erwPflicht");
        QTest::newRow("named, nothing ticked") << 7 << "Werkstattfahrt" << "" << "" << false << false
                                               << QVariant("Werkstattfahrt") << QVariant() << QVariant() << 2 << 0 << 0;
        // Leading and trailing blanks are cut from the captions, but the name is stored exactly as
        // typed.
        QTest::newRow("captions trimmed, name not") << 8 << "  Probefahrt " << "  Kennzeichen " << " km " << true << true
                                                    << QVariant("  Probefahrt ") << QVariant("Kennzeichen")
                                                    << QVariant("km") << 2 << 1 << 1;
        QTest::newRow("emptied slot") << 6 << "   " << "x" << "y" << true << true << QVariant() << QVariant()
                                      << QVariant() << 0 << 0 << 0;
    }
    void speichern()
    {
        QFETCH(int, nr);
        QFETCH(QString, name);
        QFETCH(QString, z1);
        QFETCH(QString, z2);
        QFETCH(bool, produktiv);
        QFETCH(bool, pflicht);
        QFETCH(QVariant, erwName);
        QFETCH(QVariant, erwZ1);
        QFETCH(QVariant, erwZ2);
        QFETCH(int, typ);
        QFETCH(int, erwProduktiv);
        QFETCH(int, erwPflicht);
        // A prohibition for group 3 on the slot is inserted before the save, to show that
        // Speichere leaves group prohibitions alone.
        QVERIFY(db().Execute(QStringLiteral("insert into QD_GruppenAktionenVerbieten (Gruppe, Nr, Verboten) values (3, ?, 1)"),
                             {nr}));
        SlotEingabe e;
        e.bezeichnung = name;
        e.zusatz1 = z1;   // the captions count whether or not their boxes are ticked
        e.zusatz2 = z2;
        e.produktiv = produktiv;
        e.zusatz2Pflichtfeld = pflicht;
        // Neu is passed as the shown order, so the slot's own number is its position and
        // DisplayNumber must come back unchanged.
        const SpeicherErgebnis r = Speichere(db(), nr, e, Neu);
        QVERIFY(r.gespeichert);
        QCOMPARE(r.displayNumber, nr);
        Slot s;
        Recordset rs;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select * from Taetigkeiten where Nr=?"), {nr}, rs));
        // When the expectation is invalid the column must be null or absent. Otherwise the values
        // are compared as text, so a number column and a string column are both checked the same
        // way.
        const auto gleich = [&](const char *spalte, const QVariant &erw) {
            const QVariant v = rs.value(QString::fromLatin1(spalte));
            if (!erw.isValid())
                return v.isNull() || !v.isValid();
            return v.toString() == erw.toString();
        };
        QVERIFY(gleich("Bezeichnung", erwName));
        QVERIFY(gleich("Zusatz1", erwZ1));
        QVERIFY(gleich("Zusatz2", erwZ2));
        QCOMPARE(rs.value(QStringLiteral("Typ")).toInt(), typ);
        QCOMPARE(rs.value(QStringLiteral("Produktiv")).toInt(), erwProduktiv);
        // The input never sets pausenzeit, so the stored flag must be 0 in every row.
        QCOMPARE(rs.value(QStringLiteral("Pausenzeit")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("Zusatz2Pflichtfeld")).toInt(), erwPflicht);
        QCOMPARE(rs.value(QStringLiteral("DisplayNumber")).toInt(), nr);   // kept
        // The prohibition stays, also for an emptied slot.
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten where Nr=?"), {nr}).toInt(), 1);
        QVERIFY_NO_MESSAGES(*fx);
    }

    // PositionFuer gives the slot its own number when no other slot shows that number, and
    // otherwise the first free position. In the second row, 9 is already shown at index 3, and the
    // shown values 1, 2, 3, 9, 5, 6, 7, 8 leave 4 free, so the result is 4.
    void fehlendeZeile_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QList<int>>("gezeigt");
        QTest::addColumn<int>("position");
        QTest::newRow("own number free") << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 0} << 9;
        QTest::newRow("own number taken") << 9 << QList<int>{1, 2, 3, 9, 5, 6, 7, 8, 0} << 4;
        QTest::newRow("non-numbers count as none") << 7 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0} << 7;
    }
    void fehlendeZeile()
    {
        QFETCH(int, nr);
        QFETCH(QList<int>, gezeigt);
        QFETCH(int, position);
        std::array<int, AnzahlSlots> g{};
        // QList::value returns 0 past the end of the list, so a short row leaves the remaining
        // positions empty.
        for (int i = 0; i < AnzahlSlots; ++i)
            g[i] = gezeigt.value(i);
        QCOMPARE(PositionFuer(nr, g), position);
        // The slot's row is deleted, so Speichere has to insert a new row and take its position
        // from PositionFuer.
        QVERIFY(db().Execute(QStringLiteral("delete from Taetigkeiten where Nr=?"), {nr}));
        SlotEingabe e;
        e.bezeichnung = QStringLiteral("Neu");
        const SpeicherErgebnis r = Speichere(db(), nr, e, g);
        QVERIFY(r.gespeichert);
        QCOMPARE(r.displayNumber, position);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=?"), {nr}).toInt(), position);
        // A newly inserted named slot gets type 2, the same as a named slot that is updated.
        QCOMPARE(wert(QStringLiteral("select Typ from Taetigkeiten where Nr=?"), {nr}).toInt(), 2);
    }

    // A stored null position is filled by the same rule. The shown list has 0 at index 7, so slot
    // 8 gets its own number back.
    void nullPositionBekommtEine()
    {
        QVERIFY(db().Execute(QStringLiteral("update Taetigkeiten set DisplayNumber=null where Nr=8")));
        SlotEingabe e;
        e.bezeichnung = QStringLiteral("Acht");
        const SpeicherErgebnis r = Speichere(db(), 8, e, Gezeigt({1, 2, 3, 4, 5, 6, 7, 0, 9}));
        QCOMPARE(r.displayNumber, 8);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=8")).toInt(), 8);
    }

    // Each row must be refused with a warning. feld names the input box the warning belongs to,
    // and is empty for the productive-plus-pause conflict. A caption of blanks counts as empty,
    // and the first caption is checked before the second, so the second row reports txtZusatz1
    // even though the second caption is empty too.
    void warnungen_data()
    {
        QTest::addColumn<bool>("produktiv");
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("z1An");
        QTest::addColumn<QString>("z1");
        QTest::addColumn<bool>("z2An");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("feld");
        QTest::newRow("productive and pause") << true << true << true << "" << true << "" << MeldungProduktivPause << "";
        QTest::newRow("first caption blanks") << false << true << true << "   " << true << "" << MeldungZusatzName << "txtZusatz1";
        QTest::newRow("second caption empty") << false << false << true << "Nr" << true << "" << MeldungZusatzName << "txtZusatz2";
    }
    void warnungen()
    {
        QFETCH(bool, produktiv);
        QFETCH(bool, pause);
        QFETCH(bool, z1An);
        QFETCH(QString, z1);
        QFETCH(bool, z2An);
        QFETCH(QString, z2);
        QFETCH(QString, text);
        QFETCH(QString, feld);
        SlotEingabe e;
        e.bezeichnung = QStringLiteral("Prüfung");
        e.produktiv = produktiv;
        e.pausenzeit = pause;
        e.zusatz1An = z1An;
        e.zusatz1 = z1;
        e.zusatz2An = z2An;
        e.zusatz2 = z2;
        const SpeicherErgebnis r = Speichere(db(), 7, e, Neu);
        QVERIFY(!r.gespeichert);
        QCOMPARE(r.meldung.art, AdminMeldung::Warnung);
        QCOMPARE(r.meldung.text, text);
        QCOMPARE(r.meldung.feld, feld);
        // A refused save writes nothing: slot 7's name stays empty.
        QCOMPARE(wert(QStringLiteral("select Bezeichnung from Taetigkeiten where Nr=7")).toString(), QString());
    }

    // Slot 3 refuses a new name, and its stored name stays "Auftragsarbeit".
    void festeSlotsNicht()
    {
        SlotEingabe e;
        e.bezeichnung = QStringLiteral("Anders");
        QVERIFY(!Speichere(db(), 3, e, Neu).gespeichert);
        QCOMPARE(wert(QStringLiteral("select Bezeichnung from Taetigkeiten where Nr=3")).toString(),
                 QStringLiteral("Auftragsarbeit"));
    }

    void verbote()
    {
        QSet<int> g;
        // Forbidding the same group twice must leave a single row, with Verboten set to 1.
        QVERIFY(VerbieteGruppe(db(), 3, 6));
        QVERIFY(VerbieteGruppe(db(), 3, 6));
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten")).toInt(), 1);
        QCOMPARE(wert(QStringLiteral("select Verboten from QD_GruppenAktionenVerbieten where Gruppe=3 and Nr=6")).toInt(), 1);
        QVERIFY(LeseVerbote(db(), 6, g));
        QCOMPARE(g, QSet<int>{3});
        // Allowing the group again removes its row entirely, instead of writing Verboten 0.
        QVERIFY(ErlaubeGruppe(db(), 3, 6));
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten")).toInt(), 0);
        QVERIFY(LeseVerbote(db(), 6, g));
        QVERIFY(g.isEmpty());
        // A row with Verboten 0 reads as allowed; forbidding turns it into the one row.
        QVERIFY(db().Execute(QStringLiteral("insert into QD_GruppenAktionenVerbieten (Gruppe, Nr, Verboten) values (2, 4, 0)")));
        QVERIFY(LeseVerbote(db(), 4, g));
        QVERIFY(g.isEmpty());
        QVERIFY(VerbieteGruppe(db(), 2, 4));
        QCOMPARE(wert(QStringLiteral("select count(*) from QD_GruppenAktionenVerbieten where Nr=4")).toInt(), 1);
        QVERIFY(LeseVerbote(db(), 4, g));
        QCOMPARE(g, QSet<int>{2});
        QVERIFY_NO_MESSAGES(*fx);
    }

    // Slots without a name are listed as "<unbenutzt>". Beschriftung gives "name (position)" and
    // reports through aktiv whether the slot is in use, so an unnamed slot reads " (7)" with aktiv
    // false.
    void reihenfolgeLaden()
    {
        Reihenfolge r;
        QVERIFY(r.Laden(db()));
        QStringList namen;
        for (const Position &p : r.Zeilen())
            namen << p.name;
        QCOMPARE(namen, (QStringList{"Kommt", "Geht", "Auftragsarbeit", "Auftrag komplett", "Pause", "Leerlauf",
                                     "<unbenutzt>", "<unbenutzt>", "<unbenutzt>"}));
        bool aktiv = false;
        QCOMPARE(r.Beschriftung(6, &aktiv), QStringLiteral("Leerlauf (6)"));
        QVERIFY(aktiv);
        QCOMPARE(r.Beschriftung(7, &aktiv), QStringLiteral(" (7)"));
        QVERIFY(!aktiv);
    }

    // Moving up from the first row or down from the last is refused. Hoch(i) swaps rows i and i-1,
    // so Hoch(5) and then Hoch(4) take the order 4, 5, 6 to 6, 4, 5 at indices 3 to 5.
    void reihenfolgeBewegen()
    {
        Reihenfolge r;
        QVERIFY(r.Laden(db()));
        const auto vorher = r.Zeilen();
        QVERIFY(!r.Hoch(0));
        QVERIFY(!r.Runter(8));
        QVERIFY(r.Hoch(5));
        QVERIFY(r.Hoch(4));
        QCOMPARE(r.Zeilen()[3].nr, 6);
        QCOMPARE(r.Zeilen()[4].nr, 4);
        QCOMPARE(r.Zeilen()[5].nr, 5);
        QCOMPARE(r.Zeilen()[3].key, QStringLiteral("T6"));   // the key moves with the slot
        // Beschriftung takes the 1-based position, so position 4 (index 3) now names Leerlauf.
        QCOMPARE(r.Beschriftung(4), QStringLiteral("Leerlauf (4)"));
        // Runter(3) and Runter(4) undo the two moves, and the loop checks that both keys and
        // numbers are back in their old places.
        QVERIFY(r.Runter(3));
        QVERIFY(r.Runter(4));
        for (int i = 0; i < AnzahlSlots; ++i) {
            QCOMPARE(r.Zeilen()[i].key, vorher[i].key);
            QCOMPARE(r.Zeilen()[i].nr, vorher[i].nr);
        }
        QVERIFY(r.Hoch(5));
        QVERIFY(r.Hoch(4));
        // Each row's DisplayNumber is written as its index plus 1. Nine distinct values adding up
        // to 45 (1 + 2 + … + 9) show that the positions are exactly 1 to 9.
        QVERIFY(r.Speichern(db()));
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=6")).toInt(), 4);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=4")).toInt(), 5);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=5")).toInt(), 6);
        QCOMPARE(wert(QStringLiteral("select count(distinct DisplayNumber) from Taetigkeiten")).toInt(), 9);
        QCOMPARE(wert(QStringLiteral("select sum(DisplayNumber) from Taetigkeiten")).toInt(), 45);
    }

    void beschaedigtePositionen()
    {
        // Null, outside 1-9 and twice the same: the first free positions, in Nr order.
        QVERIFY(db().Execute(QStringLiteral("update Taetigkeiten set DisplayNumber=null where Nr=2")));
        QVERIFY(db().Execute(QStringLiteral("update Taetigkeiten set DisplayNumber=12 where Nr=5")));
        QVERIFY(db().Execute(QStringLiteral("update Taetigkeiten set DisplayNumber=1 where Nr=7")));
        // In this setup slot 7 repeats position 1, which slot 1 already holds, and slot 5's value
        // 12 lies outside the range.
        Reihenfolge r;
        QVERIFY(r.Laden(db()));
        QList<int> nr;
        for (const Position &p : r.Zeilen())
            nr << p.nr;
        QCOMPARE(nr, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));   // 2, 5 and 7 fill the free places 2, 5, 7
        QVERIFY(r.Speichern(db()));
        Recordset rs;
        QVERIFY(db().GetQueryRecordset(QStringLiteral("select Nr, DisplayNumber from Taetigkeiten order by Nr"), rs));
        // After saving, every stored DisplayNumber equals the slot's own Nr.
        for (int i = 0; i < rs.recordCount(); ++i)
            QCOMPARE(rs.valueAt(i, 1).toInt(), rs.valueAt(i, 0).toInt());
    }

    // A deleted slot still takes its place in the order as a placeholder, but Speichern does not
    // create its row again, so 8 rows remain.
    void fehlenderSlot()
    {
        QVERIFY(db().Execute(QStringLiteral("delete from Taetigkeiten where Nr=8")));
        Reihenfolge r;
        QVERIFY(r.Laden(db()));
        QCOMPARE(r.Zeilen()[7].nr, 8);
        QVERIFY(r.Zeilen()[7].platzhalter);
        QVERIFY(r.Speichern(db()));
        QCOMPARE(wert(QStringLiteral("select count(*) from Taetigkeiten")).toInt(), 8);
    }

    void schreibfehlerAendertNichts()
    {
        Reihenfolge r;
        QVERIFY(r.Laden(db()));
        // Swaps slots 1 and 2, so saving has to change both of their rows.
        QVERIFY(r.Runter(0));
        // The trigger fails only the update of slot 9. Whatever order the rows are written in,
        // slots 1 and 2 must keep positions 1 and 2 afterwards, so the whole write must be undone.
        QVERIFY(db().Execute(QStringLiteral(
            "create trigger nein before update on Taetigkeiten when new.Nr=9 begin select raise(abort, 'gesperrt'); end")));
        QVERIFY(!r.Speichern(db()));
        QCOMPARE(fx->takeMessages().size(), 1);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=1")).toInt(), 1);
        QCOMPARE(wert(QStringLiteral("select DisplayNumber from Taetigkeiten where Nr=2")).toInt(), 2);
        QCOMPARE(db().ConnectCount(), 0);
    }
};

// No window is needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_taetigkeiten)
#include "tst_taetigkeiten.moc"
