// The adaptor that fills selection controls from domain entries: kinds of
// controls, colours, keys and tags, nested nodes, selection handling, and
// leaving controls alone when the domain object has nothing to give.

#include "ListFill.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Builds two fresh entries per call: Alpha (key M1, id 1, red text, two sub-item texts but only
// one sub-item colour) and Beta (key T2, id 2, an image name and one child keyed T2_Dummy that
// gets no id).
ListEntries sample()
{
    ListEntry a;
    a.text = QStringLiteral("Alpha");
    a.key = QStringLiteral("M1");
    a.id = 1;
    a.foreColor = ListColors::Red;
    a.subItems = {QStringLiteral("8,00"), QStringLiteral("Früh")};
    // One colour for two sub-items: column 1 gets 0x009600, which reads as QColor(0, 150, 0),
    // while column 2 is left without a brush in listView.
    a.subItemColors = {0x009600};
    ListEntry b;
    b.text = QStringLiteral("Beta");
    b.key = QStringLiteral("T2");
    b.id = 2;
    b.image = QStringLiteral("imgGruppe");
    ListEntry child;
    child.text = QStringLiteral("Kind");
    child.key = QStringLiteral("T2_Dummy");
    b.children = {child};
    return {a, b};
}

} // namespace

class tst_listfill : public QObject {
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void kinds();
    void comboAndListBox();
    void treeNodes();
    void listView();
    void untouchedWithoutEntries();
};

// Colour integers hold red in the low byte and blue in the high byte: 16744448 is 0xFF8000, so red
// 0x00, green 0x80 = 128 and blue 0xFF = 255. Both negative values expect an invalid QColor.
void tst_listfill::colours_data()
{
    QTest::addColumn<int>("farbe");
    QTest::addColumn<QColor>("color");
    QTest::newRow("red") << 0x0000FF << QColor(255, 0, 0);
    QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("dark green") << 0x007700 << QColor(0, 119, 0);
    QTest::newRow("reason orange") << 16744448 << QColor(0, 128, 255);
    QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
    QTest::newRow("default") << -1 << QColor();
    QTest::newRow("system colour") << int(0x80000005) << QColor();
}

void tst_listfill::colours()
{
    QFETCH(int, farbe);
    QFETCH(QColor, color);
    QCOMPARE(ListFill::ToQColor(farbe), color);
}

// KindOf decides from the widget type and whether a node is passed: a combo box stays ComboBox
// even with a node, a tree widget is ListView without a node and TreeNodes with one, and other
// widgets or null give None.
void tst_listfill::kinds()
{
    QComboBox combo;
    QListWidget list;
    QTreeWidget tree;
    QTreeWidgetItem node;
    QLineEdit edit;
    QCOMPARE(ListFill::KindOf(&combo), ListKind::ComboBox);
    QCOMPARE(ListFill::KindOf(&combo, &node), ListKind::ComboBox);
    QCOMPARE(ListFill::KindOf(&list), ListKind::ListBox);
    QCOMPARE(ListFill::KindOf(&tree), ListKind::ListView);
    QCOMPARE(ListFill::KindOf(&tree, &node), ListKind::TreeNodes);
    QCOMPARE(ListFill::KindOf(&edit), ListKind::None);
    QCOMPARE(ListFill::KindOf(nullptr), ListKind::None);
}

// Fill asks the callback for entries, passing the kind found for the control, and applies them
// only when the callback returns true. With clearing off, the three items are the old "erst" plus
// Alpha and Beta, and each entry's id becomes the item data.
void tst_listfill::comboAndListBox()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("erst"), 0);
    combo.setCurrentIndex(0);
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    QVERIFY(ListFill::Fill(&combo, nullptr, false, [](ListKind k, ListEntries &e) {
        e = sample();
        return k == ListKind::ComboBox;
    }));
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(1), QStringLiteral("Alpha"));
    QCOMPARE(combo.itemData(2).toInt(), 2);
    // Appending leaves the current index where it was.
    QCOMPARE(combo.currentIndex(), 0);
    // Cleared and filled: no entry selected, no selection signal.
    ListFill::Apply(&combo, nullptr, ListKind::ComboBox, sample(), true);
    // Clearing removed all three earlier items, so only the two sample entries remain.
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(spy.count(), 0);

    // The first Apply clears and the second appends, so rows 2 and 3 are the second Alpha and
    // Beta. A list box keeps the entry id under Qt::UserRole.
    QListWidget list;
    ListFill::Apply(&list, nullptr, ListKind::ListBox, sample(), true);
    ListFill::Apply(&list, nullptr, ListKind::ListBox, sample(), false);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.item(3)->text(), QStringLiteral("Beta"));
    QCOMPARE(list.item(3)->data(Qt::UserRole).toInt(), 2);
}

// SetImageProvider sets the provider for later fills, and it is asked once per entry that names an
// image. Only Beta does, so asked ends at 1. The provider is reset right after Apply because the
// lambda refers to the local counter.
void tst_listfill::treeNodes()
{
    int asked = 0;
    ListFill::SetImageProvider([&asked](const QString &name) {
        ++asked;
        QPixmap pm(4, 4);
        pm.fill(name == QLatin1String("imgGruppe") ? Qt::green : Qt::black);
        return QIcon(pm);
    });
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Teams")});
    auto *other = new QTreeWidgetItem(QStringList{QStringLiteral("Andere")});
    tree.addTopLevelItems({root, other});
    root->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));

    // Children of the parent go whatever Cleartarget says; other nodes stay.
    ListFill::Apply(&tree, root, ListKind::TreeNodes, sample(), false);
    ListFill::SetImageProvider({});
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(root->childCount(), 2);
    QTreeWidgetItem *alpha = root->child(0);
    // Key and Tag give back the entry key and id stored on the node.
    QCOMPARE(ListFill::Key(alpha), QStringLiteral("M1"));
    QCOMPARE(ListFill::Tag(alpha).toInt(), 1);
    QCOMPARE(alpha->foreground(0).color(), QColor(255, 0, 0));
    // FindByKey also searches nested nodes, as the child look-up below shows, and returns null for
    // an unknown key.
    QTreeWidgetItem *beta = ListFill::FindByKey(&tree, QStringLiteral("T2"));
    QCOMPARE(beta, root->child(1));
    QCOMPARE(beta->data(0, ListFill::ImageRole).toString(), QStringLiteral("imgGruppe"));
    QVERIFY(!beta->icon(0).isNull());
    QCOMPARE(asked, 1);
    QCOMPARE(beta->childCount(), 1);
    QCOMPARE(ListFill::Key(beta->child(0)), QStringLiteral("T2_Dummy"));
    // The child entry was given no id, so its tag reads back as invalid.
    QVERIFY(!ListFill::Tag(beta->child(0)).isValid());
    QCOMPARE(ListFill::FindByKey(&tree, QStringLiteral("T2_Dummy")), beta->child(0));
    QVERIFY(!ListFill::FindByKey(&tree, QStringLiteral("T3")));
}

// Three columns let the two sub-item texts show in columns 1 and 2. After one clearing fill and
// one appending fill the rows are Alpha, Beta, Alpha, Beta, and the appending fill also drops the
// selection made on row 1.
void tst_listfill::listView()
{
    QTreeWidget lvw;
    lvw.setColumnCount(3);
    ListFill::Apply(&lvw, nullptr, ListKind::ListView, sample(), true);
    lvw.topLevelItem(1)->setSelected(true);
    ListFill::Apply(&lvw, nullptr, ListKind::ListView, sample(), false);
    QCOMPARE(lvw.topLevelItemCount(), 4);
    QVERIFY(lvw.selectedItems().isEmpty());
    QTreeWidgetItem *row = lvw.topLevelItem(2);
    QCOMPARE(row->text(0), QStringLiteral("Alpha"));
    QCOMPARE(row->text(1), QStringLiteral("8,00"));
    QCOMPARE(row->text(2), QStringLiteral("Früh"));
    QCOMPARE(row->foreground(0).color(), QColor(255, 0, 0));
    QCOMPARE(row->foreground(1).color(), QColor(0, 150, 0));
    // A column without a colour keeps the control's default.
    QCOMPARE(row->foreground(2).style(), Qt::NoBrush);
    // List-view rows are flat: children of an entry are not shown.
    QCOMPARE(lvw.topLevelItem(3)->childCount(), 0);
}

// When the callback returns false, Fill returns false and neither control is cleared, even with
// clearing on.
void tst_listfill::untouchedWithoutEntries()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("bleibt"));
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Teams")});
    tree.addTopLevelItem(root);
    root->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("bleibt")}));
    const auto nothing = [](ListKind, ListEntries &) { return false; };
    QVERIFY(!ListFill::Fill(&combo, nullptr, true, nothing));
    QVERIFY(!ListFill::Fill(&tree, root, true, nothing));
    QCOMPARE(combo.count(), 1);
    QCOMPARE(root->childCount(), 1);

    // For a control of kind None, Fill returns false without calling the callback.
    bool called = false;
    QLineEdit edit;
    QVERIFY(!ListFill::Fill(&edit, nullptr, true, [&called](ListKind, ListEntries &) {
        called = true;
        return true;
    }));
    QVERIFY(!called);
}

// QTEST_MAIN sets up the application object that the widgets need.
QTEST_MAIN(tst_listfill)
#include "tst_listfill.moc"
