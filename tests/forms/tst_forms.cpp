// Whether a window is loaded, by its exact name.

#include "FormUtil.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void isFormLoaded();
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

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
