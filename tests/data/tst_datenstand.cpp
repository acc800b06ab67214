// A record as a window loaded it, compared at the save with what another
// workstation (a second connection on the same file) stored meanwhile.

#include "Datenstand.h"
#include "TestDb.h"

#include <QtTest>

// Each test gets a fresh TestDb with the tables Team and TeamTag, plus a second clsData connection
// on the same file that plays the other workstation; the first connection always does the reading
// and checking.
class tst_datenstand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void befund_data();
    void befund();
    void imSchreibvorgang();
    void verweis();
    void ausGelesenenZeilen();
    void meldungen();

private:
    // The test database; its messages list collects every error message shown, and cleanup fails
    // the test if any message was not taken.
    std::unique_ptr<TestDb> t;
    // The other workstation: after each write the tests close its driver connection before the
    // first connection checks the stand.
    std::unique_ptr<clsData> anderer;
};

void tst_datenstand::init()
{
    // Team gets row 1 ('Lack', Reserve 10) and row 2 ('Mechanik', Reserve null), both with DelKZ
    // 0; TeamTag gets days 1 to 3 with 8 hours each, all for team 1.
    t = std::make_unique<TestDb>();
    clsData &db = *t->db;
    QVERIFY(db.Execute(QStringLiteral("create table Team (TeamID long, Bez text(50), Reserve double, DelKZ long)")));
    QVERIFY(db.Execute(QStringLiteral("create table TeamTag (TeamID long, Tag long, Stunden double)")));
    QVERIFY(db.Execute(QStringLiteral("insert into Team values (1, 'Lack', 10, 0)")));
    QVERIFY(db.Execute(QStringLiteral("insert into Team values (2, 'Mechanik', null, 0)")));
    for (int tag = 1; tag <= 3; ++tag)
        QVERIFY(db.Execute(QStringLiteral("insert into TeamTag values (1, ?, 8)"), {tag}));
    // The set-up connection closes its driver connection before the second connection is created.
    db.CloseDriverConnection();
    anderer = std::make_unique<clsData>();
    anderer->setDatenbankArt(1);
}

void tst_datenstand::cleanup()
{
    // The second connection is closed before the messages are checked, so a message it raises
    // while closing is counted too.
    if (anderer)
        anderer->Schliessen();
    anderer.reset();
    if (t)
        QVERIFY2(t->messages.isEmpty(), qPrintable(t->messages.join('\n')));
    t.reset();
}

// Each row gives the other workstation's statement and the result Pruefen must report for the
// stand of team 1 and its day rows.
void tst_datenstand::befund_data()
{
    QTest::addColumn<QString>("aenderung");   // what the other workstation does
    QTest::addColumn<int>("befund");
    const int gleich = int(Datenstand::Befund::Gleich), geaendert = int(Datenstand::Befund::Geaendert),
              geloescht = int(Datenstand::Befund::Geloescht);
    // An empty statement means the other workstation writes nothing (see befund).
    QTest::newRow("nichts") << QString() << gleich;
    QTest::newRow("anderer Datensatz") << "update Team set Bez='Karosserie' where TeamID=2" << gleich;
    // Storing the value that is already there counts as no change: the check compares contents,
    // not whether a write took place.
    QTest::newRow("dasselbe noch einmal") << "update Team set Bez='Lack' where TeamID=1" << gleich;
    QTest::newRow("Name") << "update Team set Bez='Lackiererei' where TeamID=1" << geaendert;
    // A change of letter case alone counts as a change.
    QTest::newRow("nur Großschreibung") << "update Team set Bez='LACK' where TeamID=1" << geaendert;
    QTest::newRow("Zahl") << "update Team set Reserve=10.5 where TeamID=1" << geaendert;
    // Reserve going from 10 to null is a change, so null is told apart from a stored number.
    QTest::newRow("leer gemacht") << "update Team set Reserve=null where TeamID=1" << geaendert;
    // Setting the delete mark is only a change; only a missing Team row gives Geloescht.
    QTest::newRow("als gelöscht markiert") << "update Team set DelKZ=1 where TeamID=1" << geaendert;
    // The day rows added with Dazu are part of the stand, so a changed, added or removed day row
    // is a change of the whole record.
    QTest::newRow("Tageszeile geändert") << "update TeamTag set Stunden=7.5 where TeamID=1 and Tag=2" << geaendert;
    QTest::newRow("Tageszeile dazu") << "insert into TeamTag values (1, 4, 6)" << geaendert;
    QTest::newRow("Tageszeile weg") << "delete from TeamTag where TeamID=1 and Tag=3" << geaendert;
    QTest::newRow("gelöscht") << "delete from Team where TeamID=1" << geloescht;
}

void tst_datenstand::befund()
{
    QFETCH(QString, aenderung);
    QFETCH(int, befund);
    clsData &db = *t->db;
    // Lesen runs the query with its bound values and keeps the rows it returns as the stand.
    Datenstand stand = Datenstand::Lesen(db, QStringLiteral("select Bez, Reserve, DelKZ from Team where TeamID=?"), {1});
    // Dazu returns whether its query succeeded; Gefunden is true because team 1 exists.
    QVERIFY(stand.Dazu(db, QStringLiteral("select Tag, Stunden from TeamTag where TeamID=? order by Tag"), {1}));
    QVERIFY(stand.Gefunden());
    if (!aenderung.isEmpty())
        QVERIFY(anderer->Execute(aenderung));
    anderer->CloseDriverConnection();
    // Pruefen reruns the stand's queries on the first connection and compares the result with the
    // rows kept.
    QCOMPARE(int(stand.Pruefen(db)), befund);
}

// The comparison runs inside the save's write transaction: the other workstation
// cannot write between check and save, and an empty stand (a new record) is current.
void tst_datenstand::imSchreibvorgang()
{
    clsData &db = *t->db;
    const Datenstand stand = Datenstand::Lesen(db, QStringLiteral("select Bez from Team where TeamID=?"), {1});
    QVERIFY(anderer->Execute(QStringLiteral("update Team set Bez='Lackiererei' where TeamID=1")));
    anderer->CloseDriverConnection();
    {
        // The check runs while this transaction is open; its scope ends with the block.
        clsData::Transaction tx(db);
        QVERIFY(tx.ok());
        QCOMPARE(stand.Pruefen(db), Datenstand::Befund::Geaendert);
        // A default-constructed stand is empty and always checks as Gleich, so a record that was
        // never stored passes the check.
        QCOMPARE(Datenstand().Pruefen(db), Datenstand::Befund::Gleich);
        QVERIFY(Datenstand().IstLeer());
    }
    // A stand on a table that is gone reads with the common error message.
    QVERIFY(db.Execute(QStringLiteral("drop table TeamTag")));
    Datenstand weg;
    // Dazu fails on the dropped table, leaves the stand empty and raises exactly one message,
    // which is taken so cleanup passes.
    QVERIFY(!weg.Dazu(db, QStringLiteral("select * from TeamTag")));
    QVERIFY(weg.IstLeer());
    QCOMPARE(t->takeMessages().size(), 1);
}

// Verweis needs no stored stand: it reports Gleich if the query finds a row, Geloescht if it finds
// none, and Fehler with one message if the query fails.
void tst_datenstand::verweis()
{
    clsData &db = *t->db;
    const QString sql = QStringLiteral("select TeamID from Team where TeamID=? and DelKZ=0");
    QCOMPARE(Datenstand::Verweis(db, sql, {1}), Datenstand::Befund::Gleich);
    // With DelKZ set, the query's DelKZ=0 condition finds no row, so the reference reads as
    // deleted, unlike in befund, where the same update was only Geaendert.
    QVERIFY(anderer->Execute(QStringLiteral("update Team set DelKZ=1 where TeamID=1")));
    anderer->CloseDriverConnection();
    QCOMPARE(Datenstand::Verweis(db, sql, {1}), Datenstand::Befund::Geloescht);
    QCOMPARE(Datenstand::Verweis(db, QStringLiteral("select x from Fehlt"), {}), Datenstand::Befund::Fehler);
    QCOMPARE(t->takeMessages().size(), 1);
}

// One query for many records, each keeping its share: a stand of a share compares
// like one its own query read, and a share that does not match what is stored is
// no stand of it.
void tst_datenstand::ausGelesenenZeilen()
{
    clsData &db = *t->db;
    // Team 2 gets one day row, so the single query below returns three rows for team 1 and one for
    // team 2.
    QVERIFY(db.Execute(QStringLiteral("insert into TeamTag values (2, 1, 6)")));
    Recordset rs;
    QVERIFY(db.GetQueryRecordset(QStringLiteral("select TeamID, Tag, Stunden from TeamTag order by TeamID, Tag"), rs));
    QVector<QVector<QVariant>> eins, zwei;
    for (int r = 0; r < rs.rawRowCount(); ++r)
        (rs.rawRow(r).at(0).toInt() == 1 ? eins : zwei) << rs.rawRow(r);
    const QString sql = QStringLiteral("select TeamID, Tag, Stunden from TeamTag where TeamID=? order by Tag");
    // Aus builds a stand from rows that were already read, together with the query and values that
    // would read them.
    const Datenstand s1 = Datenstand::Aus(sql, {1}, eins), s2 = Datenstand::Aus(sql, {2}, zwei);
    QVERIFY(s1.Gefunden());
    QCOMPARE(s1.Pruefen(db), Datenstand::Befund::Gleich);
    QCOMPARE(s2.Pruefen(db), Datenstand::Befund::Gleich);
    // Team 2's query with team 1's three rows does not match the one stored row, so the share is
    // Geaendert.
    QCOMPARE(Datenstand::Aus(sql, {2}, eins).Pruefen(db), Datenstand::Befund::Geaendert);
    QVERIFY(anderer->Execute(QStringLiteral("update TeamTag set Stunden=7 where TeamID=2")));
    anderer->CloseDriverConnection();
    QCOMPARE(s1.Pruefen(db), Datenstand::Befund::Gleich);
    QCOMPARE(s2.Pruefen(db), Datenstand::Befund::Geaendert);
    QVERIFY(anderer->Execute(QStringLiteral("delete from TeamTag where TeamID=2")));
    anderer->CloseDriverConnection();
    // Once the query finds no rows at all, the stand reads as deleted.
    QCOMPARE(s2.Pruefen(db), Datenstand::Befund::Geloescht);
}

void tst_datenstand::meldungen()
{
    // Bezeichnung joins the kind word and the name in „…“ quotation marks; without a name it gives
    // "Der Datensatz".
    const QString team = Datenstand::Bezeichnung(QStringLiteral("Das Team"), QStringLiteral("Lack"));
    QCOMPARE(team, QStringLiteral("Das Team „Lack“"));
    QCOMPARE(Datenstand::Bezeichnung(QString()), QStringLiteral("Der Datensatz"));
    QVERIFY(Datenstand::Meldung(Datenstand::Befund::Geaendert, team)
                .startsWith(QStringLiteral("Das Team „Lack“ wurde inzwischen an einem anderen Arbeitsplatz geändert.")));
    QVERIFY(Datenstand::Meldung(Datenstand::Befund::Geloescht, team).contains(QStringLiteral("gelöscht")));
    // Gleich gives an empty message, so callers can test isEmpty to decide whether to show
    // anything.
    QVERIFY(Datenstand::Meldung(Datenstand::Befund::Gleich, team).isEmpty());
    // A refused delete says what it did not do.
    QCOMPARE(Datenstand::Meldung(Datenstand::Befund::Geaendert, team, Datenstand::Vorgang::Loeschen),
             QStringLiteral("Das Team „Lack“ wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts "
                            "gelöscht; angezeigt wird jetzt der gespeicherte Stand."));
    QCOMPARE(Datenstand::Meldung(Datenstand::Befund::Geloescht, team, Datenstand::Vorgang::Loeschen),
             QStringLiteral("Das Team „Lack“ wurde bereits an einem anderen Arbeitsplatz gelöscht."));
    QVERIFY(Datenstand::MeldungVerweisGeloescht(team).contains(QStringLiteral("nicht mehr gewählt")));
}

QTEST_GUILESS_MAIN(tst_datenstand)
#include "tst_datenstand.moc"
