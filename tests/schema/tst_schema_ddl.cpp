// Table definitions of the program as they reach SQL Server.
#include <QtTest>

#include "SchemaQD.h"
#include "clsData.h"
#include "clsSettings.h"

class tst_schema_ddl : public QObject {
    Q_OBJECT
private slots:
    void everySingleBecomesReal_data();
    void everySingleBecomesReal();
    void sqlServerTexts();
};

// Builds one data row per table that SchemaQD::Tables() lists, plus the statement clsSettings
// creates for its own table, so each DDL text is checked on its own.
void tst_schema_ddl::everySingleBecomesReal_data()
{
    QTest::addColumn<QString>("ddl");
    for (const QString &t : SchemaQD::Tables())
        QTest::newRow(qPrintable(t)) << SchemaQD::TableDefinition(t);
    QTest::newRow("clsSettings") << clsSettings::CreateTableStatement();
}

void tst_schema_ddl::everySingleBecomesReal()
{
    QFETCH(QString, ddl);
    QVERIFY(!ddl.isEmpty());
    // ParseSQLServer turns the generic table text into the text that is sent to SQL Server.
    const QString sent = clsData::ParseSQLServer(ddl);
    QVERIFY2(!sent.contains("single", Qt::CaseInsensitive), qPrintable(sent));
    // Every "single" column type must become "real", whether it ends with a comma before the next
    // column or with the closing parenthesis.
    QCOMPARE(sent.count(" real,") + sent.count(" real)"), ddl.count(" single,") + ddl.count(" single)"));
    // " real" may only appear as such a converted type, never elsewhere in the statement.
    QCOMPARE(sent.count(" real") - sent.count(" real,") - sent.count(" real)"), 0);
    // Turning every " real" back into " single" must give the input unchanged, so the type is the
    // only thing the conversion touches.
    QCOMPARE(QString(sent).replace(" real", " single"), ddl);   // nothing else changes
}

void tst_schema_ddl::sqlServerTexts()
{
    // Worked case: Urlaub and ResturlaubVorjahr are single in the definition and come out as real,
    // and the dbo. owner prefix stays.
    QCOMPARE(clsData::ParseSQLServer(SchemaQD::TableDefinition("QD_Jahresurlaub")),
             QStringLiteral("create table dbo.QD_Jahresurlaub(MitarbeiterID int, Jahr int, Urlaub real, "
                            "ResturlaubVorjahr real)"));
    QCOMPARE(clsData::ParseSQLServer(SchemaQD::TableDefinition("FlexzeitProtokoll")),
             QStringLiteral("create table dbo.FlexzeitProtokoll(MitarbeiterID int, Datum datetime, AlterStand real, "
                            "AlteStunden real, NeuerKontostand real, NeueStunden real, SollStunden real, "
                            "IstStunden real, AType int, ModDatum datetime, ModUser int)"));
    // Bracketed column names keep their brackets, and varchar and int columns are not changed.
    QCOMPARE(clsData::ParseSQLServer(SchemaQD::TableDefinition("SettingsQD")),
             QStringLiteral("create table dbo.SettingsQD([Bez] varchar(50), [Type] int, [Value] varchar(250))"));
    // at(1) is the second index of the table, which is the one named _IDX2.
    QCOMPARE(SchemaQD::IndexesOf("QD_Jahresurlaub").at(1).statement(),
             QStringLiteral("create index QD_Jahresurlaub_IDX2 on QD_Jahresurlaub(Jahr)"));
    QCOMPARE(SchemaQD::IndexesOf("QD_Arbeiten").size(), 7);
    // Only QD_GruppenAktionenVerbieten is defined without the owner prefix.
    for (const QString &t : SchemaQD::Tables()) {
        // A definition counts as prefixed only if it starts exactly with "create table
        // dbo.<name>(".
        const bool prefixed = SchemaQD::TableDefinition(t).startsWith("create table dbo." + t + "(");
        QVERIFY2(prefixed == (t != "QD_GruppenAktionenVerbieten"), qPrintable(t));
    }
}

QTEST_GUILESS_MAIN(tst_schema_ddl)
#include "tst_schema_ddl.moc"
