// Absence reasons: the fills of list boxes, combo boxes and list views with their
// hide options, the three look-ups, saving and deleting, empty columns, and another
// workstation's changes.

#include "DomainTestSupport.h"
#include "ListFill.h"
#include "clsAusfallgruende.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// 0xFF0000 is 16711680, the colour the list-view expectations show for reason 4.
constexpr int kBlau = 0xFF0000;

// Reasons in name order: 5 "Arzt'termin", 3 "Flexzeit abbauen", 4 "Flexzeit
// aufbauen", 2 "Krankheit", 1 "Urlaub", 6 "Urlaub halbtags".
bool setReasons(clsData &db)
{
    // All seven columns are bound as parameters, so reason 5's apostrophe needs no escaping.
    const QString ins = QStringLiteral(
        "insert into Ausfallgruende (GrundID, Bez, Farbe, KurzBez, Urlaub, Bezahlt, Flexzeit) values (?, ?, ?, ?, ?, ?, ?)");
    const QVariant null;
    // The table is emptied first so only these six reasons exist; the && chain stops at the first
    // failed statement.
    return db.Execute(QStringLiteral("delete * from Ausfallgruende"))
        && db.Execute(ins, {1, "Urlaub", 5287936, "U", 1, 1, 0})
        && db.Execute(ins, {2, "Krankheit", 255, "K", 0, 1, 0})
        && db.Execute(ins, {3, "Flexzeit abbauen", 16744448, "FZ", 0, 0, 1})
        && db.Execute(ins, {4, "Flexzeit aufbauen", kBlau, "FA", 0, 0, 2})
        && db.Execute(ins, {5, "Arzt'termin", 65280, null, null, null, null})
        && db.Execute(ins, {6, "Urlaub halbtags", 5287936, "UH", 1, 0, 0});
}

// Flattens a combo box or list widget into "text#id" and a tree into "key|col0|col1|col2#tag", so
// one expected list serves each kind; any other object yields an empty list.
QStringList texts(QObject *target)
{
    QStringList l;
    if (auto *box = qobject_cast<QComboBox *>(target)) {
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i) + QLatin1Char('#') + box->itemData(i).toString();
    } else if (auto *list = qobject_cast<QListWidget *>(target)) {
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text() + QLatin1Char('#') + list->item(i)->data(Qt::UserRole).toString();
    } else if (auto *view = qobject_cast<QTreeWidget *>(target)) {
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = view->topLevelItem(i);
            l << ListFill::Key(it) + QLatin1Char('|') + it->text(0) + QLatin1Char('|') + it->text(1) +
                     QLatin1Char('|') + it->text(2) + QLatin1Char('#') + ListFill::Tag(it).toString();
        }
    }
    return l;
}

} // namespace

class tst_ausfallgruende : public QObject {
    Q_OBJECT

private slots:
    void fills_data();
    void fills();
    void listViewFill();
    void lookups();
    void emptyColumns();
    void saveAndDelete();
    void otherWorkstation();
};

void tst_ausfallgruende::fills_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hideUrlaub");
    QTest::addColumn<bool>("hideFlexzeit");
    QTest::addColumn<QStringList>("expected");

    // Hiding Urlaub removes reasons 1 and 6, the two with Urlaub = 1.
    const QStringList alle = {"Arzt'termin#5", "Flexzeit abbauen#3", "Flexzeit aufbauen#4", "Krankheit#2",
                              "Urlaub#1", "Urlaub halbtags#6"};
    const QStringList ohneUrlaub = {"Arzt'termin#5", "Flexzeit abbauen#3", "Flexzeit aufbauen#4", "Krankheit#2"};
    // Hiding Flexzeit removes only reason 3 (Flexzeit = 1); reason 4, with Flexzeit = 2, stays.
    const QStringList ohneFlex = {"Arzt'termin#5", "Flexzeit aufbauen#4", "Krankheit#2", "Urlaub#1",
                                  "Urlaub halbtags#6"};
    const QStringList ohneBeide = {"Arzt'termin#5", "Flexzeit aufbauen#4", "Krankheit#2"};
    for (const char *kind : {"combo", "list"}) {
        QTest::addRow("%s all", kind) << kind << false << false << alle;
        QTest::addRow("%s hide Urlaub", kind) << kind << true << false << ohneUrlaub;
        QTest::addRow("%s hide Flexzeit", kind) << kind << false << true << ohneFlex;
        QTest::addRow("%s hide both", kind) << kind << true << true << ohneBeide;
    }
    // A row's key is "A" plus the id; its columns are the short code (empty for reason 5's Null),
    // the name and the colour as a decimal; its tag is the id.
    const QStringList lvAlle = {"A5||Arzt'termin|65280#5",           "A3|FZ|Flexzeit abbauen|16744448#3",
                                "A4|FA|Flexzeit aufbauen|16711680#4", "A2|K|Krankheit|255#2",
                                "A1|U|Urlaub|5287936#1",             "A6|UH|Urlaub halbtags|5287936#6"};
    const QStringList lvOhneUrlaub = lvAlle.mid(0, 4);
    QTest::newRow("listview all") << "view" << false << false << lvAlle;
    // The list view ignores hideFlexzeit, so all six rows stay.
    QTest::newRow("listview hide Flexzeit: not applied") << "view" << false << true << lvAlle;
    // Hiding Urlaub drops the last two rows, reasons 1 and 6.
    QTest::newRow("listview hide Urlaub") << "view" << true << true << lvOhneUrlaub;
}

void tst_ausfallgruende::fills()
{
    QFETCH(QString, kind);
    QFETCH(bool, hideUrlaub);
    QFETCH(bool, hideFlexzeit);
    QFETCH(QStringList, expected);
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setReasons(fx.db()));
    clsAusfallgruende ag(fx.db(), *fx.dbUpdates());

    QComboBox combo;
    QListWidget list;
    QTreeWidget view;
    // Any kind other than "combo" or "list" selects the tree widget.
    QObject *target = kind == "combo" ? static_cast<QObject *>(&combo)
                      : kind == "list" ? static_cast<QObject *>(&list)
                                       : static_cast<QObject *>(&view);
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, target, true, hideUrlaub, hideFlexzeit));
    QCOMPARE(texts(target), expected);
    // Cleartarget false appends a second time.
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, target, false, hideUrlaub, hideFlexzeit));
    // A fill without clearing appends, which doubles the list; the next clearing fill brings it
    // back to one copy.
    QCOMPARE(texts(target), expected + expected);
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, target, true, hideUrlaub, hideFlexzeit));
    QCOMPARE(texts(target), expected);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallgruende::listViewFill()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setReasons(fx.db()));
    clsAusfallgruende ag(fx.db(), *fx.dbUpdates());

    QTreeWidget lvw;
    lvw.setColumnCount(3);
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &lvw, true, false, false));
    // A selection and a current item are set before the appending fill.
    lvw.topLevelItem(2)->setSelected(true);
    lvw.setCurrentItem(lvw.topLevelItem(2));
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &lvw, false, false, false));
    // 6 + 6 rows; the fill also cleared the selection and the current item, even though it did not
    // clear the rows.
    QCOMPARE(lvw.topLevelItemCount(), 12);
    QVERIFY(lvw.selectedItems().isEmpty());
    QVERIFY(!lvw.currentItem());
    // A window finds a reason's row again by its key and reads the id from the tag.
    QTreeWidgetItem *row = ListFill::FindByKey(&lvw, QStringLiteral("A3"));
    QVERIFY(row);
    QCOMPARE(ListFill::Tag(row).toInt(), 3);
    QCOMPARE(row->text(1), QStringLiteral("Flexzeit abbauen"));

    // Other kinds of objects are left alone.
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("root")});
    tree.addTopLevelItem(root);
    // The tree already holds a "root" item, and the clearing fill replaces it with the six
    // reasons.
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &tree, true, false, false)); // a list view: filled
    QCOMPARE(tree.topLevelItemCount(), 6);
    QObject plain;
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &plain, true, false, false));
    // Both a plain QObject and nullptr still make the fill return true.
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, nullptr, true, false, false));
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallgruende::lookups()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setReasons(fx.db()));
    clsAusfallgruende ag(fx.db(), *fx.dbUpdates());

    QVERIFY(ag.GetAusfallgrund(3));
    QCOMPARE(ag.GrundID(), 3);
    QCOMPARE(ag.Bezeichnung(), QStringLiteral("Flexzeit abbauen"));
    QCOMPARE(ag.Farbe(), 16744448);
    QCOMPARE(ag.KurzBez(), QStringLiteral("FZ"));
    QCOMPARE(ag.Urlaub(), 0);
    QCOMPARE(ag.Bezahlt(), 0);
    QCOMPARE(ag.Flexzeit(), 1);
    // An unknown id returns false and leaves the loaded values in place, so GrundID stays 3.
    QVERIFY(!ag.GetAusfallgrund(99));
    QCOMPARE(ag.GrundID(), 3);

    // By name: an apostrophe is an ordinary character; empty columns read as "" and 0.
    QVERIFY(ag.GetAusfallgrundByName(QStringLiteral("Arzt'termin")));
    QCOMPARE(ag.GrundID(), 5);
    QCOMPARE(ag.KurzBez(), QString());
    QCOMPARE(ag.Urlaub(), 0);
    QCOMPARE(ag.Bezahlt(), 0);
    QCOMPARE(ag.Flexzeit(), 0);
    // The second argument answers from the cache without comparing stamps, as otherWorkstation()
    // shows.
    QVERIFY(ag.GetAusfallgrundByName(QStringLiteral("Urlaub"), true));
    QCOMPARE(ag.GrundID(), 1);
    QCOMPARE(ag.Bezahlt(), 1);
    // Unknown name: id 0, empty name and red; the other four keep their values.
    QVERIFY(!ag.GetAusfallgrundByName(QStringLiteral("Kur' or 1=1 --")));
    QCOMPARE(ag.GrundID(), 0);
    QCOMPARE(ag.Bezeichnung(), QString());
    QCOMPARE(ag.Farbe(), 255);
    QCOMPARE(ag.KurzBez(), QStringLiteral("U"));
    QCOMPARE(ag.Urlaub(), 1);
    QCOMPARE(ag.Bezahlt(), 1);

    // By text: the first reason in name order whose name the text begins with.
    QVERIFY(ag.GetAusfallgrundByText(QStringLiteral("Flexzeit aufbauen 2,00 Std.")));
    QCOMPARE(ag.GrundID(), 4);
    QCOMPARE(ag.Bezahlt(), 0);
    QCOMPARE(ag.Flexzeit(), 2);
    QVERIFY(ag.GetAusfallgrundByText(QStringLiteral("Urlaub halbtags")));
    QCOMPARE(ag.GrundID(), 1);   // "Urlaub" sorts first and begins the text
    // No reason's name is a prefix of "Flexzeit" alone.
    QVERIFY(!ag.GetAusfallgrundByText(QStringLiteral("Flexzeit")));
    QVERIFY(!ag.GetAusfallgrundByText(QStringLiteral("urlaub")));   // case counts
    // The failed look-up left the values from the "Urlaub halbtags" match.
    QCOMPARE(ag.GrundID(), 1);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallgruende::emptyColumns()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setReasons(fx.db()));
    // A reason without name and colour, in the middle of the list.
    QVERIFY(fx.db().Execute(QStringLiteral("insert into Ausfallgruende (GrundID, Bez, Farbe) values (7, null, null)")));
    clsAusfallgruende ag(fx.db(), *fx.dbUpdates());

    QComboBox box;
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &box, true, false, false));
    // The reason without a name still gets its own entry: 6 + 1.
    QCOMPARE(box.count(), 7);
    QTreeWidget lvw;
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &lvw, true, false, false));
    QCOMPARE(lvw.topLevelItemCount(), 7);
    QTreeWidgetItem *row = ListFill::FindByKey(&lvw, QStringLiteral("A7"));
    QVERIFY(row);
    QCOMPARE(row->text(1), QString());
    // A Null colour is shown as "0".
    QCOMPARE(row->text(2), QStringLiteral("0"));
    QVERIFY(ag.GetAusfallgrund(7));
    QCOMPARE(ag.Bezeichnung(), QString());
    // A found reason with a Null colour reads 0; the 255 seen elsewhere comes only from a name
    // that is not found.
    QCOMPARE(ag.Farbe(), 0);
    QVERIFY(ag.GetAusfallgrundByName(QStringLiteral("Krankheit")));
    QCOMPARE(ag.GrundID(), 2);
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallgruende::saveAndDelete()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(fx.db().Execute(QStringLiteral("delete * from Ausfallgruende")));
    clsAusfallgruende ag(fx.db(), *fx.dbUpdates());
    QComboBox box;
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &box, true, false, false));
    QCOMPARE(box.count(), 0);

    // New reason on an empty table: key 1; a short code of blanks is stored as Null.
    ag.setGrundID(0);
    ag.setBezeichnung(QStringLiteral("Kind's krank"));
    ag.setFarbe(kBlau);
    ag.setKurzBez(QStringLiteral("  "));
    ag.setUrlaub(0);
    ag.setBezahlt(1);
    ag.setFlexzeit(2);
    QVERIFY(ag.Save());
    QCOMPARE(ag.GrundID(), 1);
    Recordset rs;
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select * from Ausfallgruende"), rs));
    QCOMPARE(rs.recordCount(), 1);
    QVERIFY(rs.isNull("KurzBez"));
    QCOMPARE(rs.value("Bez").toString(), QStringLiteral("Kind's krank"));

    // Seen at once by this workstation's look-ups and fills.
    QVERIFY(ag.GetAusfallgrundByName(QStringLiteral("Kind's krank")));
    QCOMPARE(ag.KurzBez(), QString());
    QCOMPARE(ag.Farbe(), kBlau);
    QCOMPARE(ag.Flexzeit(), 2);
    ag.setGrundID(0);
    ag.setBezeichnung(QStringLiteral("Arbeitsunfall"));
    ag.setKurzBez(QStringLiteral("AU"));
    QVERIFY(ag.Save());
    QCOMPARE(ag.GrundID(), 2);
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &box, true, false, false));
    QCOMPARE(box.count(), 2);
    // "Arbeitsunfall" sorts before "Kind's krank", so it is entry 0.
    QCOMPARE(box.itemText(0), QStringLiteral("Arbeitsunfall"));

    // Update.
    QVERIFY(ag.GetAusfallgrund(1));
    ag.setBezeichnung(QStringLiteral("Kind krank"));
    QVERIFY(ag.Save());
    // Even the cached look-up finds the new name, so Save updated the cache as well.
    QVERIFY(ag.GetAusfallgrundByName(QStringLiteral("Kind krank"), true));
    QCOMPARE(ag.GrundID(), 1);

    // Delete: gone from look-ups and fills; its name then shows red.
    QVERIFY(ag.Delete());
    // The current reason, id 1, was deleted, so its name is no longer found.
    QVERIFY(!ag.GetAusfallgrundByName(QStringLiteral("Kind krank")));
    QCOMPARE(ag.Farbe(), 255);
    QVERIFY(ListFill::GetAusfallgruendeListe(ag, &box, true, false, false));
    QCOMPARE(box.count(), 1);
    QVERIFY_NO_MESSAGES(fx);

    // Saving an id that is gone: message, False, nothing stored.
    ag.setGrundID(1);
    ag.setBezeichnung(QStringLiteral("Wieder da"));
    QVERIFY(!ag.Save());
    // This is the only expected message, and it comes after the QVERIFY_NO_MESSAGES check.
    QCOMPARE(fx.messages().size(), 1);
    QVERIFY(fx.messages().first().startsWith(QStringLiteral("Fehler 3021 - ")));
    QVERIFY(fx.db().GetQueryRecordset(QStringLiteral("select count(*) as N from Ausfallgruende"), rs));
    // The failed Save stored nothing: only "Arbeitsunfall" is left.
    QCOMPARE(rs.value("N").toInt(), 1);
}

void tst_ausfallgruende::otherWorkstation()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setReasons(fx.db()));
    clsAusfallgruende mine(fx.db(), *fx.dbUpdates());
    // This look-up fills this workstation's cache before the other one changes the row.
    QVERIFY(mine.GetAusfallgrundByName(QStringLiteral("Krankheit")));
    QCOMPARE(mine.Farbe(), 255);

    OtherWorkstation other(fx);
    clsAusfallgruende theirs(*other.db, *other.updates);
    QVERIFY(theirs.GetAusfallgrund(2));
    theirs.setFarbe(kBlau);
    QVERIFY(theirs.Save());

    // This workstation's clock moves on before its next look-ups.
    clock.advance(6);
    // DontReload answers from the cache as it is ...
    QVERIFY(mine.GetAusfallgrundByName(QStringLiteral("Krankheit"), true));
    // Still 255, the stale value from the cache.
    QCOMPARE(mine.Farbe(), 255);
    // ... a normal look-up compares the stamps and reloads.
    QVERIFY(mine.GetAusfallgrundByName(QStringLiteral("Krankheit")));
    QCOMPARE(mine.Farbe(), kBlau);

    // The other clock moves on before the delete, so the delete's stamp differs from the earlier
    // save's.
    other.clock.advance(60);
    QVERIFY(theirs.Delete());
    clock.advance(6);
    QComboBox box;
    QVERIFY(ListFill::GetAusfallgruendeListe(mine, &box, true, false, false));
    // Five of the six reasons are left, and the look-up below no longer finds id 2.
    QCOMPARE(box.count(), 5);
    QVERIFY(!mine.GetAusfallgrund(2));
    QVERIFY_NO_MESSAGES(fx);
}

QTEST_MAIN(tst_ausfallgruende)
#include "tst_ausfallgruende.moc"
