// The common error message, settings.ini access, colours and the rights string.

#include "modAllgemein.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace modAllgemein;

// Qt Test fixture: each private slot is one test case, and each slot ending in _data supplies the
// rows that the slot of the same name without _data runs once per row.
class TestCommon : public QObject {
    Q_OBJECT
private slots:
    void fehlerText();
    void iniRead_data();
    void iniRead();
    void iniWriteKeepsTheRest();
    void iniAnsiFile();
    void subtractFarbe_data();
    void subtractFarbe();
    void rights_data();
    void rights();
    void loginState();
};

void TestCommon::fehlerText()
{
    QStringList shown;
    const auto old = SetFehlerHandler([&](const QString &caption, const QString &text) { shown << caption + "|" + text; });
    ShowFehler(5, "x");
    SetErr(-2147217865, "[SQLite] no such table: Nirgends");
    // With number 0, ShowFehler reports the last error stored by SetErr, whatever text is passed.
    // The expected list therefore holds that SQLite error twice, and "ignored" never appears.
    ShowFehler(0, "");
    ShowFehler(0, "ignored");
    SetFehlerHandler(old);
    QCOMPARE(shown, QStringList({"Quandro|Fehler 5 - x",
                                 "Quandro|Fehler -2147217865 - [SQLite] no such table: Nirgends",
                                 "Quandro|Fehler -2147217865 - [SQLite] no such table: Nirgends"}));
}

void TestCommon::iniRead_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // CRLF line ends and blanks around "=" and after the value check that reading trims both
    // sides.
    const QString base = "[Allgemein]\r\nDBQ = daten.db  \r\nDatenbankart=SQL-Server\r\nQ=\"in quotes\"\r\n"
                         "[Other]\r\nDBQ=other\r\n";
    QTest::newRow("blanks removed") << base << "Allgemein" << "DBQ" << "daten.db";
    QTest::newRow("names without case") << base << "ALLGEMEIN" << "dbq" << "daten.db";
    QTest::newRow("other section") << base << "other" << "DBQ" << "other";
    QTest::newRow("quotes dropped") << base << "Allgemein" << "Q" << "in quotes";
    QTest::newRow("missing key") << base << "Allgemein" << "Fehlt" << "<default>";
    QTest::newRow("missing section") << base << "Nirgends" << "DBQ" << "<default>";
    // An 1100-character value comes back cut to 1023 characters.
    QTest::newRow("long value cut") << "[A]\nK=" + QString(1100, 'x') + "\n" << "A" << "K" << QString(1023, 'x');
    // A line starting with ';' is skipped, so the later K=2 is the one read.
    QTest::newRow("comment line") << "[A]\n;K=1\nK=2\n" << "A" << "K" << "2";
}

void TestCommon::iniRead()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QFETCH(QString, content);
    f.write(content.toUtf8());
    f.close();
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(GetIniWert(file, section, key, "<default>"), expected);
    // An ini file that does not exist gives back the default and no error.
    QCOMPARE(GetIniWert(dir.filePath("fehlt.ini"), section, key, "<default>"), QString("<default>"));
}

void TestCommon::iniWriteKeepsTheRest()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    SetIniWert(file, "Allgemein", "DBQ", "a.db");          // creates file and section
    SetIniWert(file, "QD_Zusatzanwendungen", "Anzahl", "1");
    SetIniWert(file, "allgemein", "dbq", "b.db");          // replaces without regard to case
    SetIniWert(file, "Allgemein", "Tablet", "1");          // added to its own section
    QCOMPARE(GetIniWert(file, "Allgemein", "DBQ", ""), QString("b.db"));
    QCOMPARE(GetIniWert(file, "Allgemein", "Tablet", ""), QString("1"));
    QCOMPARE(GetIniWert(file, "QD_Zusatzanwendungen", "Anzahl", ""), QString("1"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QCOMPARE(text.count("[Allgemein]", Qt::CaseInsensitive), 1);
    // A new key goes to the end of its own section, before the next header, not to the end of the
    // file.
    QVERIFY(text.indexOf("Tablet=1") < text.indexOf("[QD_Zusatzanwendungen]"));
}

void TestCommon::iniAnsiFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Allgemein]\r\nFirma=M\xfcller GmbH\r\n"));    // written on Windows
    f.close();
    QCOMPARE(GetIniWert(file, "Allgemein", "Firma", ""), QString("Müller GmbH"));
    SetIniWert(file, "Allgemein", "DBQ", "x.db");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("M\xfcller GmbH\r\nDBQ=x.db\r\n"));
}

void TestCommon::subtractFarbe_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    // Each colour channel is subtracted on its own and clamped at zero. For "per channel":
    // 0x80-0x10=0x70, 0xFF-0xF0=0x0F, and 0x10-0x20 goes below zero, so 0x00, giving 0x700F00.
    QTest::newRow("green") << 0x00FF00 << 0x888888 << 0x007700;
    QTest::newRow("white") << 0xFFFFFF << 0x222222 << 0xDDDDDD;
    QTest::newRow("brighter subtrahend") << 0x101010 << 0x202020 << 0;
    QTest::newRow("per channel") << 0x80FF10 << 0x10F020 << 0x700F00;
}

void TestCommon::subtractFarbe()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QCOMPARE(SubtractFarbe(a, b), expected);
}

void TestCommon::rights_data()
{
    QTest::addColumn<QString>("rechte");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("positions");   // positions 1..4 granted
    QTest::newRow("foreman") << "1101" << 3 << "1101";
    // Positions past the end of the string count as not granted, so "111" has no right 4.
    QTest::newRow("admin") << "111" << 4 << "1110";
    QTest::newRow("evaluations") << "11" << 2 << "1100";
    QTest::newRow("user") << "1" << 1 << "1000";
    QTest::newRow("none") << "0000" << 0 << "0000";
    // An empty string gives group 0 and no rights at all.
    QTest::newRow("empty") << "" << 0 << "0000";
}

void TestCommon::rights()
{
    QFETCH(QString, rechte);
    QFETCH(int, group);
    QCOMPARE(Benutzergruppe(rechte), group);
    QFETCH(QString, positions);
    // HatRecht numbers positions from 1, so position i is compared with character i-1 of the
    // expected string.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(HatRecht(rechte, i), positions.at(i - 1) == '1');
}

void TestCommon::loginState()
{
    int calls = 0;
    SetLoginChangedHandler([&] { ++calls; });
    SetAktuellerBenutzer(7, "Meier, Karl", "1101");
    QCOMPARE(AktuellerBenutzerID, 7);
    QCOMPARE(AktuellerBenutzerName, QString("Meier, Karl"));
    QCOMPARE(Benutzergruppe(AktuellerBenutzerRechte), 3);
    ClearAktuellerBenutzer();
    QCOMPARE(AktuellerBenutzerID, 0);
    QVERIFY(AktuellerBenutzerName.isEmpty() && AktuellerBenutzerRechte.isEmpty());
    QCOMPARE(calls, 2);
    // The handler is reset because its lambda captures the local calls, which is gone once this
    // test returns.
    SetLoginChangedHandler(nullptr);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
