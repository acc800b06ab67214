// Opening a database for the program's work: only a database of the scheduling
// application (one with the table Mitarbeiter) is opened, and a file is known to be
// one before anything is written to it. A refused file (foreign, empty, locked by
// another program for its write) stays byte for byte as it was, with no journal or
// write-ahead log beside it; a scheduling database is set up as always (write-ahead
// log, index order), also when another connection has it open or another program
// left an interrupted write in it.

#include "TestDb.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <sqlite3.h>

Q_DECLARE_METATYPE(clsData::Planungsdatenbank)

namespace {

QByteArray pruefsumme(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("fehlt");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Runs statements on the file through a connection of the test's own.
bool ausfuehren(const QString &datei, const QStringList &sql)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("aufbau"));
        db.setDatabaseName(datei);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : sql)
            ok = ok && q.exec(s);
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("aufbau"));
    return ok;
}

// Another application's file: a rollback journal, user_version 0, a text index in
// the NOCASE order.
bool fremdeDatei(const QString &datei)
{
    return ausfuehren(datei, {QStringLiteral("create table Kunden (Nr int, Name varchar(50) collate nocase)"),
                              QStringLiteral("create index ixName on Kunden (Name)"),
                              QStringLiteral("insert into Kunden values (1, 'Öztürk'), (2, 'Ahrens'), (3, 'zahn')")});
}

// A scheduling database as the scheduling application leaves it (rollback journal).
bool planungsdatei(const QString &datei)
{
    return ausfuehren(datei, {QStringLiteral("create table Mitarbeiter (MitarbeiterID int, Name varchar(50) collate nocase)"),
                              QStringLiteral("create index ixName on Mitarbeiter (Name)"),
                              QStringLiteral("insert into Mitarbeiter values (1, 'Berger'), (2, 'Öztürk')")});
}

// Leaves the file as a program that died in the middle of a write leaves it: with a
// hot rollback journal beside it (copies taken while the write was open).
bool unterbrocheneSchreibung(const QString &datei)
{
    const QString kopie = datei + QStringLiteral(".kopie");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schreiber"));
        db.setDatabaseName(datei);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("pragma cache_size=1")) && q.exec(QStringLiteral("begin"))
            && q.exec(QStringLiteral("create table Ballast (x)"))
            && q.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                     "insert into Ballast select randomblob(200) from n"))
            && QFileInfo::exists(datei + QStringLiteral("-journal"))
            && QFile::copy(datei, kopie) && QFile::copy(datei + QStringLiteral("-journal"), kopie + QStringLiteral("-journal"));
        q.exec(QStringLiteral("rollback"));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schreiber"));
    return ok && QFile::remove(datei) && QFile::rename(kopie, datei)
        && QFile::rename(kopie + QStringLiteral("-journal"), datei + QStringLiteral("-journal"));
}

QString pragma(sqlite3 *h, const char *name)
{
    sqlite3_stmt *st = nullptr;
    QString wert;
    if (sqlite3_prepare_v2(h, (QByteArray("PRAGMA ") + name).constData(), -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        wert = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return wert;
}

} // namespace

class tst_planungsdatenbank : public QObject {
    Q_OBJECT

private slots:
    void oeffnen_data()
    {
        QTest::addColumn<QString>("datei");       // how the file is made
        QTest::addColumn<clsData::Planungsdatenbank>("erwartet");
        QTest::addColumn<bool>("unveraendert");   // the file byte for byte as before
        QTest::addColumn<QString>("meldung");     // part of the one message shown; "" none
        using P = clsData::Planungsdatenbank;
        QTest::newRow("foreign file") << "fremd" << P::Fremd << true << "";
        QTest::newRow("empty file") << "leer" << P::Fremd << true << "";
        QTest::newRow("foreign file in another program's write")
            << "fremd, gesperrt" << P::Fremd << true << "";
        QTest::newRow("no database at all") << "zufall" << P::Fehler << true << "ist keine Datenbank";
        QTest::newRow("missing file") << "fehlt" << P::Fehler << true << "nicht gefunden";
        QTest::newRow("scheduling database") << "planung" << P::Offen << false << "";
        QTest::newRow("scheduling database open elsewhere") << "planung, offen" << P::Offen << false << "";
        QTest::newRow("scheduling database, interrupted write")
            << "planung, unterbrochen" << P::Offen << false << "";
        // Here reading the file at all rolls the other program's write back, as
        // every reader of the file does; nothing else is written.
        QTest::newRow("foreign file, interrupted write") << "fremd, unterbrochen" << P::Fremd << false << "";
    }
    void oeffnen()
    {
        QFETCH(QString, datei);
        QFETCH(clsData::Planungsdatenbank, erwartet);
        QFETCH(bool, unveraendert);
        QFETCH(QString, meldung);

        TestDb t(QStringLiteral("werkstatt.db"));
        const QString pfad = t.path(QStringLiteral("werkstatt.db"));
        if (datei.startsWith(QLatin1String("fremd")))
            QVERIFY(fremdeDatei(pfad));
        else if (datei.startsWith(QLatin1String("planung")))
            QVERIFY(planungsdatei(pfad));
        else if (datei == QLatin1String("zufall")) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray b(8192, Qt::Uninitialized);
            QRandomGenerator zufall(7);
            for (char &c : b)
                c = char(zufall.bounded(256));
            f.write(b);
        } else if (datei == QLatin1String("fehlt")) {
            QVERIFY(QFile::remove(pfad));
        }
        if (datei.endsWith(QLatin1String("unterbrochen")))
            QVERIFY(unterbrocheneSchreibung(pfad));
        const QByteArray vorher = pruefsumme(pfad);

        // Another program holds the file for its own write, not yet committed.
        QSqlDatabase anderes;
        if (datei.endsWith(QLatin1String("gesperrt"))) {
            anderes = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anderes"));
            anderes.setDatabaseName(pfad);
            QVERIFY(anderes.open());
            QSqlQuery q(anderes);
            QVERIFY(q.exec(QStringLiteral("begin immediate")));
            QVERIFY(q.exec(QStringLiteral("insert into Kunden values (4, 'Xaver')")));
        }
        // The program already runs on the file (a second instance starts).
        clsData ersteInstanz;
        if (datei.endsWith(QLatin1String("offen"))) {
            ersteInstanz.setDatenbankArt(1);
            QVERIFY(ersteInstanz.Connect());
        }

        const clsData::Planungsdatenbank ergebnis = t.db->ConnectPlanungsdatenbank();
        QCOMPARE(ergebnis, erwartet);
        QCOMPARE(t.db->IsConnected(), erwartet == clsData::Planungsdatenbank::Offen);
        const QStringList meldungen = t.takeMessages();
        if (meldung.isEmpty()) {
            QVERIFY2(meldungen.isEmpty(), qPrintable(meldungen.join('\n')));
        } else {
            QCOMPARE(meldungen.size(), 1);
            QVERIFY2(meldungen.first().contains(meldung), qPrintable(meldungen.first()));
        }

        if (erwartet == clsData::Planungsdatenbank::Offen) {
            // Set up as the program works on it, and writable.
            sqlite3 *h = t.db->SqliteHandle();
            QVERIFY(h);
            QCOMPARE(pragma(h, "journal_mode"), QStringLiteral("wal"));
            // Its indexes are in SQLite's own order: nothing to rebuild, nothing marked.
            QCOMPARE(pragma(h, "user_version"), QStringLiteral("0"));
            QVERIFY(t.db->Execute(QStringLiteral("insert into Mitarbeiter (MitarbeiterID, Name) values (3, 'Neu')")));
            QVERIFY(t.db->Disconnect());
        } else {
            if (unveraendert)
                QCOMPARE(pruefsumme(pfad), vorher);
            if (datei == QLatin1String("fehlt"))
                QVERIFY(!QFileInfo::exists(pfad));
            // Nothing of ours beside it (another program's own journal aside).
            QVERIFY(!QFileInfo::exists(pfad + QStringLiteral("-wal")));
            QVERIFY(!QFileInfo::exists(pfad + QStringLiteral("-shm")));
            QCOMPARE(QFileInfo::exists(pfad + QStringLiteral("-journal")), anderes.isOpen());
        }
        if (anderes.isOpen()) {
            // The other program's write goes on undisturbed.
            QSqlQuery q(anderes);
            QVERIFY(q.exec(QStringLiteral("commit")));
            q = QSqlQuery();
            anderes.close();
        }
        anderes = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("anderes"));
        ersteInstanz.Schliessen();
        t.db->Schliessen();
    }

    // A connection already open (start-up after a Connect, or on the pooled
    // connection) is asked through it: a foreign file is still refused.
    void offeneVerbindung()
    {
        TestDb t;
        QVERIFY(fremdeDatei(t.path(QStringLiteral("test.db"))));
        QVERIFY(t.db->Connect());
        QCOMPARE(t.db->ConnectPlanungsdatenbank(), clsData::Planungsdatenbank::Fremd);
        QCOMPARE(t.db->ConnectCount(), 1);
        QVERIFY(t.db->Disconnect());
        QVERIFY(t.takeMessages().isEmpty());
    }

    // Without connection values nothing is tried and nothing shown.
    void ohneWerte()
    {
        TestDb t;
        modAllgemein::SetIniWert(modAllgemein::SettingsIniPath(), QStringLiteral("Allgemein"), QStringLiteral("DBQ"),
                                 QString());
        t.db->setDatenbankArt(1);
        QCOMPARE(t.db->ConnectPlanungsdatenbank(), clsData::Planungsdatenbank::Fehler);
        QVERIFY(t.takeMessages().isEmpty());
    }
};

QTEST_MAIN(tst_planungsdatenbank)
#include "tst_planungsdatenbank.moc"
