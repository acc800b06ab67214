// The program's look set in one place: application font with the design metrics
// at a fixed logical DPI, the old design fonts mapped to it, Qt's German texts.

#include "Darstellung.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_darstellung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void anwendungsschrift();
    void designschriftenWerdenErsetzt();
    void twipsZuPixeln_data();
    void twipsZuPixeln();
    void deutscheQtTexte();
    void zweimalEinrichtenSchadetNicht();
    void enterDruecktDenKnopfMitFokus_data();
    void enterDruecktDenKnopfMitFokus();
};

namespace {
// A window's own key handling that keeps Enter for itself (as the terminal's
// scan buffer does on its save button).
class BehaeltEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        return e->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter);
    }
};
} // namespace

void tst_darstellung::anwendungsschrift()
{
    const QFont f = QApplication::font();
    QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    // 8 points at 96 logical DPI: 10.67 pixels, whatever the screen says.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QVERIFY(qAbs(f.pointSizeF() * dpi / 72.0 - 8.0 * 96.0 / 72.0) < 0.01);
    // A label placed in twips gets it: "Benutzername:" fits the 1260 twips the
    // database dialog leaves before its field.
    QLabel l(QStringLiteral("Benutzername:"));
    QVERIFY(l.fontMetrics().horizontalAdvance(l.text()) <= Darstellung::Px(1860 - 600));
}

void tst_darstellung::designschriftenWerdenErsetzt()
{
    for (const char *alt : {"MS Sans Serif", "Tahoma"}) {
        QFont f(QString::fromLatin1(alt));
        f.setPointSize(8);
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    }
}

void tst_darstellung::twipsZuPixeln_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixel");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("15") << 15 << 1;
    QTest::newRow("7") << 7 << 0;
    QTest::newRow("8 rounds up") << 8 << 1;
    QTest::newRow("1215") << 1215 << 81;
    QTest::newRow("7000") << 7000 << 467;
}

void tst_darstellung::twipsZuPixeln()
{
    QFETCH(int, twips);
    QFETCH(int, pixel);
    QCOMPARE(Darstellung::Px(twips), pixel);
}

void tst_darstellung::deutscheQtTexte()
{
    QVERIFY2(Darstellung::UebersetzungGeladen(),
             qPrintable(QStringLiteral("qtbase_de.qm fehlt in ") + Darstellung::UebersetzungsOrdner()));
    // The context menu of a text field speaks German.
    QLineEdit e(QStringLiteral("Text"));
    std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
    QStringList texte;
    for (QAction *a : menu->actions())
        texte << a->text().section(QLatin1Char('\t'), 0, 0);   // without the shortcut
    QVERIFY2(texte.contains(QStringLiteral("&Rückgängig")), qPrintable(texte.join('|')));
    QVERIFY2(texte.contains(QStringLiteral("Alles auswählen")), qPrintable(texte.join('|')));
    QCOMPARE(QLocale().language(), QLocale::German);
}

void tst_darstellung::zweimalEinrichtenSchadetNicht()
{
    Darstellung::Einrichten();
    QLineEdit e(QStringLiteral("Text"));
    std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
    QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Rückgängig"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_darstellung::enterDruecktDenKnopfMitFokus_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("fensterBehaeltEnter");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("klicks");
    QTest::newRow("window, Return") << false << false << int(Qt::Key_Return) << 1;
    QTest::newRow("window, Enter of the keypad") << false << false << int(Qt::Key_Enter) << 1;
    QTest::newRow("dialog: once, not twice") << true << false << int(Qt::Key_Return) << 1;
    QTest::newRow("window keeps Enter for itself") << false << true << int(Qt::Key_Return) << 0;
    QTest::newRow("Space as before") << false << false << int(Qt::Key_Space) << 1;
    QTest::newRow("another key") << false << false << int(Qt::Key_A) << 0;
}

void tst_darstellung::enterDruecktDenKnopfMitFokus()
{
    QFETCH(bool, dialog);
    QFETCH(bool, fensterBehaeltEnter);
    QFETCH(int, taste);
    QFETCH(int, klicks);

    std::unique_ptr<QWidget> fenster(dialog ? new QDialog : new QWidget);
    auto *feld = new QLineEdit(fenster.get());
    auto *knopf = new QPushButton(QStringLiteral("&Speichern"), fenster.get());
    knopf->move(0, 40);
    BehaeltEnter behaelt;
    if (fensterBehaeltEnter)
        knopf->installEventFilter(&behaelt);
    QSignalSpy geklickt(knopf, &QPushButton::clicked);
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    fenster->activateWindow();
    knopf->setFocus();
    QTRY_VERIFY(knopf->hasFocus());

    QTest::keyClick(knopf, Qt::Key(taste));
    QCOMPARE(geklickt.count(), klicks);
    // Outside a dialog there is no default button: Enter in a text field does not
    // press the button that had the focus before.
    if (!dialog) {
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(geklickt.count(), klicks);
    }
}

QTEST_MAIN(tst_darstellung)
#include "tst_darstellung.moc"
