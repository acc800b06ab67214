// The program's look set in one place: application font with the design metrics
// at a fixed logical DPI, the old design fonts mapped to it, Qt's German texts.

#include "Darstellung.h"
#include "FormUtil.h"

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
    void fokusGibtKeinenStandard_data();
    void fokusGibtKeinenStandard();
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

namespace {
enum Art { Fenster, Dialog, DialogMitOk, FensterMitOk };

// A window of the given kind with a text field, the button `Speichern` and, where
// the kind has one, a default button "Ok".
struct Testfenster {
    std::unique_ptr<QWidget> fenster;
    QLineEdit *feld = nullptr;
    QPushButton *knopf = nullptr;
    QPushButton *ok = nullptr;

    explicit Testfenster(Art art)
    {
        fenster.reset(art == Dialog || art == DialogMitOk ? new QDialog : new QWidget);
        feld = new QLineEdit(fenster.get());
        knopf = new QPushButton(QStringLiteral("&Speichern"), fenster.get());
        knopf->move(0, 40);
        if (art == DialogMitOk || art == FensterMitOk) {
            ok = new QPushButton(QStringLiteral("&Ok"), fenster.get());
            ok->move(0, 80);
            if (art == DialogMitOk)
                ok->setDefault(true);
            else
                FormUtil::Standardknoepfe(fenster.get(), ok, nullptr);
        }
    }
    bool zeigen()
    {
        fenster->show();
        if (!QTest::qWaitForWindowExposed(fenster.get()))
            return false;
        fenster->activateWindow();
        return QTest::qWaitForWindowActive(fenster.get());
    }
};
} // namespace

void tst_darstellung::enterDruecktDenKnopfMitFokus_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("fensterBehaeltEnter");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("klicks");
    QTest::newRow("window, Return") << int(Fenster) << false << int(Qt::Key_Return) << 1;
    QTest::newRow("window, Enter of the keypad") << int(Fenster) << false << int(Qt::Key_Enter) << 1;
    QTest::newRow("dialog: once, not twice") << int(Dialog) << false << int(Qt::Key_Return) << 1;
    QTest::newRow("dialog, Enter of the keypad") << int(Dialog) << false << int(Qt::Key_Enter) << 1;
    QTest::newRow("dialog with a default button") << int(DialogMitOk) << false << int(Qt::Key_Return) << 1;
    QTest::newRow("window with a default button") << int(FensterMitOk) << false << int(Qt::Key_Return) << 1;
    QTest::newRow("window keeps Enter for itself") << int(Fenster) << true << int(Qt::Key_Return) << 0;
    QTest::newRow("dialog keeps Enter for itself") << int(Dialog) << true << int(Qt::Key_Return) << 0;
    QTest::newRow("Space as before") << int(Fenster) << false << int(Qt::Key_Space) << 1;
    QTest::newRow("another key") << int(Fenster) << false << int(Qt::Key_A) << 0;
}

// Enter on the focused button presses that button, once, and no other; afterwards
// Enter in a field presses the window's own default button where it has one and
// nothing where it has none: the button pressed with Enter took no role.
void tst_darstellung::enterDruecktDenKnopfMitFokus()
{
    QFETCH(int, art);
    QFETCH(bool, fensterBehaeltEnter);
    QFETCH(int, taste);
    QFETCH(int, klicks);

    Testfenster t(static_cast<Art>(art));
    BehaeltEnter behaelt;
    if (fensterBehaeltEnter)
        t.knopf->installEventFilter(&behaelt);
    QSignalSpy geklickt(t.knopf, &QPushButton::clicked);
    std::unique_ptr<QSignalSpy> okGeklickt(t.ok ? new QSignalSpy(t.ok, &QPushButton::clicked) : nullptr);
    QVERIFY(t.zeigen());
    t.knopf->setFocus();
    QTRY_VERIFY(t.knopf->hasFocus());

    QTest::keyClick(t.knopf, Qt::Key(taste));
    QCOMPARE(geklickt.count(), klicks);
    if (okGeklickt)
        QCOMPARE(okGeklickt->count(), 0);
    QVERIFY(!t.knopf->isDefault());

    t.feld->setFocus();
    QTRY_VERIFY(t.feld->hasFocus());
    QVERIFY(!t.knopf->isDefault());
    QTest::keyClick(t.feld, Qt::Key_Return);
    QCOMPARE(geklickt.count(), klicks);
    if (okGeklickt)
        QCOMPARE(okGeklickt->count(), 1);
}

// Tab through a dialog's buttons gives none of them a role: Enter in the field the
// focus comes back to presses nothing in a dialog without a default button, and
// the default button in one that has it.
void tst_darstellung::fokusGibtKeinenStandard_data()
{
    QTest::addColumn<int>("art");
    QTest::newRow("dialog") << int(Dialog);
    QTest::newRow("dialog with a default button") << int(DialogMitOk);
}

void tst_darstellung::fokusGibtKeinenStandard()
{
    QFETCH(int, art);
    Testfenster t(static_cast<Art>(art));
    QSignalSpy geklickt(t.knopf, &QPushButton::clicked);
    std::unique_ptr<QSignalSpy> okGeklickt(t.ok ? new QSignalSpy(t.ok, &QPushButton::clicked) : nullptr);
    QVERIFY(t.zeigen());
    // Qt made no button the default when the dialog showed.
    QCOMPARE(t.knopf->isDefault(), false);
    t.feld->setFocus();
    QTRY_VERIFY(t.feld->hasFocus());
    QTest::keyClick(t.feld, Qt::Key_Tab);
    QTRY_VERIFY(t.knopf->hasFocus());
    QTest::keyClick(t.knopf, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(t.feld->hasFocus());
    QVERIFY(!t.knopf->isDefault());
    QTest::keyClick(t.feld, Qt::Key_Return);
    QCOMPARE(geklickt.count(), 0);
    if (okGeklickt) {
        QCOMPARE(okGeklickt->count(), 1);
        QVERIFY(t.ok->isDefault());
    }
}

QTEST_MAIN(tst_darstellung)
#include "tst_darstellung.moc"
