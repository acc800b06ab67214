// The month text of the evaluation dialogs.
#include "Monatstext.h"

#include <QtTest>

class tst_monatstext : public QObject {
    Q_OBJECT
private slots:
    // Each row steps the text one month in direction richtung; a valid month/year text comes back
    // normalized, without leading zeros or blanks, and the year wraps: "12/2024" forward gives
    // "1/2025" and "1/2025" back gives "12/2024".
    void schritt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Dezember vor") << "12/2024" << 1 << "1/2025";
        QTest::newRow("Januar zurueck") << "1/2025" << -1 << "12/2024";
        QTest::newRow("Mitte vor") << "5/2024" << 1 << "6/2024";
        QTest::newRow("Mitte zurueck") << "5/2024" << -1 << "4/2024";
        QTest::newRow("fuehrende Null") << "03/2024" << 1 << "4/2024";
        // Blanks around both parts are accepted and dropped: " 3 / 2024 " one month back gives
        // "2/2024".
        QTest::newRow("Blanks") << " 3 / 2024 " << -1 << "2/2024";
        // From here on each row expects the text back unchanged, so the step buttons never rewrite
        // a text that is not "month/year" with a month from 1 to 12.
        QTest::newRow("anderer Trenner") << "3-2024" << 1 << "3-2024";
        QTest::newRow("drei Teile") << "3/2024/1" << 1 << "3/2024/1";
        QTest::newRow("leerer Teil") << "/2024" << 1 << "/2024";
        QTest::newRow("Monatsname") << "März/2024" << -1 << "März/2024";
        QTest::newRow("leer") << "" << 1 << "";
        QTest::newRow("Monat 0") << "0/2024" << 1 << "0/2024";
        QTest::newRow("Monat 13") << "13/2024" << 1 << "13/2024";
        // A two-digit year is not widened, and a decimal or signed month is not rounded or
        // clamped; all of them stay as typed.
        QTest::newRow("Jahr zweistellig") << "3/24" << 1 << "3/24";
        QTest::newRow("Dezimalpunkt") << "3.0/2024" << 1 << "3.0/2024";
        QTest::newRow("negativ") << "-3/2024" << 1 << "-3/2024";
    }
    void schritt()
    {
        QFETCH(QString, text);
        QFETCH(int, richtung);
        QFETCH(QString, erwartet);
        // Schritt takes the text and the direction, +1 forward or -1 back, and returns the new
        // text.
        QCOMPARE(Monatstext::Schritt(text, richtung), erwartet);
    }

    // Each row gives the first and last day the parsed month must span; an invalid erster marks a
    // text that Pruefen must reject.
    void pruefen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("erster");
        QTest::addColumn<QDate>("letzter");   // invalid: the warning
        // Leap years count: February 2024 ends on the 29th, February 2023 on the 28th.
        QTest::newRow("Schaltjahr Februar") << "2/2024" << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("Gemeinjahr Februar") << "2/2023" << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::newRow("Dezember") << "12/2024" << QDate(2024, 12, 1) << QDate(2024, 12, 31);
        QTest::newRow("fuehrende Null") << "03/2024" << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        QTest::newRow("April") << "4/2024" << QDate(2024, 4, 1) << QDate(2024, 4, 30);
        QTest::newRow("Monat 0") << "0/2024" << QDate() << QDate();
        // Year 0 is refused whether written "0" or "0000", and so is a five-digit year.
        QTest::newRow("Jahr 0") << "3/0" << QDate() << QDate();
        QTest::newRow("Jahr 0000") << "3/0000" << QDate() << QDate();
        QTest::newRow("Monat 13") << "13/2024" << QDate() << QDate();
        QTest::newRow("Jahr fuenfstellig") << "3/20245" << QDate() << QDate();
        QTest::newRow("anderer Trenner") << "3-2024" << QDate() << QDate();
        QTest::newRow("drei Teile") << "3/2024/1" << QDate() << QDate();
        QTest::newRow("leerer Teil") << "3/" << QDate() << QDate();
        QTest::newRow("Monatsname") << "März/2024" << QDate() << QDate();
        QTest::newRow("leer") << "" << QDate() << QDate();
    }
    void pruefen()
    {
        QFETCH(QString, text);
        QFETCH(QDate, erster);
        QFETCH(QDate, letzter);
        const auto m = Monatstext::Pruefen(text);
        // The result of Pruefen tests as a bool; it must be empty exactly when erster is invalid,
        // and only a non-empty result has its days compared.
        QCOMPARE(bool(m), erster.isValid());
        if (m) {
            QCOMPARE(m->ersterTag(), erster);
            QCOMPARE(m->letzterTag(), letzter);
        }
    }

    void text()
    {
        // Text drops the day of a date and writes the month without a leading zero; Warnung is the
        // message the dialog shows for a bad month.
        QCOMPARE(Monatstext::Text(QDate(2024, 5, 17)), QStringLiteral("5/2024"));
        QCOMPARE(Monatstext::Text(12, 2023), QStringLiteral("12/2023"));
        QCOMPARE(Monatstext::Warnung, QStringLiteral("Bitte geben Sie einen gültigen Monat ein."));
    }
};

QTEST_MAIN(tst_monatstext)
#include "tst_monatstext.moc"
