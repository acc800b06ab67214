// Two terminals (two processes) clocking at the same time on one database file.

#include "FixtureDb.h"
#include "MitarbeiterCurrency.h"

#include <QProcess>
#include <QtTest>

class tst_Mehrplatz : public QObject {
    Q_OBJECT

private slots:
    void zweiProzesse()
    {
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        QVERIFY(fx.db().Execute("update MitarbeiterQD set Flexzeitkonto=0"));
        const int anzahl = 200;
        const QList<QPair<int, QString>> terminals = {{Fixture::Demo::Mechaniker1, "1001"},
                                                      {Fixture::Demo::Mechaniker2, "1002"}};
        QList<QProcess *> prozesse;
        for (const auto &t : terminals) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(TERMINAL_PEER_EXE), {fx.folder(), t.second, QString::number(anzahl)});
            prozesse << p;
        }
        for (QProcess *p : prozesse) {
            QVERIFY(p->waitForFinished(110000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        fx.db().CloseDriverConnection();
        for (const auto &t : terminals) {
            const int ma = t.first;
            Recordset rs;
            const auto zahl = [&](const QString &sql) {
                Recordset r;
                fx.db().GetQueryRecordset(sql.arg(ma), r);
                return r.value(0).toInt();
            };
            // 40 cycles: 40 shifts, 3 work bookings each, every one closed; 4 log rows each.
            QCOMPARE(zahl("select count(*) from QD_Anwesenheiten where MitarbeiterID=%1 and not Bis is null"), 40);
            QCOMPARE(zahl("select count(*) from QD_Arbeiten where MitarbeiterID=%1"), 120);
            QCOMPARE(zahl("select count(*) from QD_Arbeiten where MitarbeiterID=%1 and Bis is null"), 0);
            QCOMPARE(zahl("select count(*) from FlexzeitProtokoll where MitarbeiterID=%1"), 160);
            // The balance equals the sum of its logged moves.
            QVERIFY(fx.db().GetQueryRecordset(
                QStringLiteral("select AlteStunden, NeueStunden from FlexzeitProtokoll where MitarbeiterID=%1").arg(ma), rs));
            Currency summe;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                summe += Currency::fromVariant(rs.value(1)) - Currency::fromVariant(rs.value(0));
            QVERIFY(fx.db().GetQueryRecordset(
                QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(ma), rs));
            QVERIFY2(qAbs((Currency::fromVariant(rs.value(0)) - summe).raw()) <= 2,
                     qPrintable(QString::number(summe.toDouble()) + " / " + rs.value(0).toString()));
            QVERIFY(summe.raw() != 0);
        }
        // Keys unique across both terminals.
        Recordset rs;
        QVERIFY(fx.db().GetQueryRecordset("select count(*), count(distinct LfdNr), max(LfdNr) from QD_Arbeiten", rs));
        QCOMPARE(rs.value(0).toInt(), 240);
        QCOMPARE(rs.value(1).toInt(), 240);
        QCOMPARE(rs.value(2).toInt(), 240);
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }
};

QTEST_GUILESS_MAIN(tst_Mehrplatz)
#include "tst_mehrplatz.moc"
