// Text columns of the file database compare without regard to letter case: the
// order of "order by" and the matches of "=" are those of QString's
// case-insensitive comparison, for plain ASCII texts (the quick path) and for
// texts with umlauts alike.

#include "clsData.h"
#include "modAllgemein.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class tst_nocase : public QObject {
    Q_OBJECT
private slots:
    void sortierungUndGleichheit()
    {
        QTemporaryDir dir;
        // The program folder is a temporary directory holding an empty t.db, and settings.ini
        // names it as DBQ, so the kind 1 connection below opens that file.
        modAllgemein::SetProgramFolder(dir.path());
        QFile(dir.filePath(QStringLiteral("t.db"))).open(QIODevice::WriteOnly);
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 QStringLiteral("t.db"));
        QStringList meldungen;
        // Messages are collected instead of shown; the old handler is restored afterwards, and any
        // collected message fails the test.
        auto alt = modAllgemein::SetFehlerHandler([&](const QString &, const QString &t) { meldungen << t; });
        {
            clsData db;
            db.setDatenbankArt(1);
            QVERIFY(db.Execute(QStringLiteral("create table dbo.T(Name varchar(50))")));
            // The names mix case, umlauts, digits, apostrophes, underscores and an empty text,
            // with pairs such as "Müller" and "MÜLLER" that are equal ignoring case.
            const QStringList namen{"abc",  "ABD",   "ab",     "Ab_",   "a",      "Z",     "zz",    "ä",  "Äb",
                                    "abcÄ", "ABCä",  "100234", "10023", "O'Brien", "o'brien", "_x", "Müller",
                                    "MÜLLER", "müllerin", "", "b", "B1", "b0"};
            for (const QString &n : namen)
                QVERIFY(db.InsertRow(QStringLiteral("T"), {{QStringLiteral("Name"), n}}));
            Recordset rs;
            QVERIFY(db.GetQueryRecordset(QStringLiteral("select Name from T order by Name"), rs));
            QStringList sortiert;
            for (int i = 0; i < rs.recordCount(); ++i)
                sortiert << rs.valueAt(i, 0).toString();
            // Each neighbouring pair must be in non-decreasing case-insensitive order; names equal
            // ignoring case may come in either order.
            for (int i = 1; i < sortiert.size(); ++i)
                QVERIFY2(QString::compare(sortiert.at(i - 1), sortiert.at(i), Qt::CaseInsensitive) <= 0,
                         qPrintable(sortiert.at(i - 1) + QStringLiteral(" > ") + sortiert.at(i)));
            for (const QString &n : namen) {
                // The search value is upper-cased, so the count must equal the names equal to it
                // ignoring case, for example 2 for "müller" (Müller, MÜLLER) and 1 for "müllerin".
                QVERIFY(db.GetQueryRecordset(QStringLiteral("select count(*) from T where Name = ?"), {n.toUpper()}, rs));
                const qint64 erwartet = std::count_if(namen.cbegin(), namen.cend(), [&n](const QString &m) {
                    return QString::compare(m, n, Qt::CaseInsensitive) == 0;
                });
                QCOMPARE(rs.value(0).toLongLong(), erwartet);
            }
            // The connection is closed inside the block, before the error handler is restored.
            db.CloseDriverConnection();
        }
        modAllgemein::SetFehlerHandler(alt);
        QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
    }
};

QTEST_MAIN(tst_nocase)
#include "tst_nocase.moc"
