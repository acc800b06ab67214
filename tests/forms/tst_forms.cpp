// Whether a window is loaded, by its exact name; closing one window wherever it
// is hosted; a call handed to another window that does not offer it is said; where
// the focus goes after a refused save.

#include "FehlerFaenger.h"
#include "FormUtil.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// A window offering one operation by name.
class Gegenueber : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void Aufbauen() { ++aufrufe; }
    int aufrufe = 0;
};

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void isFormLoaded();
    void fensterSchliessen_data();
    void fensterSchliessen();
    void aufrufen();
    void fokusNachAblehnung_data();
    void fokusNachAblehnung();
};

void TestForms::isFormLoaded()
{
    QVERIFY(!modAllgemein::IsFormLoaded("frmDurchgang"));
    QMdiArea area;
    auto *form = new QWidget;
    form->setObjectName("frmDurchgang");
    QMdiSubWindow *sub = area.addSubWindow(form);
    QVERIFY(modAllgemein::IsFormLoaded("frmDurchgang"));      // loaded, not yet shown
    QVERIFY(!modAllgemein::IsFormLoaded("frmdurchgang"));     // exact letter case
    QCOMPARE(modAllgemein::FindForm("frmDurchgang"), form);

    QWidget child;                                           // a control of that name is no window
    auto *inner = new QWidget(&child);
    inner->setObjectName("frmInner");
    QVERIFY(!modAllgemein::IsFormLoaded("frmInner"));

    delete sub;
    QVERIFY(!modAllgemein::IsFormLoaded("frmDurchgang"));
}

void TestForms::fensterSchliessen_data()
{
    QTest::addColumn<QString>("wirt");
    QTest::newRow("eigenes Fenster") << "eigenes";
    QTest::newRow("MDI-Kind des Hauptfensters") << "mdi";
    QTest::newRow("modal in einem Dialog") << "huelle";
}

// The window closes, and nothing that hosts it: not the frame of an MDI child's
// main window, not a host dialog beyond the one made for it.
void TestForms::fensterSchliessen()
{
    QFETCH(QString, wirt);
    QMainWindow haupt;
    auto *mdi = new QMdiArea;
    haupt.setCentralWidget(mdi);
    haupt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&haupt));

    QPointer<QWidget> form = new QWidget;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> rahmen;
    QDialog huelle(&haupt);
    if (wirt == QLatin1String("mdi")) {
        QMdiSubWindow *sub = mdi->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        rahmen = sub;
        sub->show();
    } else if (wirt == QLatin1String("huelle")) {
        huelle.setProperty(FormUtil::HuelleFuer, QVariant::fromValue(static_cast<QObject *>(form.data())));
        (new QVBoxLayout(&huelle))->addWidget(form);
        rahmen = &huelle;
        huelle.show();
    } else {
        rahmen = form;
        form->show();
    }
    QVERIFY(rahmen->isVisible());

    FormUtil::FensterSchliessen(form);
    QTRY_VERIFY(!rahmen || !rahmen->isVisible());
    QVERIFY(haupt.isVisible());
}

void TestForms::aufrufen()
{
    FehlerFaenger fehler;
    Gegenueber g;
    g.setObjectName(QStringLiteral("frmDurchgang"));
    QVERIFY(FormUtil::Aufrufen(&g, "Aufbauen"));
    QCOMPARE(g.aufrufe, 1);
    QVERIFY(fehler.meldungen.isEmpty());
    // An operation the window does not offer: reported, not passed over.
    QVERIFY(!FormUtil::Aufrufen(&g, "CreateButtonListe"));
    QCOMPARE(g.aufrufe, 1);
    QCOMPARE(fehler.meldungen,
             QStringList{"Fehler 438 - Objekt unterstützt diese Eigenschaft oder Methode nicht "
                         "(frmDurchgang.CreateButtonListe)"});
}

void TestForms::fokusNachAblehnung_data()
{
    QTest::addColumn<QString>("zustand");   // of the field named, and of the one after it
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Feld bereit") << "bereit" << "ziel";
    QTest::newRow("Feld gesperrt") << "gesperrt" << "danach";
    QTest::newRow("Feld verborgen") << "verborgen" << "danach";
    QTest::newRow("danach nur der Knopf") << "beide gesperrt" << "erstes";
}

// The focus leaves the button that saved for the field named; when that cannot
// take it, for the next field of the same window in the tab order, also round
// to its first one, but never for a button nor a field of another MDI child.
void TestForms::fokusNachAblehnung()
{
    QFETCH(QString, zustand);
    QFETCH(QString, erwartet);
    QMainWindow haupt;
    auto *mdi = new QMdiArea;
    haupt.setCentralWidget(mdi);
    auto *form = new QWidget;
    auto *l = new QVBoxLayout(form);
    QLineEdit *felder[3];
    for (int i = 0; i < 3; ++i) {
        felder[i] = new QLineEdit(form);
        felder[i]->setObjectName(QStringList{"erstes", "ziel", "danach"}.at(i));
        l->addWidget(felder[i]);
    }
    auto *speichern = new QPushButton(QStringLiteral("&Speichern"), form);
    l->addWidget(speichern);
    QMdiSubWindow *sub = mdi->addSubWindow(form);
    auto *anderes = new QLineEdit;
    anderes->setObjectName(QStringLiteral("anderes"));
    mdi->addSubWindow(anderes)->show();
    sub->show();
    haupt.show();
    haupt.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&haupt));
    mdi->setActiveSubWindow(sub);
    speichern->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(speichern));

    if (zustand == QLatin1String("verborgen"))
        felder[1]->hide();
    else if (zustand != QLatin1String("bereit"))
        felder[1]->setEnabled(false);
    if (zustand == QLatin1String("beide gesperrt"))
        felder[2]->setEnabled(false);
    FormUtil::FokusNachAblehnung(felder[1]);
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), erwartet);
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
