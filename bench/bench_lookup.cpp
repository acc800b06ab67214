// 10,000 key lookups through clsData::GetQueryRecordset, each without an outer
// Connect (as windows make them), against the same lookups through plain Qt SQL on
// one open connection. Prints both times and their ratio.

#include "clsData.h"
#include "modAllgemein.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lookups = 10000;
    const int rows = 2000;
    QTemporaryDir dir;
    // The settings file lands in the temporary folder, and DBQ names the file relative to it.
    modAllgemein::SetProgramFolder(dir.path());
    // Creates an empty bench.db; the QFile is a temporary, so it is closed at the end of the
    // statement.
    QFile(dir.filePath("bench.db")).open(QIODevice::WriteOnly);
    modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), "Allgemein", "DBQ", "bench.db");

    clsData db;
    db.setDatenbankArt(1);
    db.Execute("create table dbo.Mitarbeiter (MitarbeiterID int, Nachname varchar(50), Vorname varchar(50), Von datetime)");
    // A unique index, so each lookup is a single index search in both runs.
    db.Execute("create unique index IX_MA on Mitarbeiter (MitarbeiterID)");
    {
        clsData::Transaction tx(db);
        for (int i = 1; i <= rows; ++i)
            db.InsertRow("Mitarbeiter", {{"MitarbeiterID", i}, {"Nachname", QString("Name%1").arg(i)},
                                         {"Vorname", "Vorname"}, {"Von", QDate(2020, 1, 1)}});
        tx.commit();
    }
    QVector<int> keys(lookups);
    // bounded(2000) gives 0 to 1999, so keys are 1 to 2000; both runs use the same keys in the
    // same order.
    for (int &k : keys)
        k = 1 + int(QRandomGenerator::global()->bounded(rows));

    QElapsedTimer t;
    t.start();
    qint64 sumA = 0;
    for (int k : keys) {
        Recordset rs;
        db.GetQueryRecordset(QString("select * from Mitarbeiter where MitarbeiterID=%1").arg(k), rs);
        // Summing the IDs lets the end check that both runs found the same rows.
        sumA += rs.value("MitarbeiterID").toInt();
    }
    const qint64 msA = t.elapsed();

    // A named connection on the same file, opened once for all plain lookups.
    QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", "plain");
    plain.setDatabaseName(dir.filePath("bench.db"));
    plain.open();
    t.restart();
    qint64 sumB = 0;
    for (int k : keys) {
        QSqlQuery q(plain);
        q.exec(QString("select * from Mitarbeiter where MitarbeiterID=%1").arg(k));
        if (q.next())
            sumB += q.value("MitarbeiterID").toInt();
    }
    const qint64 msB = t.elapsed();
    plain.close();

    // Exit 0 only when both sums match and clsData takes less than twice the plain time.
    const double ratio = msB > 0 ? double(msA) / double(msB) : 0.0;
    std::printf("GetQueryRecordset: %d lookups in %lld ms\n", lookups, static_cast<long long>(msA));
    std::printf("plain Qt SQL:      %d lookups in %lld ms\n", lookups, static_cast<long long>(msB));
    std::printf("ratio: %.2f (%s)\n", ratio, sumA == sumB ? "same rows" : "ROWS DIFFER");
    return sumA == sumB && ratio < 2.0 ? 0 : 1;
}
