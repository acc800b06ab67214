// The terminal window on a real X server with a window manager: a demo employee
// clocks a whole day through it, with a badge, action barcodes, an order barcode,
// a function key and Enter, typed as a keyboard-wedge scanner types (bursts of key
// strokes). The database then holds the day's rows. A picture of the terminal with
// the employee logged in is kept in ARTIFACT_DIR as frmDurchgang-angemeldet.png.

#include "Buchungen.h"
#include "Darstellung.h"
#include "FixtureDb.h"
#include "Meldungsboxen.h"
#include "TerminalTestdaten.h"
#include "frmDurchgang.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TT;

class tst_DurchgangXvfb : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureDb> fx;
    TestClock clock{QDateTime(kTag, QTime(6, 58))};
    QStringList meldungen;
    std::unique_ptr<frmDurchgang> w;

    // A scanner burst: the characters reach the focused control one key at a time,
    // then the parser's 100 ms window passes and the parser has taken the burst.
    void scanne(const QString &text, bool enter = true)
    {
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f, "no focus");
        QTest::keyClicks(f, text);
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        warteAufParser();
    }
    void warteAufParser()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!w->tmrEingabe->isActive() && w->EingabeBuffer.isEmpty(), 20000);
    }
    void um(int h, int m, int s = 0) { clock.now = QDateTime(kTag, QTime(h, m, s)); }
    QString fokusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    void initTestCase()
    {
        Darstellung::Einrichten();
        fx = std::make_unique<FixtureDb>();
        QVERIFY2(fx->ok(), qPrintable(fx->error()));
        QVERIFY(Leeren(fx->db()));
        QVERIFY(Tagesmodell(fx->db(), 920, "07:00", "16:00", {"12:00", "12:30"}));
        QVERIFY(Plan(fx->db(), Fixture::Demo::Mechaniker1, kTag, 920));
        QVERIFY(fx->db().UpdateRows("MitarbeiterQD", {{"Flexzeitkonto", 2.25}}, "MitarbeiterID=?",
                                    {Fixture::Demo::Mechaniker1}));
        ObjSettings->SetSetting("PausenzeitenAutomatisch", 1, "1");
        Buchungen::SetUhr(clock.fn());
        Meldungsboxen::Aufzeichnen(meldungen);
        w = std::make_unique<frmDurchgang>();
        w->show();
        w->activateWindow();
        // The keys below go to the focused control of the active window: the window
        // manager makes it active, on a loaded machine after a while.
        QVERIFY(QTest::qWaitForWindowActive(w.get(), 30000));
    }
    void cleanupTestCase()
    {
        w.reset();
        modMeldungen::SetMsgBoxHandler({});
        Buchungen::SetUhr({});
        fx.reset();
    }

    void tagAmTerminal()
    {
        QCOMPARE(fokusName(), QStringLiteral("txtPasswort"));
        QVERIFY(w->txtPasswort->echoMode() == QLineEdit::Password);
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!w->cmdTaetigkeit[i]->isEnabled());

        // 07:00 the badge, then the "Kommt" barcode: saved at once, logged out.
        um(7, 0, 12);
        scanne("P1001");
        QCOMPARE(w->lblMitarbeiter->text(), QStringLiteral("Müller, Stefan"));
        QCOMPARE(fokusName(), QStringLiteral("txtGewAktion"));
        QCOMPARE(w->lblSchicht->text(), QStringLiteral("Modell 920 (07:00 Uhr - 16:00 Uhr)"));
        QVERIFY(w->cmdTaetigkeit[1]->isEnabled());
        QVERIFY(!w->cmdTaetigkeit[2]->isEnabled());
        const QImage bild = w->grab().toImage();
        QVERIFY(bild.save(QDir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath()))
                              .filePath("frmDurchgang-angemeldet.png")));
        scanne("A11");
        QCOMPARE(w->lblMitarbeiter->text(), QString());
        QCOMPARE(fokusName(), QStringLiteral("txtPasswort"));

        // 07:05 badge, an order barcode: "Auftragsarbeit" chosen and the number filled;
        // Enter in the order field saves.
        um(7, 5, 10);
        scanne("P1001");
        QVERIFY(w->lblLetzteAktion->text().startsWith("Schichtbeginn am 05.03.2024 07:00"));
        scanne("123456");
        QCOMPARE(w->lblNeueTaetigkeit->text(), QStringLiteral("Auftragsarbeit"));
        QCOMPARE(w->txtZusatz1->text(), QStringLiteral("123456"));
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(fokusName(), QStringLiteral("txtZusatz1"));
        QTest::keyClick(w->txtZusatz1, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->lblMitarbeiter->text(), QString(), 20000);

        // 12:10 inside the lunch window: the hint, every action disabled.
        um(12, 10);
        scanne("P1001");
        QVERIFY(w->lblHinweis->text().startsWith("Sie haben zur Zeit Pause+(12:00 - 12:30)"));
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!w->cmdTaetigkeit[i]->isEnabled());
        QTest::mouseClick(w->cmdLogout, Qt::LeftButton);
        QCOMPARE(w->lblMitarbeiter->text(), QString());

        // 13:00 badge, F6 ("Leerlauf") by the function key, Enter on the focused save button.
        um(13, 0, 30);
        scanne("P1001");
        QVERIFY(w->lblLetzteAktion->text().startsWith("Beginn mit 'Auftragsarbeit  - 123456'"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        warteAufParser();
        QCOMPARE(w->lblNeueTaetigkeit->text(), QStringLiteral("Leerlauf"));
        QCOMPARE(fokusName(), QStringLiteral("cmdSave"));
        QTest::keyClick(w->cmdSave, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(w->lblMitarbeiter->text(), QString(), 20000);

        // An action barcode while nobody is logged in.
        w->txtGewAktion->setFocus();
        scanne("A22");
        QCOMPARE(meldungen, QStringList{"Bitte melden Sie sich zuerst an."});
        w->txtPasswort->setFocus();

        // 16:00 badge and the "Geht" barcode.
        um(16, 0, 5);
        scanne("P1001");
        scanne("A22");
        QCOMPARE(w->lblMitarbeiter->text(), QString());

        // The day in the database.
        clsData &db = fx->db();
        QStringList rows;
        for (const auto &r : Arbeiten(db))
            rows << QStringLiteral("%1-%2 %3 %4").arg(r.Von.toString("HH:mm:ss"), r.Bis.toString("HH:mm:ss"),
                                                     r.Taetigkeit, r.Zusatz1.toString());
        QCOMPARE(rows, (QStringList{"07:05:10-12:00:00 Auftragsarbeit 123456", "12:00:00-12:30:00 Pause ",
                                    "12:30:00-13:00:30 Auftragsarbeit 123456", "13:00:30-16:00:05 Leerlauf "}));
        Recordset anw = Zeile(db, "QD_Anwesenheiten", 1);
        QCOMPARE(clsData::GetDateValue(anw.field("Von")), At(7, 0, 12));
        QCOMPARE(clsData::GetDateValue(anw.field("Bis")), At(16, 0, 5));
        QVERIFY(Nah(anw.value("StundenOhnePause"), 8.5));
        Recordset rs;
        QVERIFY(db.GetQueryRecordset("select count(*) from FlexzeitProtokoll", rs));
        QCOMPARE(rs.value(0).toInt(), 3);
        QVERIFY(db.GetQueryRecordset("select Flexzeitkonto from MitarbeiterQD where MitarbeiterID=4", rs));
        QVERIFY(Nah(rs.value(0), 2.25));
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(fx->messages().isEmpty(), qPrintable(fx->messages().join('\n')));
    }
};

QTEST_MAIN(tst_DurchgangXvfb)
#include "tst_durchgang_xvfb.moc"
