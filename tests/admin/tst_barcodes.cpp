// Barcode sheets: the Code 39 table and pictures (decoded again with zbarimg), the
// items of the action and badge sheets from the database, places and captions,
// and the employees whose password cannot be printed.

#include "AdminTestSupport.h"
#include "Admindaten.h"
#include "BarcodeService.h"
#include "Code39.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Barcodes;

namespace {

// What zbarimg reads from a picture ("" when nothing).
QString Entziffere(const QImage &bild)
{
    // Writes the picture as a PNG into a temporary folder that is removed on return, then runs
    // zbarimg with raw, quiet output and waits up to 20 seconds. A failed save or a timeout
    // returns a text in angle brackets, and '<' is not a Code 39 character, so such a result never
    // equals an expected code and the test fails visibly.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("code.png"));
    if (!bild.save(datei))
        return QStringLiteral("<nicht gespeichert>");
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), datei});
    if (!p.waitForFinished(20000))
        return QStringLiteral("<zeitüberschreitung>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Each test gets a fresh Bare fixture database in init, and cleanup drops it, so no update made by
// one test reaches another.
class tst_barcodes : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> fx;

private slots:
    void init()
    {
        fx = std::make_unique<FixtureDb>(Fixture::Mode::Bare);
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
    }
    void cleanup() { fx.reset(); }

    void tabelle()
    {
        // Zeichen has 43 characters, and the '*' start/stop sign makes 44 patterns. Each pattern
        // has nine elements, three of them wide, and no two patterns are the same.
        QCOMPARE(Code39::Zeichen.size(), 43);
        QSet<QString> muster;
        for (const QChar c : Code39::Zeichen + QLatin1Char('*')) {
            const QString m = Code39::Muster(c);
            QCOMPARE(m.size(), 9);
            QCOMPARE(m.count(QLatin1Char('w')), 3);   // three wide elements
            muster.insert(m);
        }
        QCOMPARE(muster.size(), 44);   // all different
        // Lower case has no pattern. Darstellbar accepts only table characters and rejects an
        // inner '*', which would read as a stop sign.
        QVERIFY(Code39::Muster(QLatin1Char('a')).isEmpty());
        QVERIFY(Code39::Darstellbar(QStringLiteral("AB-12. $/+%")));
        QVERIFY(!Code39::Darstellbar(QStringLiteral("Ab")));
        QVERIFY(!Code39::Darstellbar(QStringLiteral("*A")));
        // One character: 6 narrow + 3 wide (3 each) = 15 modules; a narrow gap between
        // characters; ten narrow widths of quiet zone on either side.
        QCOMPARE(Code39::Module(QStringLiteral("*A*")), 3 * 15 + 2 + 20);
        // A lone '*' gives 15 + 20 = 35 modules. Indices 0–9 are quiet zone, so index 9 is blank
        // and index 10 is the first bar.
        const QVector<bool> z = Code39::Zeile(QStringLiteral("*"));
        QCOMPARE(z.size(), 35);
        QVERIFY(!z.at(9));
        QVERIFY(z.at(10));   // starts with a bar after the quiet zone
    }

    void entziffern_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("action") << "*A33*";
        QTest::newRow("badge with - . and blank, 10 characters") << "*PAB-1.2 X9Z*";
        QTest::newRow("every character") << "*0123456789*";
        QTest::newRow("letters") << "*ABCDEFGHIJKLMNOPQRSTUVWXYZ*";
        QTest::newRow("signs") << "*-. $/+%*";
    }
    void entziffern()
    {
        // Fails rather than skips when the decoder is absent, so a machine without zbarimg cannot
        // pass this test silently.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QFAIL("zbarimg is missing (package zbar-tools, scripts/setup.sh)");
        QFETCH(QString, code);
        // The width 42.0 is the same one badgeDurchMindestbreite divides by the module count.
        const QImage bild = Code39::Bild(code, 42.0, 14.0);
        QVERIFY(!bild.isNull());
        // 600 dots per inch ÷ 0.0254 m per inch ≈ 23622 dots per metre.
        QCOMPARE(bild.dotsPerMeterX(), 23622);   // 600 dpi
        QVERIFY(bild.pixel(0, 0) == qRgb(255, 255, 255));
        // zbarimg reports the data without the start/stop stars, so they are cut off the
        // expectation: "*A33*" becomes "A33".
        QCOMPARE(Entziffere(bild), code.mid(1, code.size() - 2));
    }

    // Badge upper-cases the password and puts a 'P' in front. Worked: "*PAB-1.2 X9Z*" has 13
    // characters, 13 × 15 + 12 gaps + 20 quiet = 227 modules. 42 / 227 ≈ 0.185 and 44 / 227 ≈
    // 0.194, both above their limits.
    void badgeDurchMindestbreite()
    {
        // A 10-character password in a cell of 44 mm: the narrow bar stays 0.19 mm or wider.
        const QString code = QStringLiteral("*") + Badge(QStringLiteral("ab-1.2 x9z")) + QStringLiteral("*");
        QCOMPARE(code, QStringLiteral("*PAB-1.2 X9Z*"));
        QVERIFY(42.0 / Code39::Module(code) >= 0.18);
        QVERIFY(44.0 / Code39::Module(code) >= 0.19);
    }

    void aktionen()
    {
        clsData &db = fx->db();
        // Numbers 1, 2, 5 named; 7 without a name; one without a position and one outside 1-9.
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung=null")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Kommt' where Nr=1")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Geht' where Nr=2")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Pause' where Nr=5")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='' where Nr=7")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Ohne', DisplayNumber=null where Nr=8")));
        QVERIFY(db.Execute(QStringLiteral("update Taetigkeiten set Bezeichnung='Zwölf', DisplayNumber=12 where Nr=9")));
        // Only Kommt, Geht and Pause remain. An empty name, a missing DisplayNumber or a
        // DisplayNumber of 12 each keeps a row off the sheet.
        Blatt b;
        QVERIFY(AktionenBlatt(db, b));
        QCOMPARE(b.titel, QStringLiteral("Aktionen für die Quandro"));
        QCOMPARE(b.eintraege.size(), 3);
        const QList<QPair<QString, QPair<int, int>>> erwartet{
            {QStringLiteral("*A11*"), {3, 2}}, {QStringLiteral("*A22*"), {3, 4}}, {QStringLiteral("*A55*"), {6, 4}}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(b.eintraege.at(i).code, erwartet.at(i).first);
            QCOMPARE(b.eintraege.at(i).zeile(), erwartet.at(i).second.first);
            QCOMPARE(b.eintraege.at(i).spalte(), erwartet.at(i).second.second);
        }
        QCOMPARE(b.eintraege.at(2).beschriftung, QStringLiteral("Pause"));
        // Building the sheet leaves the connection count back at 0.
        QCOMPARE(db.ConnectCount(), 0);
    }

    // Places fill bands of three: row = 3 + 3 × ((k − 1) / 3) and column = 2 + 2 × ((k − 1) % 3).
    // Worked for k = 10: 9 / 3 = 3 gives row 12, and 9 % 3 = 0 gives column 2.
    void plaetze_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::newRow("1") << 1 << 3 << 2;
        QTest::newRow("3") << 3 << 3 << 6;
        QTest::newRow("4") << 4 << 6 << 2;
        QTest::newRow("9") << 9 << 9 << 6;
        QTest::newRow("10") << 10 << 12 << 2;
    }
    void plaetze()
    {
        QFETCH(int, k);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        Eintrag e;
        e.k = k;
        QCOMPARE(e.zeile(), zeile);
        QCOMPARE(e.spalte(), spalte);
    }

    void mitarbeiter()
    {
        clsData &db = fx->db();
        QVERIFY(Admindaten::Schreibe(db));
        // Employed today with a password: Berger (admin), Hoffmann (Meister), Lang (heute, leaves today),
        // Ohnevor (doppel, no first name), Zeller (DOPPEL); Roth has none; Weber left; Neumann starts later.
        QVERIFY(db.Execute(QStringLiteral("update MitarbeiterQD set Kennwort=? where MitarbeiterID=2"), {QStringLiteral("Müller")}));
        QVERIFY(db.Execute(QStringLiteral("update MitarbeiterQD set Kennwort=? where MitarbeiterID=7"), {QStringLiteral("elfzeichen1")}));
        QVERIFY(db.Execute(QStringLiteral("update MitarbeiterQD set Kennwort=? where MitarbeiterID=5"), {QStringLiteral("ab-1.2 x9z")}));
        Blatt b;
        QVERIFY(MitarbeiterBlatt(db, Admindaten::Heute, b));
        QCOMPARE(b.titel, QStringLiteral("Mitarbeiterliste"));
        QStringList namen, codes;
        for (const Eintrag &e : b.eintraege) {
            namen << e.beschriftung;
            codes << e.code;
        }
        QCOMPARE(namen, (QStringList{"Berger, Thomas", "Lang, Hans", "Ohnevor"}));
        QCOMPARE(codes, (QStringList{"*PADMIN*", "*PAB-1.2 X9Z*", "*PDOPPEL*"}));
        // Ohnevor is third on the sheet, so it takes place 3 even though it is named without a
        // first name.
        QCOMPARE(b.eintraege.at(2).k, 3);
        // The unprintable employees are listed by name only. The checks below make sure the
        // message never shows their passwords.
        QCOMPARE(b.ohneBarcode, (QStringList{"Hoffmann, Klaus", "Zeller, Zora"}));
        const QString meldung = OhneBarcodeMeldung(b.ohneBarcode);
        QVERIFY(meldung.startsWith(MeldungOhneBarcode));
        QVERIFY(meldung.endsWith(QStringLiteral("Hoffmann, Klaus\r\nZeller, Zora")));
        QVERIFY(!meldung.contains(QStringLiteral("Müller")));
        QVERIFY(!meldung.contains(QStringLiteral("elfzeichen1")));
        QCOMPARE(db.ConnectCount(), 0);
    }

    void viertesBandZwei()
    {
        clsData &db = fx->db();
        QVERIFY(Admindaten::Schreibe(db));
        // Giving Roth a password brings the sheet to six entries.
        QVERIFY(db.Execute(QStringLiteral("update MitarbeiterQD set Kennwort='r1' where MitarbeiterID=8")));
        Blatt b;
        QVERIFY(MitarbeiterBlatt(db, Admindaten::Heute, b));
        // Berger, Hoffmann, Lang, Ohnevor, Roth, Zeller: the fourth opens the second band.
        QCOMPARE(b.eintraege.size(), 6);
        QCOMPARE(b.eintraege.at(3).beschriftung, QStringLiteral("Ohnevor"));
        // Place 4 opens the second band: (4 − 1) / 3 = 1 gives row 6, and (4 − 1) % 3 = 0 gives
        // column 2.
        QCOMPARE(b.eintraege.at(3).zeile(), 6);
        QCOMPARE(b.eintraege.at(3).spalte(), 2);
        QVERIFY(b.ohneBarcode.isEmpty());
    }

    // Lower case passes because Badge upper-cases it. The limit is ten characters, and an empty
    // password is refused.
    void druckbar_data()
    {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<bool>("druckbar");
        QTest::newRow("lower case") << "abc" << true;
        QTest::newRow("ten") << "1234567890" << true;
        QTest::newRow("eleven") << "12345678901" << false;
        QTest::newRow("umlaut") << "grün" << false;
        QTest::newRow("star") << "a*b" << false;
        QTest::newRow("underscore") << "a_b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void druckbar()
    {
        QFETCH(QString, kennwort);
        QFETCH(bool, druckbar);
        QCOMPARE(BadgeDruckbar(kennwort), druckbar);
    }
};

QTEST_GUILESS_MAIN(tst_barcodes)
#include "tst_barcodes.moc"
