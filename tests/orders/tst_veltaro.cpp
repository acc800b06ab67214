// The Veltaro dealer-system link on its own dealer database (SQLite through an
// ODBC data source): the order check before a save, the connection texts, the
// target hours after a save, the command switch in any letter case, the
// connection dialog and the menu entry after "AppInit".

#include "AndererArbeitsplatz.h"
#include "DealerDb.h"
#include "FixtureDb.h"
#include "Objects.h"
#include "OdbcVerbindung.h"
#include "Startup.h"
#include "VeltaroDienst.h"
#include "clsDMS_Veltaro.h"
#include "frmMain.h"
#include "frmVeltaro_ZDaten.h"
#include "Darstellung.h"
#include "Meldungsboxen.h"
#include "modMeldungen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Records what the clsDMS_Veltaro callbacks did during one test: the warning texts in order, the
// shared connection count at the moment of each warning, and how often the menu and dialog
// callbacks fired.
struct Aufzeichnung {
    QStringList warnungen;
    // Runs parallel to warnungen, so entry i belongs to warning i; the tests expect 0 here,
    // meaning the message is shown while no connection is held.
    QList<int> verbindungenBeiWarnung;   // ConnectCount while a warning shows
    int menue = 0;
    int dialog = 0;
};

// Builds the callback set that clsDMS_Veltaro takes in its constructor. Each lambda captures the
// record by reference, so the record must outlive the object; in these tests both are locals with
// the record declared first, so the object is destroyed first.
clsDMS_Veltaro::Anbindung anbindung(Aufzeichnung &a)
{
    clsDMS_Veltaro::Anbindung b;
    b.menueZeigen = [&a] { ++a.menue; };
    b.dialogOeffnen = [&a] { ++a.dialog; };
    b.warnung = [&a](const QString &text) {
        a.warnungen << text;
        // Sampling the count inside the callback lets auftragspruefung check that the connection
        // is released before the message appears, not merely after the call returns.
        a.verbindungenBeiWarnung << ObjData->ConnectCount();
    };
    return b;
}

// Reads the Soll of one order with a bound parameter. A missing row gives the marker "<keine
// Zeile>" rather than a null QVariant, so a test can tell "no row written" from a row whose Soll
// is null.
QVariant soll(const QString &auftragsnr)
{
    Recordset rs;
    ObjData->GetQueryRecordset(QStringLiteral("select Soll from QD_AuftragsInfo where Auftragsnr = ?"), {auftragsnr},
                               rs);
    return rs.eof() ? QVariant(QStringLiteral("<keine Zeile>")) : rs.value(0);
}

// Same lookup for Garantie, but a missing row gives an invalid QVariant, which toInt turns into 0;
// sollStunden calls it only for orders that are expected to have a row.
QVariant garantie(const QString &auftragsnr)
{
    Recordset rs;
    ObjData->GetQueryRecordset(QStringLiteral("select Garantie from QD_AuftragsInfo where Auftragsnr = ?"),
                               {auftragsnr}, rs);
    return rs.eof() ? QVariant() : rs.value(0);
}

// count(*) returns exactly one row, so value(0) is read without an eof check.
int zeilenZDaten()
{
    Recordset rs;
    ObjData->GetQueryRecordset(QStringLiteral("select count(*) from Veltaro_ZDaten"), rs);
    return rs.value(0).toInt();
}

} // namespace

// QTest runs initTestCase once, then init, the test and cleanup around every test function and
// data row, and cleanupTestCase at the end.
class tst_veltaro : public QObject {
    Q_OBJECT
private:
    // The tests use ok(), error(), newConnection() and the message list of this fixture;
    // messages() holds what the comments below call the common error message.
    std::unique_ptr<FixtureDb> m_fx;
    // Holds the dealer database file; it must outlive m_dealer, which is why cleanupTestCase
    // resets m_dealer first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DealerDb> m_dealer;
    // The message box handler that was active before init installed the recording one; cleanup
    // puts it back.
    modMeldungen::MsgBoxHandler m_alterHandler;
    // Message box texts recorded since init, in order.
    QStringList m_boxen;

    // Stores the connection data through the program's own save call. Because init empties
    // Veltaro_ZDaten, the table then holds only the row written here.
    void setzeDatenquelle(const QString &name, const QString &login = {}, const QString &pw = {})
    {
        QVERIFY(Veltaro::SpeichereZDaten(name, login, pw, QString()));
    }

private slots:
    // Builds the dealer data once for all tests: open orders 100234 with 12 AW, 100235 with 7,
    // 100236 with 1.5, 100237 without an AW value, and an 18-digit order with 24 AW, plus the
    // settled order 200100. The check and target-hours rows depend on exactly these.
    void initTestCase()
    {
        Darstellung::Einrichten();
        m_fx = std::make_unique<FixtureDb>();
        // Stops the whole run with the fixture's error text when the program database is not
        // usable, since every test reads or writes through ObjData.
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
        m_dir = std::make_unique<QTemporaryDir>();
        m_dealer = std::make_unique<DealerDb>(m_dir->path());
        QVERIFY2(m_dealer->addOffen(100234, 12), qPrintable(m_dealer->lastError()));
        QVERIFY(m_dealer->addOffen(100235, 7));
        QVERIFY(m_dealer->addOffen(100236, 1.5));
        QVERIFY(m_dealer->addOffen(100237, QVariant()));
        // The rows below accept this 18-digit number and refuse the 19-digit 1000000000000000000,
        // even though both fit in a 64-bit integer.
        QVERIFY(m_dealer->addOffen(999999999999999999LL, 24));
        QVERIFY(m_dealer->addAbgerechnet(200100));
    }
    // Releases the dealer database before the directory that holds its file, and the fixture last.
    void cleanupTestCase()
    {
        m_dealer.reset();
        m_dir.reset();
        m_fx.reset();
    }
    // Gives every test the same start: Veltaro_ZDaten exists and is empty, QD_AuftragsInfo exists
    // and is empty, the user ODBC configuration lists only the dealer data source, no errors or
    // boxes are recorded, and message boxes are redirected to m_boxen.
    void init()
    {
        // Must also succeed when the table already exists, because init runs before every test and
        // only tabelleBeimErzeugen drops the table.
        QVERIFY(Veltaro::ErzeugeTabelle());
        QVERIFY(ObjData->Execute(QStringLiteral("delete from Veltaro_ZDaten")));
        // Created here only when absent, because sollStundenSchreibfehlerAntwortetTrue drops it;
        // the columns match what soll() and garantie() read.
        if (!ObjData->TableExists(QStringLiteral("QD_AuftragsInfo")))
            QVERIFY(ObjData->Execute(QStringLiteral(
                "create table dbo.QD_AuftragsInfo(Auftragsnr varchar(20) primary key, Soll money, Garantie int)")));
        QVERIFY(ObjData->Execute(QStringLiteral("delete from QD_AuftragsInfo")));
        // Rewriting the configuration undoes tests that register extra data sources such as
        // "Verschwunden", "zeta" or "Alpha".
        DealerDb::writeUserIni({{m_dealer->dsn(), m_dealer->file()}});
        m_fx->clearMessages();
        m_boxen.clear();
        // Aufzeichnen returns the previous handler, and cleanup restores it.
        m_alterHandler = Meldungsboxen::Aufzeichnen(m_boxen);
    }
    // Besides restoring the handler, this requires that no test leaves a connection open: a test
    // that calls Connect must call Disconnect before it ends, or this comparison fails.
    void cleanup()
    {
        modMeldungen::SetMsgBoxHandler(m_alterHandler);
        QCOMPARE(ObjData->ConnectCount(), 0);
    }

    // Constructing a clsDMS_Veltaro creates Veltaro_ZDaten when it is missing, leaves it empty and
    // reports no error.
    void tabelleBeimErzeugen()
    {
        QVERIFY(ObjData->Execute(QStringLiteral("drop table Veltaro_ZDaten")));
        QVERIFY(!ObjData->TableExists(QStringLiteral("Veltaro_ZDaten")));
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVERIFY(ObjData->TableExists(QStringLiteral("Veltaro_ZDaten")));
        QCOMPARE(dms.Bezeichnung(), QStringLiteral("Veltaro"));
        QCOMPARE(zeilenZDaten(), 0);
        // A second object finds the table and leaves it alone.
        clsDMS_Veltaro zweites(anbindung(a));
        // An empty message list shows that neither construction reported an error, including the
        // second one, which met the existing table.
        QVERIFY(m_fx->messages().isEmpty());
    }

    // Each row gives: whether a data source is stored, the action text, the order number as typed,
    // the expected answer, and the expected warning, empty for none.
    void auftragspruefung_data()
    {
        QTest::addColumn<bool>("mitDatenquelle");
        QTest::addColumn<QString>("taetigkeit");
        QTest::addColumn<QString>("auftragsnr");
        QTest::addColumn<bool>("antwort");
        QTest::addColumn<QString>("meldung");
        const QString m1 = Veltaro::Meldung1();
        const QString m2 = Veltaro::Meldung2();
        // "Kommt" is not an order action, so the answer is true without a data source and nothing
        // is shown.
        QTest::newRow("Kommt ohne Datenquelle") << false << "Kommt" << "" << true << "";
        QTest::newRow("Pause mit Text") << true << "Pause" << "abc" << true << "";
        // Action names are compared case-sensitively: lowercase "auftragsarbeit" passes like a
        // non-order action, even with no data source. Command names, by contrast, match in any
        // case, as befehle shows.
        QTest::newRow("kleingeschrieben ist keine Auftragsaktion") << false << "auftragsarbeit" << "1" << true << "";
        QTest::newRow("offener Auftrag") << true << "Auftragsarbeit" << "100234" << true << "";
        QTest::newRow("offen, Auftrag komplett") << true << "Auftrag komplett" << "100235" << true << "";
        QTest::newRow("18 Stellen") << true << "Auftragsarbeit" << "999999999999999999" << true << "";
        // A found but settled order is refused, with its number inserted into the text.
        QTest::newRow("abgerechnet") << true << "Auftrag komplett" << "200100" << false
                                     << "Eine Stempelung auf den Auftrag 200100 ist nicht möglich, da der Auftrag "
                                        "bereits abgerechnet wurde.";
        // The number has valid form but is not in the dealer database.
        QTest::newRow("unbekannt") << true << "Auftragsarbeit" << "4711" << false
                                   << "Eine Stempelung auf den Auftrag 4711 ist nicht möglich, da der Auftrag nicht "
                                      "gefunden werden konnte.";
        // Letters, a leading space (no trimming), a comma, a sign, an empty text, 19 digits and
        // SQL text all get Meldung2 rather than a not-found text, so the form of the number is
        // judged before any lookup result could show.
        QTest::newRow("Buchstaben") << true << "Auftragsarbeit" << "12a4" << false << m2;
        QTest::newRow("Leerzeichen") << true << "Auftragsarbeit" << " 100234" << false << m2;
        QTest::newRow("Komma") << true << "Auftragsarbeit" << "1,5" << false << m2;
        QTest::newRow("Vorzeichen") << true << "Auftragsarbeit" << "-100234" << false << m2;
        QTest::newRow("leer") << true << "Auftragsarbeit" << "" << false << m2;
        QTest::newRow("19 Stellen") << true << "Auftragsarbeit" << "1000000000000000000" << false << m2;
        QTest::newRow("SQL im Text") << true << "Auftragsarbeit" << "1 or 1=1" << false << m2;
        // Meldung1 also wins over a malformed number such as "x", so the stored data source is
        // checked before the number's form.
        QTest::newRow("keine Datenquelle") << false << "Auftragsarbeit" << "100234" << false << m1;
        QTest::newRow("keine Datenquelle, Buchstaben") << false << "Auftragsarbeit" << "x" << false << m1;
    }
    // The sender holds one reference on the shared connection while it asks. A warning must still
    // see ConnectCount 0, so the object releases that reference too before showing the message and
    // takes it up again; after the call the count is back to exactly 1.
    void auftragspruefung()
    {
        QFETCH(bool, mitDatenquelle);
        QFETCH(QString, taetigkeit);
        QFETCH(QString, auftragsnr);
        QFETCH(bool, antwort);
        QFETCH(QString, meldung);
        if (mitDatenquelle)
            setzeDatenquelle(m_dealer->dsn());
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));

        // The sender holds the shared connection while it asks.
        QVERIFY(ObjData->Connect());
        // Argument layout: command name, action, order number at index 2, and an empty fourth
        // value.
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), taetigkeit, auftragsnr, QString()};
        const QVariant r = dms.CommandProc(p);
        QCOMPARE(ObjData->ConnectCount(), 1);
        ObjData->Disconnect();

        QVERIFY(r.isValid());
        QCOMPARE(r.toBool(), antwort);
        // At most one warning is expected per call.
        QCOMPARE(a.warnungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // No connection stays open while a message waits.
        for (int n : std::as_const(a.verbindungenBeiWarnung))
            QCOMPARE(n, 0);
        QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
        // No argument is changed.
        QCOMPARE(p.value(2).toString(), auftragsnr);
    }

    // No data source is stored here, so the check refuses with a warning. The count starts at 0
    // and must end at 0: the object does not leave a connection of its own open.
    void pruefungOhneVerbindungDesSenders()
    {
        // A sender that holds no connection finds none held afterwards either.
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(p).toBool(), false);
        QCOMPARE(a.warnungen.size(), 1);
        QCOMPARE(ObjData->ConnectCount(), 0);
    }

    void datenquelleFehlt()
    {
        // The data source names a file that does not exist: the driver refuses it
        // (no empty database is created), the check refuses with the common error message.
        setzeDatenquelle(QStringLiteral("Verschwunden"));
        // "Verschwunden" is mapped to weg.db, a file that is never created; setzeDatenquelle above
        // stored only the name.
        DealerDb::writeUserIni({{m_dealer->dsn(), m_dealer->file()},
                                {QStringLiteral("Verschwunden"), m_dir->filePath(QStringLiteral("weg.db"))}});
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        // The failure is refused without a warning box. Instead it is reported once as the common
        // error message.
        QCOMPARE(dms.CommandProc(p).toBool(), false);
        QVERIFY(a.warnungen.isEmpty());
        QCOMPARE(m_fx->messages().size(), 1);
        // The file still does not exist, so the failed connection attempt did not create a
        // database.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("weg.db"))));
        // The target-hours step answers True all the same.
        m_fx->clearMessages();
        // The after-save command with the same broken source reports the error once more, still
        // answers true, and writes no Soll row.
        QVariantList q{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(q), QVariant(true));
        QCOMPARE(m_fx->messages().size(), 1);
        QCOMPARE(soll(QStringLiteral("100234")), QVariant(QStringLiteral("<keine Zeile>")));
    }

    void passwortNichtInMeldung()
    {
        // The data source is not in the configuration, so the connection fails; the password
        // contains a semicolon and must not show up in the error text.
        setzeDatenquelle(QStringLiteral("Unbekannte Quelle"), QStringLiteral("dms"), QStringLiteral("Geheim;1"));
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(p).toBool(), false);
        QCOMPARE(m_fx->messages().size(), 1);
        QVERIFY(!m_fx->messages().first().contains(QStringLiteral("Geheim")));
    }

    // Rules shown by the rows: DSN= comes first; UID= and PWD= appear only when a login is stored,
    // with PWD= empty when there is no password; DBQ= comes last; every part ends in a semicolon.
    // A value with a semicolon or a brace is wrapped in braces with "}" doubled, and a missing or
    // empty data source name gives an empty text whatever else is stored.
    void verbindungstext_data()
    {
        QTest::addColumn<QVariant>("odbc");
        QTest::addColumn<QVariant>("login");
        QTest::addColumn<QVariant>("passwort");
        QTest::addColumn<QVariant>("datenbank");
        QTest::addColumn<QString>("text");
        const QVariant null;
        QTest::newRow("nur Datenquelle") << QVariant("Veltaro") << null << null << null << "DSN=Veltaro;";
        QTest::newRow("Login ohne Passwort") << QVariant("Veltaro") << QVariant("dms") << null << null
                                             << "DSN=Veltaro;UID=dms;PWD=;";
        QTest::newRow("Login und Passwort") << QVariant("Veltaro") << QVariant("dms") << QVariant("pw") << null
                                            << "DSN=Veltaro;UID=dms;PWD=pw;";
        // A password without a login is dropped entirely.
        QTest::newRow("Passwort ohne Login") << QVariant("Veltaro") << null << QVariant("pw") << null
                                             << "DSN=Veltaro;";
        QTest::newRow("Datenbank") << QVariant("Veltaro") << null << null << QVariant("D:\\dms\\veltaro.mdb")
                                   << "DSN=Veltaro;DBQ=D:\\dms\\veltaro.mdb;";
        QTest::newRow("alles") << QVariant("Veltaro DMS") << QVariant("dms") << QVariant("pw") << QVariant("x.db")
                               << "DSN=Veltaro DMS;UID=dms;PWD=pw;DBQ=x.db;";
        // The braces keep the semicolon inside the value, so "a;DSN=x" cannot add a second DSN
        // part.
        QTest::newRow("Semikolon im Passwort") << QVariant("Veltaro") << QVariant("dms") << QVariant("a;DSN=x")
                                               << null << "DSN=Veltaro;UID=dms;PWD={a;DSN=x};";
        // Trace: a}b{c has its "}" doubled to a}}b{c and is then wrapped as {a}}b{c}; the "{"
        // stays single.
        QTest::newRow("Klammer im Passwort") << QVariant("Veltaro") << QVariant("dms") << QVariant("a}b{c")
                                             << null << "DSN=Veltaro;UID=dms;PWD={a}}b{c};";
        // The data source name is quoted the same way as the password.
        QTest::newRow("Semikolon im Namen") << QVariant("V;UID=x") << null << null << null << "DSN={V;UID=x};";
        QTest::newRow("keine Datenquelle") << null << QVariant("dms") << QVariant("pw") << null << "";
        QTest::newRow("leere Datenquelle") << QVariant("") << null << null << null << "";
    }
    void verbindungstext()
    {
        QFETCH(QVariant, odbc);
        QFETCH(QVariant, login);
        QFETCH(QVariant, passwort);
        QFETCH(QVariant, datenbank);
        QFETCH(QString, text);
        QVERIFY(ObjData->InsertRow(QStringLiteral("Veltaro_ZDaten"), {{"ODBC_Entry", odbc},
                                                                     {"Login", login},
                                                                     {"Passwort", passwort},
                                                                     {"Database", datenbank}}));
        // Reads the single row that init's empty table plus this insert leave behind.
        QCOMPARE(Veltaro::GetDMSConnectString(), text);
    }
    // With no row at all the text is empty, not a bare "DSN=;".
    void verbindungstextOhneZeile() { QCOMPARE(Veltaro::GetDMSConnectString(), QString()); }

    // Expected Soll in hours is AW / 12 rounded to two places, e.g. 7 / 12 = 0.5833… gives 0.58.
    // An order without an AW value, an unknown order and a settled order leave no QD_AuftragsInfo
    // row.
    void sollStunden_data()
    {
        QTest::addColumn<QString>("auftragsnr");
        QTest::addColumn<QVariant>("erwartet");
        QTest::newRow("12 AW") << "100234" << QVariant(1.0);
        QTest::newRow("7 AW") << "100235" << QVariant(0.58);
        // 1.5 / 12 = 0.125 lies exactly halfway, and rounding to even gives 0.12.
        QTest::newRow("1,5 AW, Hälfte zur geraden") << "100236" << QVariant(0.12);
        // 24 / 12 = 2.0 for the 18-digit order number.
        QTest::newRow("18 Stellen") << "999999999999999999" << QVariant(2.0);
        QTest::newRow("ANZAW_GES leer") << "100237" << QVariant(QStringLiteral("<keine Zeile>"));
        QTest::newRow("nicht gelistet") << "4711" << QVariant(QStringLiteral("<keine Zeile>"));
        QTest::newRow("abgerechnet") << "200100" << QVariant(QStringLiteral("<keine Zeile>"));
    }
    // Both after-save commands run in turn on the same order, so the second run writes over the
    // row from the first and must give the same Soll. The sender holds one connection around each
    // call, and it must still be held afterwards.
    void sollStunden()
    {
        QFETCH(QString, auftragsnr);
        QFETCH(QVariant, erwartet);
        setzeDatenquelle(m_dealer->dsn());
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        for (const char *befehl : {"Durchgang_TaetigkeitBegin_AfterSave", "TagesJournal_TaetigkeitBegin_AfterSave"}) {
            QVERIFY(ObjData->Connect());
            QVariantList p{QString::fromLatin1(befehl), QStringLiteral("Auftragsarbeit"), auftragsnr, QString()};
            QCOMPARE(dms.CommandProc(p), QVariant(true));
            QCOMPARE(ObjData->ConnectCount(), 1);
            ObjData->Disconnect();
            const QVariant s = soll(auftragsnr);
            // Marker rows are compared as text. Numeric ones are compared after scaling by 10000
            // and rounding, because a money value read back as double need not equal the literal
            // bit for bit.
            if (erwartet.typeId() == QMetaType::QString)
                QCOMPARE(s, erwartet);
            else
                QCOMPARE(qRound(s.toDouble() * 10000), qRound(erwartet.toDouble() * 10000));
        }
        QVERIFY(a.warnungen.isEmpty());
        QVERIFY2(m_fx->messages().isEmpty(), qPrintable(m_fx->messages().join('\n')));
        // A newly written row reads Garantie as 0, whether it is stored as null or as zero.
        if (erwartet.typeId() != QMetaType::QString)
            QCOMPARE(garantie(auftragsnr).toInt(), 0);
    }

    void sollStundenRunden_data()
    {
        QTest::addColumn<double>("aw");
        QTest::addColumn<double>("stunden");
        QTest::newRow("12") << 12.0 << 1.0;
        QTest::newRow("7") << 7.0 << 0.58;
        QTest::newRow("1,5") << 1.5 << 0.12;
        QTest::newRow("4,5") << 4.5 << 0.38;     // 0.375 to the even neighbour upwards
        QTest::newRow("0,3") << 0.3 << 0.02;     // 0.025 to the even neighbour downwards
        QTest::newRow("0") << 0.0 << 0.0;
        // 1000 / 12 = 83.333… gives 83.33.
        QTest::newRow("1000") << 1000.0 << 83.33;
    }
    void sollStundenRunden()
    {
        QFETCH(double, aw);
        QFETCH(double, stunden);
        // Both sides are Currency values, so the rounding of SollAusArbeitswerten is checked
        // exactly, not within a floating tolerance.
        QCOMPARE(Veltaro::SollAusArbeitswerten(Currency::fromDouble(aw)), Currency::fromDouble(stunden));
    }

    // Given an existing row with Soll 3.5 and Garantie 1, the after-save step for "Auftrag
    // komplett" replaces Soll with 12 / 12 = 1.0 and keeps Garantie at 1: the write updates Soll
    // only.
    void sollStundenBehaeltGarantie()
    {
        QVERIFY(ObjData->InsertRow(QStringLiteral("QD_AuftragsInfo"),
                                   {{"Auftragsnr", "100234"}, {"Soll", 3.5}, {"Garantie", 1}}));
        setzeDatenquelle(m_dealer->dsn());
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), QStringLiteral("Auftrag komplett"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(p), QVariant(true));
        QCOMPARE(soll(QStringLiteral("100234")).toDouble(), 1.0);
        QCOMPARE(garantie(QStringLiteral("100234")).toInt(), 1);
    }

    void sollStundenAndereAktion()
    {
        // Other actions do not contact the dealer system, with or without a data source.
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), QStringLiteral("Leerlauf"),
                       QStringLiteral("100234"), QString()};
        // Even with no data source, another action gets true, no warning and no Soll row.
        QCOMPARE(dms.CommandProc(p), QVariant(true));
        QVERIFY(a.warnungen.isEmpty());
        QCOMPARE(soll(QStringLiteral("100234")), QVariant(QStringLiteral("<keine Zeile>")));
    }

    // Without a data source the after-save step still answers true. It shows Meldung1 once while
    // the count is 0, and hands the sender back its one connection.
    void sollStundenOhneDatenquelleAntwortetTrue()
    {
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVERIFY(ObjData->Connect());
        QVariantList p{QStringLiteral("TagesJournal_TaetigkeitBegin_AfterSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(p), QVariant(true));
        QCOMPARE(ObjData->ConnectCount(), 1);
        ObjData->Disconnect();
        QCOMPARE(a.warnungen, QStringList{Veltaro::Meldung1()});
        QCOMPARE(a.verbindungenBeiWarnung, QList<int>{0});
    }

    void sollStundenSchreibfehlerAntwortetTrue()
    {
        // A write that fails (the table is gone) shows the common error message and answers True.
        setzeDatenquelle(m_dealer->dsn());
        // Dropping the table makes the Soll write fail while the dealer lookup still succeeds.
        QVERIFY(ObjData->Execute(QStringLiteral("drop table QD_AuftragsInfo")));
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        QVariantList p{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms.CommandProc(p), QVariant(true));
        QCOMPARE(m_fx->messages().size(), 1);
        // After the failed write, no connection and no transaction may be left open.
        QCOMPARE(ObjData->ConnectCount(), 0);
        QVERIFY(!ObjData->InTransaction());
    }

    // Command names match in any case, but the MenuClick target must match exactly. AppInit and
    // MenuClick answer with an invalid QVariant; the other commands in these rows, known or not,
    // answer true.
    void befehle_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<int>("menue");
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QVariant>("antwort");
        QTest::newRow("AppInit") << "AppInit" << "" << 1 << 0 << QVariant();
        QTest::newRow("APPINIT") << "APPINIT" << "" << 1 << 0 << QVariant();
        QTest::newRow("appinit") << "appinit" << "" << 1 << 0 << QVariant();
        QTest::newRow("MenuClick") << "MenuClick" << "VeltaroSchnittstelle" << 0 << 1 << QVariant();
        QTest::newRow("menuclick") << "menuclick" << "VeltaroSchnittstelle" << 0 << 1 << QVariant();
        QTest::newRow("MenuClick andere Schreibung") << "MenuClick" << "veltaroschnittstelle" << 0 << 0 << QVariant();
        QTest::newRow("MenuClick anderes Ziel") << "MenuClick" << "Etwas" << 0 << 0 << QVariant();
        // The capitalised check command is still dispatched as the check; for "Kommt" it passes
        // with no warning.
        QTest::newRow("DURCHGANG_BEFORESAVE") << "DURCHGANG_BEFORESAVE" << "Kommt" << 0 << 0 << QVariant(true);
        QTest::newRow("durchgang_taetigkeitbegin_aftersave") << "durchgang_taetigkeitbegin_aftersave" << "Kommt" << 0
                                                             << 0 << QVariant(true);
        // Commands without their own handling answer true.
        QTest::newRow("Durchgang_AfterSave") << "Durchgang_AfterSave" << "3" << 0 << 0 << QVariant(true);
        QTest::newRow("Durchgang_Load") << "Durchgang_Load" << "" << 0 << 0 << QVariant(true);
        QTest::newRow("unbekannt") << "Irgendwas" << "" << 0 << 0 << QVariant(true);
    }
    void befehle()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, arg1);
        QFETCH(int, menue);
        QFETCH(int, dialog);
        QFETCH(QVariant, antwort);
        Aufzeichnung a;
        clsDMS_Veltaro dms(anbindung(a));
        // When arg1 is empty, only the command name is passed, so AppInit, Durchgang_Load and
        // unknown commands are called with a one-element list.
        QVariantList p{befehl};
        if (!arg1.isEmpty())
            p << arg1 << QString() << QString();
        const QVariant r = dms.CommandProc(p);
        // Validity is compared first, because an invalid answer ("no answer") must not pass as
        // false.
        QCOMPARE(r.isValid(), antwort.isValid());
        if (antwort.isValid())
            QCOMPARE(r.toBool(), antwort.toBool());
        QCOMPARE(a.menue, menue);
        QCOMPARE(a.dialog, dialog);
        // The "Durchgang_BeforeSave" in capitals asks nothing for "Kommt".
        QVERIFY(a.warnungen.isEmpty());
    }

    void datenquellenListe()
    {
        // The list merges the two names written here with "Werkstatt System", which this
        // configuration does not contain, and returns them in ascending order.
        DealerDb::writeUserIni({{QStringLiteral("zeta"), m_dealer->file()},
                                {QStringLiteral("Alpha Quelle"), m_dealer->file()}});
        const QStringList namen = OdbcVerbindung::Datenquellen();
        QCOMPARE(namen, (QStringList{QStringLiteral("Alpha Quelle"), QStringLiteral("Werkstatt System"),
                                     QStringLiteral("zeta")}));
    }

    void dialogLaedtUndSpeichert()
    {
        // With the dealer source and "Alpha" configured, the combo offers three entries with
        // "Alpha" first, selects nothing while no row is stored, and masks the password.
        DealerDb::writeUserIni({{m_dealer->dsn(), m_dealer->file()}, {QStringLiteral("Alpha"), m_dealer->file()}});
        {
            frmVeltaro_ZDaten dlg;
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Veltaro Einstellungen"));
            QCOMPARE(dlg.cbODBC->count(), 3);
            QCOMPARE(dlg.cbODBC->itemText(0), QStringLiteral("Alpha"));
            QCOMPARE(dlg.cbODBC->currentIndex(), -1);
            QCOMPARE(dlg.txtPasswort->echoMode(), QLineEdit::Password);

            // Without a selection the dialog refuses and stays open.
            dlg.show();
            // OK with no selection shows the box, keeps the dialog open and stores nothing.
            dlg.cmdOK->click();
            QCOMPARE(m_boxen, QStringList{QStringLiteral("Wählen Sie eine Datenquelle.")});
            QVERIFY(dlg.isVisible());
            QCOMPARE(zeilenZDaten(), 0);

            dlg.cbODBC->setCurrentIndex(dlg.cbODBC->findText(m_dealer->dsn()));
            // A login made only of spaces is stored as null, the password is stored as typed,
            // spaces included, and an empty database field is stored as null.
            dlg.txtLogin->setText(QStringLiteral("  "));
            dlg.txtPasswort->setText(QStringLiteral(" pw "));
            dlg.txtDatabase->setText(QString());
            dlg.cmdOK->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        // The closing brace destroyed the dialog; exactly one row was written.
        QCOMPARE(zeilenZDaten(), 1);
        Recordset rs;
        QVERIFY(ObjData->GetQueryRecordset(QStringLiteral("select * from Veltaro_ZDaten"), rs));
        QCOMPARE(rs.value("ODBC_Entry").toString(), m_dealer->dsn());
        QVERIFY(rs.isNull("Login"));
        QCOMPARE(rs.value("Passwort").toString(), QStringLiteral(" pw "));   // stored untrimmed
        QVERIFY(rs.isNull("Database"));
        // Blank login: no "UID=" part.
        QCOMPARE(Veltaro::GetDMSConnectString(), QStringLiteral("DSN=Veltaro Test;"));

        // Opened again: the row's values, the entry selected; a second save updates the one row.
        {
            // Reopening loads the stored row: the stored name is selected and the password text is
            // filled in.
            frmVeltaro_ZDaten dlg;
            QCOMPARE(dlg.cbODBC->currentText(), m_dealer->dsn());
            QCOMPARE(dlg.txtPasswort->text(), QStringLiteral(" pw "));
            dlg.cbODBC->setCurrentIndex(dlg.cbODBC->findText(QStringLiteral("Alpha")));
            dlg.txtLogin->setText(QStringLiteral("dms"));
            dlg.cmdOK->click();
        }
        QCOMPARE(zeilenZDaten(), 1);
        // There is still one row, now with Alpha and login dms. " pw " keeps its spaces and needs
        // no braces, because it contains no semicolon or brace.
        QCOMPARE(Veltaro::GetDMSConnectString(), QStringLiteral("DSN=Alpha;UID=dms;PWD= pw ;"));
    }

    // Another workstation saves (or clears) the connection data while the dialog
    // shows them: "&Ok" refuses with the message, writes nothing, stays open and
    // shows the data as stored; a second "&Ok" saves. Unchanged data save at once.
    void dialogVeraltet_data()
    {
        QTest::addColumn<bool>("vorher");       // a row before the dialog opens
        QTest::addColumn<int>("anders");        // 0 nothing, 1 saves other data, 2 clears the table
        QTest::addColumn<QString>("meldung");   // empty: saved
        // Both refusal texts share this start. "geändert" also reloads the stored values into the
        // dialog; "gelöscht" leaves the fields empty.
        const QString was = QStringLiteral("Die Verbindung zur Veltaro-Datenbank wurde inzwischen an einem anderen "
                                           "Arbeitsplatz ");
        QTest::newRow("changed elsewhere")
            << true << 1
            << was + QStringLiteral("geändert. Ihre Änderungen wurden nicht gespeichert; angezeigt wird jetzt der "
                                    "gespeicherte Stand.");
        // A row saved elsewhere when none existed at opening also counts as a change.
        QTest::newRow("first saved elsewhere")
            << false << 1
            << was + QStringLiteral("geändert. Ihre Änderungen wurden nicht gespeichert; angezeigt wird jetzt der "
                                    "gespeicherte Stand.");
        QTest::newRow("removed elsewhere")
            << true << 2 << was + QStringLiteral("gelöscht. Ihre Änderungen wurden nicht gespeichert.");
        QTest::newRow("unchanged") << true << 0 << "";
        QTest::newRow("unchanged, none yet") << false << 0 << "";
    }
    void dialogVeraltet()
    {
        QFETCH(bool, vorher);
        QFETCH(int, anders);
        QFETCH(QString, meldung);
        DealerDb::writeUserIni({{m_dealer->dsn(), m_dealer->file()}, {QStringLiteral("Alpha"), m_dealer->file()}});
        if (vorher)
            setzeDatenquelle(m_dealer->dsn(), QStringLiteral("dms"), QStringLiteral("geheim"));
        // The other workstation uses its own connection from the fixture. Its change runs after
        // the dialog has loaded and is shown.
        AndererArbeitsplatz anderer(m_fx->newConnection());
        frmVeltaro_ZDaten dlg;
        dlg.show();
        anderer.Tut([anders](clsData &db) {
            if (anders == 1)
                QVERIFY(Veltaro::SpeichereZDaten(QStringLiteral("Alpha"), QStringLiteral("werkstatt"),
                                                 QStringLiteral("neu"), QString()));
            else if (anders == 2)
                QVERIFY(db.Execute(QStringLiteral("delete from Veltaro_ZDaten")));
        });
        const QString sql = QStringLiteral("select * from Veltaro_ZDaten");
        // Snapshot of the table after the other workstation's change; a refused OK must leave it
        // exactly like this.
        const QStringList stand = Inhalt(*ObjData, sql);
        dlg.cbODBC->setCurrentIndex(dlg.cbODBC->findText(m_dealer->dsn()));
        dlg.txtLogin->setText(QStringLiteral("ich"));
        dlg.txtPasswort->setText(QStringLiteral("meins"));
        dlg.cmdOK->click();
        if (meldung.isEmpty()) {
            QVERIFY(m_boxen.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(Veltaro::GetDMSConnectString(), QStringLiteral("DSN=Veltaro Test;UID=ich;PWD=meins;"));
            return;
        }
        QCOMPARE(m_boxen, QStringList{meldung});
        QCOMPARE(Inhalt(*ObjData, sql), stand);
        QVERIFY(dlg.isVisible());
        // Still Rejected, because the refused OK did not close or accept the dialog.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The data as stored now.
        const bool zeile = anders == 1;
        QCOMPARE(dlg.cbODBC->currentText(), zeile ? QStringLiteral("Alpha") : QString());
        QCOMPARE(dlg.txtLogin->text(), zeile ? QStringLiteral("werkstatt") : QString());
        QCOMPARE(dlg.txtPasswort->text(), zeile ? QStringLiteral("neu") : QString());
        // A second "&Ok" saves.
        m_boxen.clear();
        dlg.cbODBC->setCurrentIndex(dlg.cbODBC->findText(m_dealer->dsn()));
        dlg.txtLogin->setText(QStringLiteral("ich"));
        dlg.txtPasswort->setText(QStringLiteral("meins"));
        // The second OK starts from the state shown after the refusal, so it saves, leaving a
        // single row either way.
        dlg.cmdOK->click();
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(zeilenZDaten(), 1);
        QCOMPARE(Veltaro::GetDMSConnectString(), QStringLiteral("DSN=Veltaro Test;UID=ich;PWD=meins;"));
    }

    void dialogUnbekannteDatenquelle()
    {
        // The stored name is not in the configuration, so nothing is selected. OK then refuses as
        // if no selection had been made, and the stored name is kept.
        setzeDatenquelle(QStringLiteral("Gibt es nicht"));
        frmVeltaro_ZDaten dlg;
        QCOMPARE(dlg.cbODBC->currentIndex(), -1);
        dlg.cmdOK->click();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Wählen Sie eine Datenquelle.")});
        Recordset rs;
        QVERIFY(ObjData->GetQueryRecordset(QStringLiteral("select ODBC_Entry from Veltaro_ZDaten"), rs));
        QCOMPARE(rs.value(0).toString(), QStringLiteral("Gibt es nicht"));
    }

    void dialogBildschirmfoto()
    {
        setzeDatenquelle(m_dealer->dsn(), QStringLiteral("dms"), QStringLiteral("geheim"));
        frmVeltaro_ZDaten dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Six mask characters for the six letters of "geheim". The picture goes to ARTIFACT_DIR,
        // or to the temporary folder when that variable is not set.
        QVERIFY(!dlg.txtPasswort->displayText().contains(QStringLiteral("geheim")));
        QCOMPARE(dlg.txtPasswort->displayText().size(), 6);
        const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        QVERIFY(dlg.grab().save(QDir(ordner).filePath(QStringLiteral("frmVeltaro_ZDaten.png"))));
    }

    void dialogAbbruch()
    {
        frmVeltaro_ZDaten dlg;
        dlg.show();
        // Cancel after choosing an entry must store nothing.
        dlg.cbODBC->setCurrentIndex(0);
        dlg.cmdCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(zeilenZDaten(), 0);
    }

    void menueNachAppInit()
    {
        // The program's Veltaro object: the main window's entry shows after "AppInit".
        clsDMS *alt = ObjDMS;
        // The test owns the returned object and deletes it below.
        ObjDMS = modAllgemein::ErzeugeVeltaro();
        QVERIFY(ObjDMS);
        QCOMPARE(ObjDMS->Bezeichnung(), QStringLiteral("Veltaro"));
        {
            // A main window built while ObjDMS holds the Veltaro object shows the entry; built
            // with ObjDMS null, it hides it.
            frmMain hauptfenster;
            QVERIFY(hauptfenster.mnuVeltaroSchnittstelle->isVisible());
        }
        delete ObjDMS;
        ObjDMS = nullptr;
        {
            frmMain ohne;
            QVERIFY(!ohne.mnuVeltaroSchnittstelle->isVisible());
        }
        ObjDMS = alt;
    }

    // This object uses the program's own callbacks, so its warning goes through the message box
    // handler that init redirected to m_boxen. With no data source stored, the text is Meldung1.
    void warnungAlsMeldungsfenster()
    {
        // The program's object shows its messages as warning boxes.
        std::unique_ptr<clsDMS> dms(modAllgemein::ErzeugeVeltaro());
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), QStringLiteral("Auftragsarbeit"),
                       QStringLiteral("100234"), QString()};
        QCOMPARE(dms->CommandProc(p).toBool(), false);
        QCOMPARE(m_boxen, QStringList{Veltaro::Meldung1()});
    }
};

// QTEST_MAIN creates the application object and runs the slots of tst_veltaro.
QTEST_MAIN(tst_veltaro)
#include "tst_veltaro.moc"
