// Whether a window is loaded, by its exact name; closing one window wherever it
// is hosted; a call handed to another window that does not offer it is said.

#include "FehlerFaenger.h"
#include "FormUtil.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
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

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
