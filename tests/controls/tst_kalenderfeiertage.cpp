// The calendar's own holiday lookup: the program-wide holiday object on a real
// database, asked inside one connection per drawing, across a change of year.
#include "DatePicker.h"
#include "DomainObjects.h"
#include "FixtureDb.h"
#include "clsFeiertage.h"
#include "frmDatepicker.h"

#include <QLabel>
#include <QtTest>

// Checks one path end to end: a real clsFeiertage on the fixture database feeds the holiday names
// and colours that the opened calendar shows.
class tst_kalenderfeiertage : public QObject {
    Q_OBJECT
private slots:
    void standardLookup();
};

void tst_kalenderfeiertage::standardLookup()
{
    FixtureDb fx;
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // ObjFeiertage points at this stack object, so the pointer is reset to nullptr at the end
    // before feiertage goes out of scope.
    clsFeiertage feiertage(fx.db(), *fx.dbUpdates());
    ObjFeiertage = &feiertage;
    // An empty lookup leaves holiday texts to come from ObjFeiertage, which is the case under
    // test.
    frmDatepicker::SetFeiertagLookup({});
    // A fixed today keeps the drawn grid the same whatever day the test runs.
    frmDatepicker::SetHeuteFunktion([] { return QDate(2024, 4, 10); });

    QWidget host;
    auto *dp = new DatePicker(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    struct Fall {
        QString text;
        QDate tag;
        QString name;
    };
    const Fall faelle[] = {
        {QStringLiteral("10.04.2024"), QDate(2024, 3, 31), QStringLiteral("Ostersonntag")},
        {QStringLiteral("10.04.2024"), QDate(2024, 4, 1), QStringLiteral("Ostermontag")},
        {QStringLiteral("10.04.2024"), QDate(2024, 5, 1), QStringLiteral("1. Mai")},
        {QStringLiteral("10.04.2024"), QDate(2024, 4, 2), QString()},
        // December 2025 shows days of 2026 too: the lookup switches years inside one drawing.
        {QStringLiteral("15.12.2025"), QDate(2025, 12, 25), QStringLiteral("1. Weihnachtstag")},
        {QStringLiteral("15.12.2025"), QDate(2025, 12, 31), QStringLiteral("Sylvester")},
        {QStringLiteral("15.12.2025"), QDate(2026, 1, 1), QStringLiteral("Neujahr")},
        {QStringLiteral("15.12.2025"), QDate(2025, 12, 30), QString()},
    };
    for (const Fall &f : faelle) {
        dp->setText(f.text);
        dp->ShowKalender();
        frmDatepicker *k = frmDatepicker::Loaded();
        QVERIFY(k && k->isVisible());
        // The tool-tip label index is 1-based and counted from the grid start; for 1 May 2024 the
        // grid starts on 25 March, so daysTo is 37 and n is 38.
        const int n = int(k->GridStartDatum().daysTo(f.tag)) + 1;
        QCOMPARE(k->lblTag(n)->toolTip(), f.name);
        if (!f.name.isEmpty())
            QCOMPARE(k->TagFarbe(n), KalenderLogik::FarbeBlau);
        QCOMPARE(fx.db().ConnectCount(), 0);   // the drawing released its connection
        // The calendar is hidden after each case so that the next case opens and draws it afresh.
        k->Form_Ausblenden();
    }
    // Any message the fixture collected during the drawings fails the test, and the messages are
    // joined into the failure text.
    QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join(QLatin1Char('\n'))));

    delete dp;
    ObjFeiertage = nullptr;
}

QTEST_MAIN(tst_kalenderfeiertage)
#include "tst_kalenderfeiertage.moc"
