// Column sizing of list views (modListViewEx) and grids (AutoSizeGridSpalten).

#include "GridSizing.h"
#include "modListViewEx.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

class tst_spaltenbreite : public QObject {
    Q_OBJECT

private slots:
    void listViewAutoSize();
    void listViewIgnoriert();
    void listViewPixel();
    void gridSpalten();
    void gridDreissigZeilen();

private:
    static void fuellen(QTreeWidget &lv)
    {
        lv.setColumnCount(3);
        lv.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Eine sehr lange Überschrift"),
                            QStringLiteral("Plan")});
        lv.setRootIsDecorated(false);
        lv.addTopLevelItem(new QTreeWidgetItem(
            QStringList{QStringLiteral("Mustermann-Schmidt, Maximilian"), QStringLiteral("8,00"), QStringLiteral("Früh")}));
        lv.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Ab"), QStringLiteral("0,00"), QString()}));
        lv.resize(700, 200);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
    }
};

void tst_spaltenbreite::listViewAutoSize()
{
    QTreeWidget a, b;
    fuellen(a);
    fuellen(b);
    const QFontMetrics fm = a.fontMetrics();

    modListViewEx::AutoSizeSpalten(&a, modListViewEx::LVSCW_AUTOSIZE);
    modListViewEx::AutoSizeSpalten(&b, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
    QHeaderView *ha = a.header();
    QHeaderView *hb = b.header();

    // -1 fits the items: the long name fits, the short items of column 2 are
    // narrower than its header; -2 also fits the header text.
    QVERIFY(ha->sectionSize(0) >= fm.horizontalAdvance(QStringLiteral("Mustermann-Schmidt, Maximilian")));
    QVERIFY(ha->sectionSize(1) < fm.horizontalAdvance(QStringLiteral("Eine sehr lange Überschrift")));
    QVERIFY(hb->sectionSize(1) >= fm.horizontalAdvance(QStringLiteral("Eine sehr lange Überschrift")));
    QCOMPARE(hb->sectionSize(0), ha->sectionSize(0));

    // With -2 the last column reaches the right edge; with -1 it only fits its items.
    const int rechtsB = hb->sectionSize(0) + hb->sectionSize(1) + hb->sectionSize(2);
    QCOMPARE(rechtsB, b.viewport()->width());
    const int rechtsA = ha->sectionSize(0) + ha->sectionSize(1) + ha->sectionSize(2);
    QVERIFY(rechtsA < a.viewport()->width());
    QVERIFY(ha->sectionSize(2) < 150);
}

void tst_spaltenbreite::listViewIgnoriert()
{
    QTreeWidget lv;
    fuellen(lv);
    QHeaderView *h = lv.header();
    h->setStretchLastSection(false);
    for (int c = 0; c < 3; ++c)
        h->resizeSection(c, 33);

    // Column numbers outside 1..count and unknown width codes change nothing.
    modListViewEx::SetSpaltenbreite(&lv, 0, 100);
    modListViewEx::SetSpaltenbreite(&lv, 4, 100);
    modListViewEx::SetSpaltenbreite(&lv, 1, -3);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(h->sectionSize(c), 33);

    // A list in icon or list view (a list widget) is left alone; so is nothing.
    QListWidget liste;
    liste.addItem(QStringLiteral("Eintrag"));
    modListViewEx::AutoSizeSpalten(&liste, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
    modListViewEx::AutoSizeSpalten(nullptr, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);

    // A list view without columns.
    QTreeWidget leer;
    leer.setColumnCount(0);
    modListViewEx::AutoSizeSpalten(&leer, modListViewEx::LVSCW_AUTOSIZE_USEHEADER);
    QCOMPARE(leer.header()->count(), 0);
}

void tst_spaltenbreite::listViewPixel()
{
    QTreeWidget lv;
    fuellen(lv);
    modListViewEx::SetSpaltenbreite(&lv, 2, 77);
    modListViewEx::SetSpaltenbreite(&lv, 3, 55);
    QCOMPARE(lv.header()->sectionSize(1), 77);
    QCOMPARE(lv.header()->sectionSize(2), 55);
}

void tst_spaltenbreite::gridSpalten()
{
    QWidget host;
    QFont f = host.font();
    f.setPointSize(f.pointSize() + 6);    // measured with the host's font, not the grid's
    host.setFont(f);
    const QFontMetrics fm(f);

    QTableWidget grid(5, 5);
    grid.setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("X"), QString(), QStringLiteral("Versteckt"),
                                    QStringLiteral("Ausgeblendet")});
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("12.03.2025")));
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("Auftragsarbeit\nzweite Zeile ist länger")));
    grid.setItem(0, 3, new QTableWidgetItem(QStringLiteral("nicht sichtbar")));
    grid.horizontalHeader()->setMinimumSectionSize(0);
    grid.setColumnWidth(3, 0);
    grid.setColumnHidden(4, true);
    // A merged row (spanning columns) is not measured.
    grid.setItem(2, 2, new QTableWidgetItem(QStringLiteral("Zusammengefasste Zeile, sehr lang, sehr lang")));
    grid.setSpan(2, 0, 1, 5);

    modAllgemein::AutoSizeGridSpalten(&grid, &host);

    QCOMPARE(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("12.03.2025")) + 8);
    QCOMPARE(grid.columnWidth(1), fm.horizontalAdvance(QStringLiteral("zweite Zeile ist länger")) + 8);
    QCOMPARE(grid.columnWidth(2), 8);            // empty column: 120 twips
    QCOMPARE(grid.columnWidth(3), 0);            // hidden columns stay hidden
    QVERIFY(grid.isColumnHidden(4));

    // The header counts as the fixed row.
    QTableWidget kopf(1, 1);
    kopf.setHorizontalHeaderLabels({QStringLiteral("Überschrift breiter als Inhalt")});
    kopf.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    modAllgemein::AutoSizeGridSpalten(&kopf, &host);
    QCOMPARE(kopf.columnWidth(0), fm.horizontalAdvance(QStringLiteral("Überschrift breiter als Inhalt")) + 8);
}

void tst_spaltenbreite::gridDreissigZeilen()
{
    QWidget host;
    const QFontMetrics fm(host.font());
    QTableWidget grid(100, 2);
    grid.horizontalHeader()->hide();
    // Without a header the rows 0 to 29 are measured.
    grid.setItem(29, 0, new QTableWidgetItem(QStringLiteral("Zeile 29 wird gemessen")));
    grid.setItem(30, 1, new QTableWidgetItem(QStringLiteral("Zeile 30 wird nicht mehr gemessen")));
    modAllgemein::AutoSizeGridSpalten(&grid, &host);
    QCOMPARE(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("Zeile 29 wird gemessen")) + 8);
    QCOMPARE(grid.columnWidth(1), 8);

    // With a shown header, the header is the first of the 30 rows: row 29 drops out.
    grid.horizontalHeader()->show();
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    modAllgemein::AutoSizeGridSpalten(&grid, &host);
    QCOMPARE(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("A")) + 8);
}

QTEST_MAIN(tst_spaltenbreite)
#include "tst_spaltenbreite.moc"
