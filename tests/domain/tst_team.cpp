// Teams: the cached list (deleted teams left out, name order), look-ups, saving,
// the average time reserve, another workstation's changes and the fills of combo
// boxes and the tree of teams.

#include "DomainTestSupport.h"
#include "ListFill.h"
#include "clsTeam.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Demo teams 1 Mechanik (10 %) and 2 Karosserie (5 %), plus a deleted team, a team
// whose deleted mark is empty, a name with an apostrophe and a team without a name.
bool addTeams(clsData &db)
{
    // Rows go in one at a time, and the chain stops at the first failed insert. Team 5's name is a
    // bound parameter, so the apostrophe is not quoted into the statement. The tests expect teams
    // 3 (DelKZ 1) and 4 (DelKZ null) to be missing from lists and look-ups, and team 6 (null name)
    // to be listed with an empty text.
    return db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (3, 'Lackierung', 20, 1)"))
        && db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (4, 'Alt', 0, null)"))
        && db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (5, ?, 15, 0)"),
                      {QStringLiteral("O'Brien Team")})
        && db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (6, null, 30, 0)"));
}

// Item texts of a combo box in display order, so whole lists can be compared at once.
QStringList comboTexts(const QComboBox &box)
{
    QStringList l;
    for (int i = 0; i < box.count(); ++i)
        l << box.itemText(i);
    return l;
}

// Item data of each combo entry as int, which the team fills set to the team id.
QList<int> comboIds(const QComboBox &box)
{
    QList<int> l;
    for (int i = 0; i < box.count(); ++i)
        l << box.itemData(i).toInt();
    return l;
}

} // namespace

class tst_team : public QObject {
    Q_OBJECT

private slots:
    void comboFill();
    void treeFill();
    void lookups();
    void saveTeam();
    void saveOfVanishedTeam();
    void zeitreserve_data();
    void zeitreserve();
    void otherWorkstation();
};

// Fills combo boxes with and without clearing. The demo rows plus addTeams leave four listed
// teams, sorted by name with the empty name first, so the ids line up as 6, 2, 1, 5.
void tst_team::comboFill()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(addTeams(fx.db()));
    clsTeam team(fx.db(), *fx.dbUpdates());

    QComboBox box;
    box.addItem(QStringLiteral("alt"), 99);
    // Clearing drops the "alt" item with data 99, and the filled box ends with no current item.
    ListFill::GetTeamListe(team, &box, nullptr, true);
    // Name order; deleted and unmarked teams are missing; an empty name reads as "".
    QCOMPARE(comboTexts(box), (QStringList{"", "Karosserie", "Mechanik", "O'Brien Team"}));
    QCOMPARE(comboIds(box), (QList<int>{6, 2, 1, 5}));
    QCOMPARE(box.currentIndex(), -1);

    // Without clearing, the teams are appended behind what is there.
    QComboBox roster;
    roster.addItem(QStringLiteral("(alle Teams)"), 0);
    roster.setCurrentIndex(0);
    QSignalSpy changed(&roster, &QComboBox::currentIndexChanged);
    ListFill::GetTeamListe(team, &roster, nullptr, false);
    // One kept item plus four teams gives 5.
    QCOMPARE(roster.count(), 5);
    QCOMPARE(roster.itemText(0), QStringLiteral("(alle Teams)"));
    QCOMPARE(roster.itemText(4), QStringLiteral("O'Brien Team"));
    QCOMPARE(roster.currentIndex(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY_NO_MESSAGES(fx);
}

// In a tree the teams hang under the given node. Each is keyed "T" plus the team id and has one
// child keyed "<key>_Dummy" that repeats the team text and image name. The second, non-clearing
// fill runs over the first fill's nodes and over a team whose dummy was replaced, and it still
// ends with exactly four teams, each with one dummy child.
void tst_team::treeFill()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(addTeams(fx.db()));
    clsTeam team(fx.db(), *fx.dbUpdates());

    QTreeWidget tvw;
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Teams")});
    tvw.addTopLevelItem(root);
    // Two fills, the second over the nodes of the first and an expanded team.
    ListFill::GetTeamListe(team, &tvw, root, true);
    auto *mechanik = ListFill::FindByKey(&tvw, QStringLiteral("T1"));
    QVERIFY(mechanik);
    // Replaces Mechanik's dummy with an employee node, as if the team had been expanded.
    qDeleteAll(mechanik->takeChildren());
    mechanik->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("Berger, Thomas")}));
    ListFill::GetTeamListe(team, &tvw, root, false);

    QCOMPARE(tvw.topLevelItemCount(), 1);
    QCOMPARE(root->childCount(), 4);
    const QStringList keys = {"T6", "T2", "T1", "T5"};
    const QStringList texts = {"", "Karosserie", "Mechanik", "O'Brien Team"};
    for (int i = 0; i < 4; ++i) {
        QTreeWidgetItem *node = root->child(i);
        QCOMPARE(ListFill::Key(node), keys.at(i));
        QCOMPARE(node->text(0), texts.at(i));
        // The tag is the team id: key "T6" without its first letter gives "6", so 6.
        QCOMPARE(ListFill::Tag(node).toInt(), keys.at(i).mid(1).toInt());
        QCOMPARE(node->data(0, ListFill::ImageRole).toString(), QStringLiteral("imgGruppe"));
        QCOMPARE(node->childCount(), 1);
        QTreeWidgetItem *dummy = node->child(0);
        QCOMPARE(ListFill::Key(dummy), keys.at(i) + QStringLiteral("_Dummy"));
        QCOMPARE(dummy->text(0), texts.at(i));
        QCOMPARE(dummy->data(0, ListFill::ImageRole).toString(), QStringLiteral("imgGruppe"));
    }
    QVERIFY(!ListFill::FindByKey(&tvw, QStringLiteral("T3")));
    QVERIFY(!ListFill::FindByKey(&tvw, QStringLiteral("T4")));

    // A list view (no parent node) takes no teams.
    QTreeWidget lvw;
    lvw.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("bleibt")}));
    ListFill::GetTeamListe(team, &lvw, nullptr, true);
    QCOMPARE(lvw.topLevelItemCount(), 1);
    QVERIFY_NO_MESSAGES(fx);
}

// GetTeam loads the team's fields into the object and returns whether the id is listed.
void tst_team::lookups()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(addTeams(fx.db()));
    clsTeam team(fx.db(), *fx.dbUpdates());

    QVERIFY(team.GetTeam(1));
    QCOMPARE(team.TeamID(), 1);
    QCOMPARE(team.Bezeichnung(), QStringLiteral("Mechanik"));
    QCOMPARE(team.Zeitreserve(), 10);
    QCOMPARE(team.DelKZ(), 0);

    // Keys that are not listed leave the previous team in place.
    for (int id : {3, 4, 99})
        QVERIFY(!team.GetTeam(id));
    // After the three failed look-ups, the fields still hold team 1.
    QCOMPARE(team.TeamID(), 1);
    QCOMPARE(team.Bezeichnung(), QStringLiteral("Mechanik"));

    // Names are compared as values, apostrophe included.
    QVERIFY(team.GetTeamID(QStringLiteral("O'Brien Team")));
    QCOMPARE(team.TeamID(), 5);
    QCOMPARE(team.Zeitreserve(), 15);
    // A prefix of a name, a string made of quotes and comparison syntax, and the name of a deleted
    // team all fail, and the fields keep team 5.
    QVERIFY(!team.GetTeamID(QStringLiteral("O'Brien")));
    QVERIFY(!team.GetTeamID(QStringLiteral("' or '1'='1")));
    QVERIFY(!team.GetTeamID(QStringLiteral("Lackierung")));
    QCOMPARE(team.TeamID(), 5);

    // Team 6 is listed, and its null name reads as an empty QString.
    QVERIFY(team.GetTeam(6));
    QCOMPARE(team.Bezeichnung(), QString());
    QVERIFY_NO_MESSAGES(fx);
}

void tst_team::saveTeam()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Empties the Team table, so the first combo fill lists nothing and new keys start from
    // scratch.
    QVERIFY(fx.db().Execute(QStringLiteral("delete * from Team")));
    clsTeam team(fx.db(), *fx.dbUpdates());
    QComboBox box;
    ListFill::GetTeamListe(team, &box, nullptr, true);
    QCOMPARE(box.count(), 0);

    // A new team on an empty table gets key 1 and is listed at once.
    team.setTeamID(0);
    team.setBezeichnung(QStringLiteral("Schrauber's Eck"));
    team.setZeitreserve(12);
    team.setDelKZ(0);
    // Team id 0 marks a new team: SaveTeam inserts it and writes the assigned key back, which is 1
    // on the empty table and 2 for the next team.
    QVERIFY(team.SaveTeam());
    QCOMPARE(team.TeamID(), 1);
    ListFill::GetTeamListe(team, &box, nullptr, true);
    QCOMPARE(comboTexts(box), QStringList{"Schrauber's Eck"});

    team.setTeamID(0);
    team.setBezeichnung(QStringLiteral("Achsen"));
    team.setZeitreserve(8);
    QVERIFY(team.SaveTeam());
    QCOMPARE(team.TeamID(), 2);

    // Rename, then mark deleted: it drops out of the list but stays in the table.
    QVERIFY(team.GetTeam(1));
    team.setBezeichnung(QStringLiteral("Zylinder"));
    // Saving a loaded team updates its row in place, and the clearing fill shows the new name
    // straight away, in name order.
    QVERIFY(team.SaveTeam());
    ListFill::GetTeamListe(team, &box, nullptr, true);
    QCOMPARE(comboTexts(box), (QStringList{"Achsen", "Zylinder"}));
    QVERIFY(team.GetTeam(2));
    // Setting DelKZ to 1 and saving hides team 2 from the list and from GetTeam, while the row
    // stays in the table.
    team.setDelKZ(1);
    QVERIFY(team.SaveTeam());
    ListFill::GetTeamListe(team, &box, nullptr, true);
    QCOMPARE(comboTexts(box), QStringList{"Zylinder"});
    QVERIFY(!team.GetTeam(2));

    Recordset rs;
    // Direct read of the table: two rows, the renamed one keeping its reserve of 12 and the second
    // carrying DelKZ 1.
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select * from Team order by TeamID"), rs));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.valueAt(0, "Bez").toString(), QStringLiteral("Zylinder"));
    QCOMPARE(rs.valueAt(0, "Reserve").toInt(), 12);
    QCOMPARE(rs.valueAt(1, "DelKZ").toInt(), 1);
    QVERIFY_NO_MESSAGES(fx);
}

// Saving a team id that has no row fails with exactly one message starting "Fehler 3021 - ". The
// clock moves 30 before the save, so a stamp written by it would differ from the one taken before.
// The stamp of area 1 must stay unchanged, and the table must still hold its two demo teams.
void tst_team::saveOfVanishedTeam()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsTeam team(fx.db(), *fx.dbUpdates());
    const QDateTime before = fx.dbUpdates()->GetLastUpdate(1);

    team.setTeamID(42);
    team.setBezeichnung(QStringLiteral("Geist"));
    clock.advance(30);
    QVERIFY(!team.SaveTeam());
    QCOMPARE(fx.messages().size(), 1);
    QVERIFY(fx.messages().first().startsWith(QStringLiteral("Fehler 3021 - ")));
    QCOMPARE(fx.dbUpdates()->GetLastUpdate(1), before);
    Recordset rs;
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select count(*) as N from Team"), rs));
    QCOMPARE(rs.value("N").toInt(), 2);
}

// The average is rounded half to even: 10 and 15 give 12.5, which becomes 12; 11 and 12 give 11.5,
// which becomes 12; 10, 11 and 13 give 11.33, which becomes 11. No team gives 0, and an empty
// reserve counts as 0, so 10 and empty give 5.
void tst_team::zeitreserve_data()
{
    QTest::addColumn<QVariantList>("reserven");
    QTest::addColumn<int>("mittel");
    QTest::newRow("10 and 15 -> 12 (half to even)") << QVariantList{10, 15} << 12;
    QTest::newRow("11 and 12 -> 12 (half to even)") << QVariantList{11, 12} << 12;
    QTest::newRow("10, 11, 13 -> 11") << QVariantList{10, 11, 13} << 11;
    QTest::newRow("no team") << QVariantList{} << 0;
    QTest::newRow("empty reserve counts 0") << QVariantList{10, QVariant()} << 5;
}

void tst_team::zeitreserve()
{
    QFETCH(QVariantList, reserven);
    QFETCH(int, mittel);
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    // Emptied so that only team 100 and the rows below exist. Team 100 is deleted with reserve 90,
    // and counting it would turn 10 and 15 into 38.
    QVERIFY(db.Execute(QStringLiteral("delete * from Team")));
    // A deleted team never counts.
    QVERIFY(db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (100, 'x', 90, 1)")));
    // Row i gets TeamID i+1 and the name "T<i>", with the reserve bound as a parameter so the last
    // row can carry an empty value.
    for (int i = 0; i < reserven.size(); ++i)
        QVERIFY(db.Execute(QStringLiteral("insert into Team (TeamID, Bez, Reserve, DelKZ) values (?, ?, ?, 0)"),
                           {i + 1, QStringLiteral("T%1").arg(i), reserven.at(i)}));
    clsTeam team(fx.db(), *fx.dbUpdates());
    QCOMPARE(team.ZeitreserveAlleTeams(), mittel);
    // ZeitreserveAlleTeams must leave ConnectCount back at 0.
    QCOMPARE(db.ConnectCount(), 0);
    QVERIFY_NO_MESSAGES(fx);
}

// A second workstation on the same database renames team 2. The first object keeps its cached list
// until the clock has moved 6 since the rename: after 5 the clearing fill still shows
// "Karosserie", after one more it shows "Blech", and GetTeam(2) then returns the new name as well.
void tst_team::otherWorkstation()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsTeam mine(fx.db(), *fx.dbUpdates());
    QComboBox box;
    ListFill::GetTeamListe(mine, &box, nullptr, true);
    QCOMPARE(comboTexts(box), (QStringList{"Karosserie", "Mechanik"}));

    OtherWorkstation other(fx);
    clsTeam theirs(*other.db, *other.updates);
    QVERIFY(theirs.GetTeam(2));
    theirs.setBezeichnung(QStringLiteral("Blech"));
    QVERIFY(theirs.SaveTeam());

    clock.advance(5);            // within the re-read interval: the old list
    ListFill::GetTeamListe(mine, &box, nullptr, true);
    QCOMPARE(comboTexts(box), (QStringList{"Karosserie", "Mechanik"}));
    clock.advance(1);            // past it: the change is seen
    ListFill::GetTeamListe(mine, &box, nullptr, true);
    QCOMPARE(comboTexts(box), (QStringList{"Blech", "Mechanik"}));
    QVERIFY(mine.GetTeam(2));
    QCOMPARE(mine.Bezeichnung(), QStringLiteral("Blech"));
    QVERIFY_NO_MESSAGES(fx);
}

QTEST_MAIN(tst_team)
#include "tst_team.moc"
