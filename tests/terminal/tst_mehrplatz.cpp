// Two terminals (two processes) clocking at the same time on one database file:
// different employees, and the same employee at both terminals at once.

#include "FixtureDb.h"
#include "MitarbeiterCurrency.h"

#include <QProcess>
#include <QtTest>

namespace {
// The flex-time balance of `ma` and the sum of the moves logged for him.
void kontoUndProtokoll(clsData &db, int ma, Currency &konto, Currency &summe)
{
    Recordset rs;
    QVERIFY(db.GetQueryRecordset(
        QStringLiteral("select AlteStunden, NeueStunden from FlexzeitProtokoll where MitarbeiterID=%1").arg(ma), rs));
    summe = Currency();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        summe += Currency::fromVariant(rs.value(1)) - Currency::fromVariant(rs.value(0));
    QVERIFY(db.GetQueryRecordset(
        QStringLiteral("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=%1").arg(ma), rs));
    konto = Currency::fromVariant(rs.value(0));
}
} // namespace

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
            Currency konto, summe;
            kontoUndProtokoll(fx.db(), ma, konto, summe);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(qAbs((konto - summe).raw()) <= 2,
                     qPrintable(QString::number(summe.toDouble()) + " / " + QString::number(konto.toDouble())));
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

    // The same employee clocks at two terminals at nearly the same moment, over and
    // over: Kommt at both, Geht at both, work at one and Geht at the other. Each save
    // checks what the login allowed again in its write transaction, so whichever
    // comes second is refused: the employee never has two shifts at once (no two of
    // his attendances overlap, at most one is open), and the balance is the sum of
    // the logged moves.
    void gleicherMitarbeiterAnZweiTerminals()
    {
        FixtureDb fx;
        QVERIFY2(fx.ok(), qPrintable(fx.error()));
        const int ma = Fixture::Demo::Mechaniker1;
        QVERIFY(fx.db().Execute("update MitarbeiterQD set Flexzeitkonto=0"));
        QVERIFY(fx.db().Execute("insert into Tagesarbeitszeiten (TazID, Bez, AVon, ABis, GVon, GBis, Stunden) "
                                "values (950, 'Früh', #1899/12/30 06:00:00#, #1899/12/30 07:00:00#, #2000/01/01#, "
                                "#2200/01/01#, 1)"));
        QVERIFY(fx.db().Execute(QStringLiteral("insert into MitarbeiterTaz (M_ID, Datum, TazID) values (%1, "
                                               "#2024/03/05#, 950)").arg(ma)));
        fx.db().CloseDriverConnection();

        const int anzahl = 150;
        const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 300);
        QList<QProcess *> prozesse;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(TERMINAL_PEER_EXE),
                     {fx.folder(), "1001", QString::number(anzahl), "wettlauf", start});
            prozesse << p;
        }
        int gespeichert = 0, abgelehnt = 0;
        for (QProcess *p : prozesse) {
            QVERIFY(p->waitForFinished(110000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            const QStringList zahlen = QString::fromUtf8(p->readAllStandardOutput()).simplified().split(' ');
            QCOMPARE(zahlen.size(), 2);
            gespeichert += zahlen.at(0).toInt();
            abgelehnt += zahlen.at(1).toInt();
        }
        QCOMPARE(gespeichert + abgelehnt, 2 * anzahl);
        QVERIFY(gespeichert > anzahl);

        // No two attendances of the employee overlap; at most the last one is open.
        Recordset rs;
        QVERIFY(fx.db().GetQueryRecordset(
            QStringLiteral("select LfdNr, Von, Bis from QD_Anwesenheiten where MitarbeiterID=%1 and Status<>9 "
                           "order by Von, LfdNr").arg(ma), rs));
        QVERIFY(rs.recordCount() > 10);
        QDateTime bisher;
        int offen = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QDateTime von = clsData::GetDateValue(rs.field("Von"));
            const QDateTime bis = clsData::GetDateValue(rs.field("Bis"));
            QVERIFY2(offen == 0, qPrintable(QStringLiteral("Schicht %1 beginnt, während eine andere offen ist")
                                                .arg(rs.value(0).toInt())));
            QVERIFY2(!bisher.isValid() || von >= bisher,
                     qPrintable(QStringLiteral("Schicht %1 überschneidet die vorige").arg(rs.value(0).toInt())));
            if (bis.isValid())
                bisher = bis;
            else
                ++offen;
        }
        // At most one work booking is open.
        QVERIFY(fx.db().GetQueryRecordset(
            QStringLiteral("select count(*) from QD_Arbeiten where MitarbeiterID=%1 and Bis is null").arg(ma), rs));
        QVERIFY(rs.value(0).toInt() <= 1);

        // The balance equals the sum of its logged moves, and it moved.
        Currency konto, summe;
        kontoUndProtokoll(fx.db(), ma, konto, summe);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(konto.raw(), summe.raw());
        QVERIFY(summe.raw() != 0);
        QVERIFY2(fx.messages().isEmpty(), qPrintable(fx.messages().join('\n')));
    }
};

QTEST_GUILESS_MAIN(tst_Mehrplatz)
#include "tst_mehrplatz.moc"
