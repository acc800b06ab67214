// On-screen keypad: a key click reaches the focused field as a key stroke, and
// the keys never take the focus.

#include "Tablet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class tst_keypad : public QObject {
    Q_OBJECT
private slots:
    void keysTypeIntoTheFocusedField()
    {
        QWidget w;
        auto *edit = new QLineEdit(&w);
        auto *pad = new Tablet(&w);
        auto *l = new QHBoxLayout(&w);
        l->addWidget(edit);
        l->addWidget(pad);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QSignalSpy enter(edit, &QLineEdit::returnPressed);

        for (int i : {4, 2, 7, 0})
            QTest::mouseClick(pad->Image1[i], Qt::LeftButton);
        QTRY_COMPARE(edit->text(), QStringLiteral("4270"));
        QTest::mouseClick(pad->Image1[11], Qt::LeftButton);   // Backspace
        QTRY_COMPARE(edit->text(), QStringLiteral("427"));
        QTest::mouseClick(pad->Image1[10], Qt::LeftButton);   // Enter
        QTRY_COMPARE(enter.count(), 1);
        QVERIFY(edit->hasFocus());
        for (TabletTaste *t : pad->Image1)
            QCOMPARE(t->focusPolicy(), Qt::NoFocus);

        // Without a focused widget a key goes nowhere.
        edit->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        QTest::mouseClick(pad->Image1[5], Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QStringLiteral("427"));
    }
};

QTEST_MAIN(tst_keypad)
#include "tst_keypad.moc"
