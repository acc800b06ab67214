// Employee lists in real selection controls (combo box, tree nodes, list view),
// filled through the list-fill adaptor.

#include "FixtureDb.h"
#include "ListFill.h"
#include "MitarbeiterTestdaten.h"
#include "clsAusfallzeiten.h"
#include "clsMitarbeiter.h"
#include "modListViewEx.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Testdaten;

namespace {

// Fills Qt selection widgets with employee and order-acceptor lists from a small fixture database,
// then checks the items the widgets end up holding. initTestCase builds one data set for the whole
// class: three teams, ten employees, a day model, plans and absences. It then creates the
// absence-times object and the employee object on top of it, with the employee object's "today"
// pinned to D. Each test hands ListFill either a Source lambda from nachTeam or one of its named
// helpers taking the employee object, then reads texts, item data, keys, tags and foreground
// colours back. After every test, cleanup requires that the fixture logged no message.
const QDate D(2025, 3, 12);

// Employee ids 1 to 10 in surname order; initTestCase writes these values as the MitarbeiterID
// column, so expected id lists can be written by name.
enum { Adler = 1, Bauer, Christ, Dorn, Eck, Frida, Gans, Horn, Igel, Jung };

// Collects every item text of the box in display order, so QCOMPARE can check the whole list at
// once, including its order and any duplicates.
QStringList texte(const QComboBox &box)
{
    QStringList t;
    for (int i = 0; i < box.count(); ++i)
        t << box.itemText(i);
    return t;
}

// Same walk as texte but over the item data read as int, where the fills store the employee or
// acceptor id; Frida, for example, yields 6.
QList<int> ids(const QComboBox &box)
{
    QList<int> t;
    for (int i = 0; i < box.count(); ++i)
        t << box.itemData(i).toInt();
    return t;
}

} // namespace

class tst_mitarbeiter_listen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void comboNachTeam_data();
    void comboNachTeam();
    void comboAnhaengen();
    void baum();
    void listView();
    void andereSteuerelemente();
    void zeitraum_data();
    void zeitraum();
    void serviceberater();
    void annehmer();

private:
    // Wraps GetMitarbeiterListeByTeam in the Source callback that ListFill::Fill calls with the
    // list kind and entry list it needs. team, datum and alle are captured by value and this by
    // pointer, so the lambda works only while m_ma exists. The data rows show team 0 as all teams.
    ListFill::Source nachTeam(int team, const QDate &datum, bool alle)
    {
        return [this, team, datum, alle](ListKind k, ListEntries &e) {
            return m_ma->GetMitarbeiterListeByTeam(k, team, datum, alle, e);
        };
    }

    // cleanupTestCase resets these in reverse order of creation, because m_ma was given m_az and
    // both were built on the fixture's database.
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<clsAusfallzeiten> m_az;
    std::unique_ptr<clsMitarbeiter> m_ma;
};

void tst_mitarbeiter_listen::initTestCase()
{
    m_fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
    // The fixture must have opened before any row is written; its error text is shown when it has
    // not.
    QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
    clsData &db = m_fx->db();

    QVERIFY(Team(db, 1, QStringLiteral("Mechanik")));
    QVERIFY(Team(db, 2, QStringLiteral("Karosserie")));
    // Team 3 gets an extra argument of 1. The rows below treat it as deleted: Gans is listed when
    // team 3 is asked for by id, but never in the all-teams lists.
    QVERIFY(Team(db, 3, QStringLiteral("Alt"), 1));

    const QDateTime seit = Tag(QDate(2020, 1, 1));
    const QDateTime offen = OffenesEnde();
    // The last argument but one is the scheduling application's service-adviser flag.
    QVERIFY(Mitarbeiter(db, Adler, 1, "Adler", "Anna", seit, offen, 0, "0"));
    QVERIFY(Mitarbeiter(db, Bauer, 1, "Bauer", "Bernd", seit, offen, 0, "1"));
    QVERIFY(Mitarbeiter(db, Christ, 1, "Christ", "Carla", seit, offen, 0, "1"));
    // Dorn's employment ended at the last second of 2024, so he appears on D only when former
    // employees are included.
    QVERIFY(Mitarbeiter(db, Dorn, 1, "Dorn", "Dieter", seit, Tag(QDate(2024, 12, 31), QTime(23, 59, 59))));
    QVERIFY(Mitarbeiter(db, Eck, 2, "Eck", QVariant(), seit, offen));
    QVERIFY(Mitarbeiter(db, Frida, 2, QVariant(), "Frida", seit, offen));
    QVERIFY(Mitarbeiter(db, Gans, 3, "Gans", "Gero", seit, offen));
    // Horn's last second is 23:59:59 on the day before D: he is listed for 01.03. and for D-1, but
    // not for D unless alle is set.
    QVERIFY(Mitarbeiter(db, Horn, 2, "Horn", "Hans", seit, Tag(D.addDays(-1), QTime(23, 59, 59))));
    // Igel starts on 20.03., after D, so Igel is absent from the current lists on D, appears in
    // the "alle" lists and is drawn red in the tree.
    QVERIFY(Mitarbeiter(db, Igel, 2, "Igel", "Ida", Tag(QDate(2025, 3, 20)), offen));
    // The program's type 1 alone does not colour a row.
    QVERIFY(Mitarbeiter(db, Jung, 1, "Jung", "Jan", seit, offen, 1, "0"));

    // The list view expects this model's name and its first two times, written as "Früh  (07:00 -
    // 16:00)", in the third column.
    QVERIFY(Tagesmodell(db, 1, QStringLiteral("Früh"), Uhr(7, 0), Uhr(16, 0), Uhr(12, 0), Uhr(12, 30), 8.0));
    // Each of these four gets the plan on D; they are exactly the four rows listView expects for
    // team 1.
    for (int id : {Adler, Bauer, Christ, Jung})
        QVERIFY(Plan(db, id, D, 1));
    // Christ is absent on D for "Urlaub" and Jung for "Arzt"; listView expects each reason in
    // front of the plan text.
    QVERIFY(Ausfall(db, Christ, D, D, 0, QStringLiteral("Urlaub")));
    QVERIFY(Ausfall(db, Jung, D, D, 2, QStringLiteral("Arzt")));

    // ANID 7 is inserted before 3; annehmer expects Schalter then Telefon with ids 7 and 3, so the
    // list is not in ANID order.
    QVERIFY(db.InsertRow(QStringLiteral("Annehmer"), {{QStringLiteral("ANID"), 7}, {QStringLiteral("AnnehmerBez"), QStringLiteral("Schalter")}}));
    QVERIFY(db.InsertRow(QStringLiteral("Annehmer"), {{QStringLiteral("ANID"), 3}, {QStringLiteral("AnnehmerBez"), QStringLiteral("Telefon")}}));

    // The absence object is created first because the employee object is handed a pointer to it.
    m_az = std::make_unique<clsAusfallzeiten>(db, *m_fx->dbUpdates());
    m_ma = std::make_unique<clsMitarbeiter>(db, *m_fx->dbUpdates(), m_az.get());
    // Pins the employee object's today to D, so no result depends on the machine's date.
    m_ma->SetHeute([] { return D; });
    // Setup must leave no fixture message behind; cleanup makes the same check after each test.
    QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
}

void tst_mitarbeiter_listen::cleanupTestCase()
{
    // Reverse order of creation: the objects built on the fixture's database go first, the fixture
    // last.
    m_ma.reset();
    m_az.reset();
    m_fx.reset();
}

void tst_mitarbeiter_listen::cleanup()
{
    // takeMessages also empties the message list, so one failing test does not make every later
    // cleanup fail as well.
    QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->takeMessages().join('\n')));
}

void tst_mitarbeiter_listen::comboNachTeam_data()
{
    QTest::addColumn<int>("team");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<bool>("alle");
    // erwartet is the exact item text list in order; names with an empty part sort first.
    QTest::addColumn<QStringList>("erwartet");

    // A NULL name part reads as "" and the list goes on.
    QTest::newRow("alle Teams heute") << 0 << D << false
                                      << QStringList{", Frida", "Adler, Anna", "Bauer, Bernd", "Christ, Carla",
                                                     "Eck, ", "Jung, Jan"};
    // With alle, Dorn, Horn and Igel join the list, but Gans still does not, because team 3 is
    // deleted.
    QTest::newRow("alle Teams, auch Ehemalige")
        << 0 << D << true
        << QStringList{", Frida", "Adler, Anna", "Bauer, Bernd", "Christ, Carla", "Dorn, Dieter", "Eck, ",
                       "Horn, Hans", "Igel, Ida", "Jung, Jan"};
    // On 01.02. Horn is still employed and Igel has not started, so team 2 gives three names.
    QTest::newRow("Team 2 am Vormonat") << 2 << QDate(2025, 2, 1) << false
                                        << QStringList{", Frida", "Eck, ", "Horn, Hans"};
    // D-1 is Horn's last day; his end at 23:59:59 still covers the whole date.
    QTest::newRow("Bis am Stichtag") << 2 << D.addDays(-1) << false
                                     << QStringList{", Frida", "Eck, ", "Horn, Hans"};
    QTest::newRow("gelöschtes Team per ID") << 3 << D << false << QStringList{"Gans, Gero"};
    // Before 2020 nobody had started, so the box ends up empty while the fill still reports
    // success.
    QTest::newRow("niemand beschäftigt") << 3 << QDate(2019, 1, 1) << false << QStringList{};
}

void tst_mitarbeiter_listen::comboNachTeam()
{
    QFETCH(int, team);
    QFETCH(QDate, datum);
    QFETCH(bool, alle);
    QFETCH(QStringList, erwartet);

    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // Passing true clears the box first, so the "alt" item added above is missing from every
    // expected list.
    QVERIFY(ListFill::Fill(&box, nullptr, true, nachTeam(team, datum, alle)));
    QCOMPARE(texte(box), erwartet);
    // After the fill no item is selected, although the box had a current item before it.
    QCOMPARE(box.currentIndex(), -1);
    // Adler is only in the lists that include team 1; where he is present, his item data must be
    // his id.
    const int adler = box.findText(QStringLiteral("Adler, Anna"));
    if (adler >= 0)
        QCOMPARE(box.itemData(adler), QVariant(int(Adler)));
}

void tst_mitarbeiter_listen::comboAnhaengen()
{
    QComboBox box;
    // With clear off, the second fill appends the same two entries again instead of replacing
    // them, so duplicates are kept.
    QVERIFY(ListFill::Fill(&box, nullptr, false, nachTeam(2, D, false)));
    QVERIFY(ListFill::Fill(&box, nullptr, false, nachTeam(2, D, false)));
    QCOMPARE(texte(box), (QStringList{", Frida", "Eck, ", ", Frida", "Eck, "}));
    // The ids follow the texts: Frida 6 and Eck 5, twice each.
    QCOMPARE(ids(box), (QList<int>{Frida, Eck, Frida, Eck}));
}

void tst_mitarbeiter_listen::baum()
{
    QTreeWidget tree;
    auto *team2 = new QTreeWidgetItem(QStringList{QStringLiteral("Karosserie")});
    // Fill puts the employees under this team node as children; their keys follow the "M" plus id
    // pattern checked below.
    team2->setData(0, ListFill::KeyRole, QStringLiteral("T2"));
    // Team2 ends with exactly three children, so the fill removes this placeholder even though
    // clear is false.
    team2->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("Platzhalter")}));
    tree.addTopLevelItem(team2);

    // Horn is employed on 01.03. but left yesterday: red whatever the date says.
    ListFill::Fill(&tree, team2, false, nachTeam(2, QDate(2025, 3, 1), false));
    QCOMPARE(team2->childCount(), 3);
    QStringList texts, keys;
    for (int i = 0; i < team2->childCount(); ++i) {
        const QTreeWidgetItem *node = team2->child(i);
        texts << node->text(0);
        // Key reads the value stored under KeyRole; Tag holds the employee id, which the next
        // lines use to decide which node must be red.
        keys << ListFill::Key(node);
        QCOMPARE(node->data(0, ListFill::ImageRole).toString(), QStringLiteral("imgPerson"));
        const bool rot = node->foreground(0).color() == QColor(255, 0, 0);
        QCOMPARE(rot, ListFill::Tag(node).toInt() == Horn);
    }
    QCOMPARE(texts, (QStringList{", Frida", "Eck, ", "Horn, Hans"}));
    // Frida 6 gives "M6", Eck 5 gives "M5" and Horn 8 gives "M8".
    QCOMPARE(keys, (QStringList{"M6", "M5", "M8"}));

    // All employees of teams not deleted: the former ones (and one who starts later) red.
    ListFill::Fill(&tree, team2, false, nachTeam(0, D, true));
    QStringList rot;
    for (int i = 0; i < team2->childCount(); ++i) {
        if (team2->child(i)->foreground(0).color() == QColor(255, 0, 0))
            rot << team2->child(i)->text(0);
    }
    QCOMPARE(team2->childCount(), 9);
    QCOMPARE(rot, (QStringList{"Dorn, Dieter", "Horn, Hans", "Igel, Ida"}));
}

void tst_mitarbeiter_listen::listView()
{
    // A three-column QTreeWidget is used as the list view, with the columns name, hours and day
    // plan.
    QTreeWidget lv;
    lv.setColumnCount(3);
    lv.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Std."), QStringLiteral("Tagesplan")});
    lv.resize(500, 200);
    // This "alt" row must be gone after the fill.
    lv.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));

    // The test opens the connection around this helper call and closes it again right after.
    QVERIFY(m_fx->db().Connect());
    // The list view is cleared and sized even when the caller asks for no clear.
    QVERIFY(ListFill::GetMitarbeiterListeByTeam(*m_ma, &lv, nullptr, false, 1, D, false));
    m_fx->db().Disconnect();

    const QString plan = QStringLiteral("Früh  (07:00 - 16:00)");
    struct Zeile {
        QString name, stunden, spalte3;
        QColor farbe;
    };
    // A default QColor is invalid and marks a row with no colour; for such rows the loop expects
    // no foreground brush at all.
    const QColor standard;
    const QList<Zeile> erwartet = {
        {QStringLiteral("Adler, Anna"), QStringLiteral("8,00"), plan, standard},
        {QStringLiteral("Bauer, Bernd"), QStringLiteral("0,00"), plan, QColor(0, 150, 0)},
        // Absent service adviser: blue, not green, reason before the plan.
        {QStringLiteral("Christ, Carla"), QStringLiteral("0,00"), QStringLiteral("Urlaub / ") + plan, QColor(0, 0, 255)},
        {QStringLiteral("Jung, Jan"), QStringLiteral("6,00"), QStringLiteral("Arzt / ") + plan, QColor(0, 0, 255)},
    };
    // Only team 1's four current employees are listed; Dorn had already left before D.
    QCOMPARE(lv.topLevelItemCount(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i) {
        const QTreeWidgetItem *item = lv.topLevelItem(i);
        const Zeile &z = erwartet.at(i);
        QCOMPARE(item->text(0), z.name);
        QCOMPARE(item->text(1), z.stunden);
        QCOMPARE(item->text(2), z.spalte3);
        // Key and tag agree for each row: the key is "M" followed by the id held in the tag.
        QCOMPARE(ListFill::Key(item), QStringLiteral("M") + ListFill::Tag(item).toString());
        // Each row's colour is set on all three columns, not only on the name.
        for (int c = 0; c < 3; ++c) {
            if (z.farbe.isValid())
                QCOMPARE(item->foreground(c).color(), z.farbe);
            else
                QCOMPARE(item->foreground(c).style(), Qt::NoBrush);
        }
    }
    // Sized to content: the plan column is at least as wide as its widest text.
    QVERIFY(lv.header()->sectionSize(2) >= lv.fontMetrics().horizontalAdvance(QStringLiteral("Urlaub / ") + plan));
}

void tst_mitarbeiter_listen::andereSteuerelemente()
{
    QLineEdit edit(QStringLiteral("bleibt"));
    // A QLineEdit is not a list control: Fill returns false and leaves the text alone, even though
    // a clear was requested.
    QVERIFY(!ListFill::Fill(&edit, nullptr, true, nachTeam(0, D, true)));
    QCOMPARE(edit.text(), QStringLiteral("bleibt"));

    QListWidget list;
    list.addItem(QStringLiteral("bleibt"));
    // A QListWidget is refused in the same way, and its one item survives.
    QVERIFY(!ListFill::Fill(&list, nullptr, true, nachTeam(0, D, true)));
    QCOMPARE(list.count(), 1);
}

void tst_mitarbeiter_listen::zeitraum_data()
{
    QTest::addColumn<int>("team");
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<QStringList>("erwartet");

    // Igel starts on 20.03.: at the end of the range the test is strict for all
    // teams, inclusive for one team.
    QTest::newRow("alle, Beginn am Ende") << 0 << QDate(2025, 3, 1) << QDate(2025, 3, 20)
                                          << QStringList{", Frida", "Adler, Anna", "Bauer, Bernd", "Christ, Carla",
                                                         "Eck, ", "Horn, Hans", "Jung, Jan"};
    // For a single team, Igel, who starts on the range's last day, is included.
    QTest::newRow("Team, Beginn am Ende") << 2 << QDate(2025, 3, 1) << QDate(2025, 3, 20)
                                          << QStringList{", Frida", "Eck, ", "Horn, Hans", "Igel, Ida"};
    // On the one-day range of 20.03., Horn, who left earlier, drops out, and Igel is now listed
    // for all teams too.
    QTest::newRow("alle, ein Tag") << 0 << QDate(2025, 3, 20) << QDate(2025, 3, 20)
                                   << QStringList{", Frida", "Adler, Anna", "Bauer, Bernd", "Christ, Carla", "Eck, ",
                                                  "Igel, Ida", "Jung, Jan"};
    QTest::newRow("Team, ein Tag") << 2 << QDate(2025, 3, 20) << QDate(2025, 3, 20)
                                   << QStringList{", Frida", "Eck, ", "Igel, Ida"};
    // Dorn left on 31.12.2024.
    QTest::newRow("Ehemaliger am Anfang") << 1 << QDate(2024, 12, 1) << QDate(2025, 1, 15)
                                          << QStringList{"Adler, Anna", "Bauer, Bernd", "Christ, Carla", "Dorn, Dieter",
                                                         "Jung, Jan"};
    // This range starts the day after Dorn's last day, so Dorn drops out.
    QTest::newRow("Ehemaliger vor dem Anfang") << 1 << QDate(2025, 1, 1) << QDate(2025, 1, 15)
                                             << QStringList{"Adler, Anna", "Bauer, Bernd", "Christ, Carla", "Jung, Jan"};
}

void tst_mitarbeiter_listen::zeitraum()
{
    QFETCH(int, team);
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    QFETCH(QStringList, erwartet);

    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // This helper clears the box itself: "alt" appears in none of the expected lists.
    QVERIFY(ListFill::GetMitarbeiterByDateRange(*m_ma, &box, team, von, bis));
    QCOMPARE(texte(box), erwartet);
}

void tst_mitarbeiter_listen::serviceberater()
{
    // Only the scheduling application's flag counts, not the program's type (Jung).
    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // Only Bauer and Christ carry "1" in the flag column. Christ's absence on D does not remove
    // her, and Jung's type 1 does not add him.
    QVERIFY(ListFill::GetSBListe(*m_ma, &box, QDateTime(D, QTime(8, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
    QCOMPARE(texte(box), (QStringList{"Bauer, Bernd", "Christ, Carla"}));
    QCOMPARE(ids(box), (QList<int>{Bauer, Christ}));

    QComboBox sb;
    sb.addItem(QStringLiteral("bleibt"));
    // Unlike GetSBListe, which replaced "alt", GetServiceberater keeps "bleibt" and appends after
    // it. The zero-length range at D 00:00 still yields both advisers.
    QVERIFY(ListFill::GetServiceberater(*m_ma, &sb, QDateTime(D, QTime(0, 0)), QDateTime(D, QTime(0, 0))));
    QCOMPARE(texte(sb), (QStringList{"bleibt", "Bauer, Bernd", "Christ, Carla"}));
}

void tst_mitarbeiter_listen::annehmer()
{
    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // The box has a current item before the fill, so the final check shows that the fill resets it
    // to -1.
    box.setCurrentIndex(0);
    QVERIFY(ListFill::GetBenutzerListe(*m_ma, &box));
    QCOMPARE(texte(box), (QStringList{"Schalter", "Telefon"}));
    // The item data is the ANID from the Annehmer rows.
    QCOMPARE(ids(box), (QList<int>{7, 3}));
    QCOMPARE(box.currentIndex(), -1);
}

// QTEST_MAIN sets up a full application object, which the widget tests need.
QTEST_MAIN(tst_mitarbeiter_listen)
#include "tst_mitarbeiter_listen.moc"
