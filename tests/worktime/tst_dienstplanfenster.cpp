// The roster window offscreen: opening on an injected today and Init across year
// boundaries, the grid's headers, marks and tool tips, the two editors (placed by
// clicks, hidden by cell changes and scrolling), a week model filling seven days,
// saving and copying from the window, the missing-selection messages, the
// workbook read back, opening from the menu, and a save or copy of a week another
// workstation (a second connection on the file) changed meanwhile.

#include "Arbeitszeit.h"
#include "Darstellung.h"
#include "Datenstand.h"
#include "Dienstplan.h"
#include "DienstplanTestdaten.h"
#include "Meldungsboxen.h"
#include "Tagesarbeitszeiten.h"
#include "DomainObjects.h"
#include "FlexGrid.h"
#include "Workbook.h"
#include "XlsxLesen.h"
#include "clsAusfallgruende.h"
#include "clsFeiertage.h"
#include "clsTeam.h"
#include "frmDienstplan.h"
#include "frmMain.h"
#include "modDienstplan.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace Dienstplandaten;

// Tests the roster window, each slot on a fresh database, clock and holiday, absence and team
// objects built by init and torn down by cleanup. The grid columns read throughout are: 0 the
// employee ID, 1 the name, 2 the week model's name, 3 its hidden ID, 4 to 10 the day models' names
// from Monday to Sunday, and 11 to 17 their hidden IDs, so day k (Monday = 0) sits at 4+k and
// 11+k. For example, Friday is columns 8 and 15.
class tst_dienstplanfenster : public QObject {
    Q_OBJECT

private:
    // Texts of every message box the window raised, filled through Meldungsboxen::Aufzeichnen; the
    // tests compare it with the exact list of messages they expect.
    QStringList m_boxen;
    // Path the workbook opener was last handed; empty until an export reaches the opener.
    QString m_geoeffnet;
    // Owned here so init can rebuild them per test; the three domain objects below are also
    // published through the global Obj pointers while they live.
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<clsFeiertage> m_ft;
    std::unique_ptr<clsAusfallgruende> m_ag;
    std::unique_ptr<clsTeam> m_team;

    // The cell is scrolled into view first so its rectangle lies inside the viewport. cellRect is
    // in the grid's coordinates, so the viewport's offset is subtracted before clicking.
    void klick(frmDienstplan &f, int row, int col)
    {
        f.Grid->scrollTo(f.Grid->model()->index(row, col));
        const QRect r = f.Grid->cellRect(row, col);
        const QPoint p = r.center() - f.Grid->viewport()->pos();
        QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, p);
    }
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // window's choice handler. A text the list lacks fails the test and returns before anything is
    // changed.
    void waehle(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    // Fixes today at Wednesday 27.03.2024, which is in ISO week 13 of 2024; every expectation of a
    // preselected year 2024 and week 13 rests on this. The opener stub records the path and
    // reports success.
    void init()
    {
        m_boxen.clear();
        m_geoeffnet.clear();
        Meldungsboxen::Aufzeichnen(m_boxen);
        Workbook::SetOpener([this](const QString &p) {
            m_geoeffnet = p;
            return true;
        });
        Arbeitszeit::SetHeute([] { return QDate(2024, 3, 27); });
        m_clock = std::make_unique<TestClock>();
        m_fx = std::make_unique<FixtureDb>(clockOptions(*m_clock, Fixture::Mode::Bare));
        QVERIFY2(m_fx->ok(), qPrintable(m_fx->error()));
        QVERIFY(Anlegen(m_fx->db()));
        // The three objects read the fixture's database and update channel, so they must be built
        // after the fixture and destroyed before it.
        m_ft = std::make_unique<clsFeiertage>(m_fx->db(), *m_fx->dbUpdates());
        m_ag = std::make_unique<clsAusfallgruende>(m_fx->db(), *m_fx->dbUpdates());
        m_team = std::make_unique<clsTeam>(m_fx->db(), *m_fx->dbUpdates());
        // Published only after construction succeeded; the window reaches holidays, absence
        // reasons and teams through these globals.
        ObjFeiertage = m_ft.get();
        ObjAusfallgruende = m_ag.get();
        ObjTeam = m_team.get();
    }
    void cleanup()
    {
        // Checked before teardown so that any unexpected message a test left on the fixture fails
        // that test.
        QVERIFY_NO_MESSAGES(*m_fx);
        // The globals are cleared before the objects they point to are destroyed, and the fixture
        // goes last because the objects hold its database.
        ObjFeiertage = nullptr;
        ObjAusfallgruende = nullptr;
        ObjTeam = nullptr;
        m_team.reset();
        m_ag.reset();
        m_ft.reset();
        m_fx.reset();
        // Empty functions put back the default today, opener and message handler so that no test's
        // stubs reach the next one.
        Arbeitszeit::SetHeute({});
        Workbook::SetOpener({});
        modMeldungen::SetMsgBoxHandler({});
        // Drops window registrations, including the ones ausDemMenue makes, so they do not carry
        // over to the next test.
        frmMain::UnregisterAllFenster();
    }

    // Opening without Init: the window takes today's year and week from the injected date and
    // fills the grid for all teams.
    void oeffnenUndGitter()
    {
        frmDienstplan f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Dienstplan"));
        // The year list runs from 2005 to 2025, which is why the last data row of
        // initUeberJahresgrenzen finds 2004 missing.
        QCOMPARE(f.cbJahr->itemText(0), QStringLiteral("2005"));
        QCOMPARE(f.cbJahr->itemText(f.cbJahr->count() - 1), QStringLiteral("2025"));
        QCOMPARE(f.cbJahr->currentText(), QStringLiteral("2024"));
        QCOMPARE(f.cbJahrkopieren->currentText(), QStringLiteral("2024"));
        QCOMPARE(f.cbKalenderwoche->currentData().toInt(), 13);
        QCOMPARE(f.cbKWkopieren->currentData().toInt(), 13);
        QCOMPARE(f.cbTeam->itemText(0), QStringLiteral("<alle Teams>"));
        // Three entries: the "all teams" item first, then two teams.
        QCOMPARE(f.cbTeam->count(), 3);
        QCOMPARE(f.Frame2->title(), QStringLiteral("Dienstplan für KW 13 / 2024"));

        FlexGrid *g = f.Grid;
        // Eight rows are the header row plus seven employee rows; Adler is in row 2 and Zimmer in
        // row 7.
        QCOMPARE(g->rows(), 8);
        QCOMPARE(g->cols(), 18);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 2);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("Mitarbeiter"));
        QCOMPARE(g->textMatrix(0, 4), QStringLiteral("Montag"));
        QVERIFY(g->cellFontBold(0, 4));
        QCOMPARE(g->colWidth(0), 0);
        QCOMPARE(g->colWidth(3), 0);
        QCOMPARE(g->colWidth(11), 0);
        QVERIFY(g->colWidth(4) > 0);
        QCOMPARE(g->textMatrix(2, 1), QStringLiteral("Adler, Anna"));
        QCOMPARE(g->textMatrix(2, 2), QStringLiteral("Normalwoche"));
        QCOMPARE(g->textMatrix(2, 3), QStringLiteral("1"));
        // Friday is column 8 with its day-model ID in column 15 (8 + 7); 29.03.2024 is that Friday
        // and is a holiday, hence the blue header below.
        QCOMPARE(g->textMatrix(2, 8), QStringLiteral("kurz"));
        QCOMPARE(g->textMatrix(2, 15), QStringLiteral("2"));
        // Holiday header: blue with the name in its tip; ordinary day: the bare date.
        QCOMPARE(g->cellForeColor(0, 8), QColor(0, 0, 255));
        QVERIFY(g->cellToolTip(0, 8).startsWith(QStringLiteral("29.03.2024 - ")));
        QCOMPARE(g->cellToolTip(0, 4), QStringLiteral("25.03.2024"));
        // Absences: whole day in the reason's colour, a second one red and partial.
        QCOMPARE(g->cellBackColor(2, 5), QColor(0x00, 0xB0, 0x50));
        QCOMPARE(g->cellPartialMark(2, 6), QColor(255, 0, 0));
        QVERIFY(g->cellToolTip(2, 6).contains(QStringLiteral(", Ausfall am 27.03.2024 von 10:00 Uhr")));
        QCOMPARE(f.cbEingabe->itemText(0), QStringLiteral("<< leer >>"));
        QCOMPARE(f.cbEingabe2->count(), 4);
        QVERIFY(!f.cbEingabe->isVisible());
        // After opening, the current cell is the hidden week-model ID column of the first data
        // row, so no editor is shown yet.
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 3);
        TextPlatz(f);
    }

    // Saves a picture of the widget only when ARTIFACT_DIR is set. It takes a parameter, so QtTest
    // does not run it as a test of its own.
    void TextPlatz(QWidget &f)
    {
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR");
        if (!dir.isEmpty())
            f.grab().save(dir + QStringLiteral("/frmDienstplan.png"));
    }

    // ISO weeks across the turn of a year: 01.01.2021 is a Friday in week 53 of 2020, and the
    // Mondays 30.12.2024 and 31.12.2018 start week 1 of the next year.
    void initUeberJahresgrenzen_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<int>("kw");
        QTest::addColumn<QString>("titel");
        QTest::newRow("01.01.2021") << QDate(2021, 1, 1) << "2020" << 53 << "Dienstplan für KW 53 / 2020";
        QTest::newRow("30.12.2024") << QDate(2024, 12, 30) << "2025" << 1 << "Dienstplan für KW 1 / 2025";
        QTest::newRow("31.12.2018") << QDate(2018, 12, 31) << "2019" << 1 << "Dienstplan für KW 1 / 2019";
        // A week-numbering year the list lacks: the year stays, the week is taken.
        QTest::newRow("year not listed") << QDate(2004, 3, 3) << "2024" << 10 << "Dienstplan für KW 10 / 2024";
    }
    // Init must also load that week: the shown Monday has to equal the Monday GetKWDatum computes
    // for the expected week and year, and no message may appear.
    void initUeberJahresgrenzen()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, jahr);
        QFETCH(int, kw);
        QFETCH(QString, titel);
        frmDienstplan f;
        f.Init(datum);
        QCOMPARE(f.cbJahr->currentText(), jahr);
        QCOMPARE(f.cbKalenderwoche->currentData().toInt(), kw);
        QCOMPARE(f.Frame2->title(), titel);
        QDate mo, so;
        QVERIFY(modDienstplan::GetKWDatum(kw, jahr.toInt(), mo, so));
        QCOMPARE(f.ShownMontag(), mo);
        QVERIFY(m_boxen.isEmpty());
    }

    // A 900 by 400 window, so the grid can scroll sideways; the scrolling step below depends on
    // that.
    void editoren()
    {
        frmDienstplan f;
        f.resize(900, 400);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        FlexGrid *g = f.Grid;
        // Zimmer (row 7): the week-model editor over column 2.
        klick(f, 7, 2);
        QVERIFY(f.cbEingabe->isVisible());
        QVERIFY(!f.cbEingabe2->isVisible());
        QCOMPARE(f.cbEingabe->currentIndex(), 0);
        const QRect zelle = g->cellRect(7, 2);
        // The editor sits one pixel left of the cell and is one pixel wider, so it covers the
        // cell's left border; one pixel of tolerance is allowed.
        QVERIFY(qAbs(f.cbEingabe->x() - (g->x() + zelle.left() - 1)) <= 1);
        QVERIFY(qAbs(f.cbEingabe->width() - (zelle.width() + 1)) <= 1);
        // Only its own row is covered: the editor ends where the cell ends.
        QCOMPARE(f.cbEingabe->geometry().bottom(), g->y() + zelle.bottom());
        // A week model fills Monday to Friday from its day models and empties the weekend. Columns
        // 9 and 16 are Saturday's name and ID.
        waehle(f.cbEingabe, QStringLiteral("Normalwoche"));
        QCOMPARE(g->textMatrix(7, 2), QStringLiteral("Normalwoche"));
        QCOMPARE(g->textMatrix(7, 3), QStringLiteral("1"));
        QCOMPARE(g->textMatrix(7, 4), QStringLiteral("Normal"));
        QCOMPARE(g->textMatrix(7, 8), QStringLiteral("kurz"));
        QCOMPARE(g->textMatrix(7, 9), QString());   // its Saturday plan is dropped
        QCOMPARE(g->textMatrix(7, 16), QString());

        // A day model on Wednesday: "<< leer >>" empties it.
        klick(f, 7, 6);
        QVERIFY(!f.cbEingabe->isVisible());
        QVERIFY(f.cbEingabe2->isVisible());
        QCOMPARE(f.cbEingabe2->geometry().bottom(), g->y() + g->cellRect(7, 6).bottom());
        QCOMPARE(f.cbEingabe2->currentText(), QStringLiteral("Normal"));
        waehle(f.cbEingabe2, QStringLiteral("<< leer >>"));
        QCOMPARE(g->textMatrix(7, 6), QString());
        QCOMPARE(g->textMatrix(7, 13), QString());
        QCOMPARE(g->textMatrix(7, 2), QStringLiteral("Normalwoche"));
        // Becker's Monday names a day model not offered: the editor keeps its
        // previous selection and the cell is unchanged until a choice.
        klick(f, 3, 4);
        QCOMPARE(f.cbEingabe2->currentText(), QStringLiteral("<< leer >>"));
        QCOMPARE(g->textMatrix(3, 11), QStringLiteral("99"));

        // A change of the current cell hides the week-model editor; scrolling both.
        klick(f, 7, 2);
        QVERIFY(f.cbEingabe->isVisible());
        g->setCurrentCell(5, 5);
        QVERIFY(!f.cbEingabe->isVisible());
        klick(f, 7, 5);
        QVERIFY(f.cbEingabe2->isVisible());
        // When the window is wide enough that there is no scroll range, setValue moves nothing, so
        // the scroll signal is emitted by hand to reach the hiding code either way.
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        if (g->horizontalScrollBar()->maximum() == 0)
            emit g->gridScrolled();
        QVERIFY(!f.cbEingabe2->isVisible());
        // A click outside the day columns hides the day editor.
        klick(f, 7, 5);
        klick(f, 7, 2);
        QVERIFY(!f.cbEingabe2->isVisible());

        // A choice only when the list is shown.
        f.cbEingabe->hide();
        waehle(f.cbEingabe, QStringLiteral("<< leer >>"));
        QCOMPARE(g->textMatrix(7, 2), QStringLiteral("Normalwoche"));

        // The export takes the unsaved edits; the title is the last show's week item.
        f.cbKalenderwoche->setCurrentIndex(0);
        QTest::mouseClick(f.cmdExcel, Qt::LeftButton);
        QVERIFY(!m_geoeffnet.isEmpty());
        const auto zellen = XlsxLesen::Zellen(m_geoeffnet);
        // Grid row r appears as sheet row r+3 and the day columns as B to H. Zimmer's row 7 is row
        // 10, where Monday is B10, Wednesday D10 and Friday F10.
        QCOMPARE(zellen.value("A1"), QStringLiteral("Dienstplan für KW 13 / 2024 - 25.03.2024 bis 31.03.2024"));
        QCOMPARE(zellen.value("A3"), QStringLiteral("Mitarbeiter"));
        QCOMPARE(zellen.value("H3"), QStringLiteral("Sonntag"));
        QCOMPARE(zellen.value("A10"), QStringLiteral("Zimmer"));
        QCOMPARE(zellen.value("B10"), QStringLiteral("Normal"));
        QCOMPARE(zellen.value("D10"), QString());
        QCOMPARE(zellen.value("F10"), QStringLiteral("kurz"));
        QVERIFY(!zellen.contains("I3"));
        const QString sheet = XlsxLesen::Teil(m_geoeffnet, "xl/worksheets/sheet1.xml");
        const QString styles = XlsxLesen::Teil(m_geoeffnet, "xl/styles.xml");
        QVERIFY(sheet.contains(QLatin1String("orientation=\"landscape\"")));
        QVERIFY(XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "B3")));
        QVERIFY(!XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "B4")));
        QVERIFY(XlsxLesen::Fett(styles, XlsxLesen::Stil(sheet, "A1")));
        for (const char *z : {"A3", "H3", "A10", "H10", "D10"})
            QVERIFY2(XlsxLesen::Duenn(styles, XlsxLesen::Stil(sheet, z)), z);
        QVERIFY(!zellen.contains("A11"));
        // The workbook is removed so that test runs do not leave files behind.
        QFile::remove(m_geoeffnet);

        // A workbook written that no program opens: said so with its path, the file kept.
        Workbook::SetOpener([this](const QString &p) {
            m_geoeffnet = p;
            return false;
        });
        m_boxen.clear();
        QTest::mouseClick(f.cmdExcel, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Die Arbeitsmappe wurde gespeichert, konnte aber nicht geöffnet "
                                                     "werden:\r\n") + m_geoeffnet});
        QVERIFY(QFile::exists(m_geoeffnet));
        QFile::remove(m_geoeffnet);
        // Success is restored for the rest of the test.
        Workbook::SetOpener([this](const QString &p) {
            m_geoeffnet = p;
            return true;
        });

        // A new show drops the edits.
        f.cbKalenderwoche->setCurrentIndex(f.cbKalenderwoche->findData(13));
        QTest::mouseClick(f.cmdShowDienstplan, Qt::LeftButton);
        QCOMPARE(g->textMatrix(7, 2), QString());
        QCOMPARE(g->textMatrix(7, 16), QStringLiteral("2"));
    }

    void speichernUndKopieren()
    {
        frmDienstplan f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // An old stamp is set first, so the comparison below proves that this save wrote the test
        // clock's time.
        QVERIFY(alterStempel(m_fx->db()));
        klick(f, 7, 2);
        waehle(f.cbEingabe, QStringLiteral("Normalwoche"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        QVERIFY(m_boxen.isEmpty());
        // Format: week/year and week-model ID, then date and day-model ID for each planned day.
        // Monday to Thursday get model 1, Friday model 2 ("kurz"), and Saturday has no row.
        QCOMPARE(plan(m_fx->db(), 2), QStringLiteral("13/2024:1 25.03.24:1 26.03.24:1 27.03.24:1 28.03.24:1 29.03.24:2"));
        QCOMPARE(stempel2(m_fx->db()), m_clock->now);
        // After a show the saved week model is shown.
        QTest::mouseClick(f.cmdShowDienstplan, Qt::LeftButton);
        QCOMPARE(f.Grid->textMatrix(7, 2), QStringLiteral("Normalwoche"));

        // Copy to week 15.
        f.cbKWkopieren->setCurrentIndex(f.cbKWkopieren->findData(15));
        QTest::mouseClick(f.cmdKopieren, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Dienstplan kopiert!"});
        QCOMPARE(zeilen(m_fx->db(), "select count(*) from MitarbeiterTaz where M_ID=2 and Datum>=#2024/04/08# and Datum<=#2024/04/14#"), 5);
        // Without a target nothing happens and nothing is shown.
        m_boxen.clear();
        // With no target week the copy does nothing, not even a message.
        f.cbKWkopieren->setCurrentIndex(-1);
        QTest::mouseClick(f.cmdKopieren, Qt::LeftButton);
        QVERIFY(m_boxen.isEmpty());

        // A failing save: the common message, nothing else.
        QVERIFY(m_fx->db().Execute("create trigger kaputt before insert on MitarbeiterTaz when new.M_ID = 3 "
                                   "begin select raise(abort, 'kaputt'); end"));
        f.cbKWkopieren->setCurrentIndex(f.cbKWkopieren->findData(16));
        QTest::mouseClick(f.cmdKopieren, Qt::LeftButton);
        // The failure is reported once through the fixture's message channel and not by a message
        // box. No week-16 row remains for any employee, including those written before the failing
        // one.
        QVERIFY(m_boxen.isEmpty());
        QCOMPARE(m_fx->takeMessages().size(), 1);
        QCOMPARE(zeilen(m_fx->db(), "select count(*) from MitarbeiterWaz where KW=16"), 0);
    }

    // The window is not shown. The week is checked before the year, so both are cleared one at a
    // time to see each message.
    void fehlendeAuswahl()
    {
        frmDienstplan f;
        f.cbKalenderwoche->setCurrentIndex(-1);
        QTest::mouseClick(f.cmdShowDienstplan, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Bitte wählen Sie eine Kalenderwoche."});
        m_boxen.clear();
        f.cbJahr->setCurrentIndex(-1);
        QTest::mouseClick(f.cmdShowDienstplan, Qt::LeftButton);
        QCOMPARE(m_boxen, QStringList{"Bitte wählen Sie ein Jahr."});
        // Choosing a year preselects today's week number there, or nothing.
        f.cbJahr->setCurrentIndex(f.cbJahr->findText("2021"));
        QCOMPARE(f.cbKalenderwoche->currentData().toInt(), 13);
        QCOMPARE(f.Frame2->title(), QStringLiteral("Dienstplan für KW 13 / 2024"));
    }

    // The window shows week 13 for all teams; the planner gives Zimmer (row 7) the
    // week model "Normalwoche" and saves, or copies the week to week 15 or onto
    // itself. Meanwhile another workstation saved Zimmer's or Adler's week 13, or
    // removed or ended a model Zimmer's new week names. Refused: the message, the
    // roster tables as the other workstation left them, the grid on the stored week,
    // and from there the same step goes through. A save leaves Adler's week alone
    // (the planner did not touch it), a copy writes it and so refuses.
    void vonAnderemArbeitsplatz_data()
    {
        QTest::addColumn<QString>("aktion");      // speichern, kopieren (to week 15), kopieren 13
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("meldung");     // "": done
        // Builds the "changed meanwhile" message for the given names in week 13 / 2024.
        auto plan = [](const QString &namen) {
            return Datenstand::Meldung(Datenstand::Befund::Geaendert,
                                       QStringLiteral("Der Dienstplan der KW 13 / 2024 für ") + namen);
        };
        const QString zimmer = plan(QStringLiteral("„Zimmer“")), adler = plan(QStringLiteral("„Adler, Anna“"));
        QTest::newRow("speichern, nichts") << "speichern" << "" << "";
        QTest::newRow("speichern, Adler geändert") << "speichern" << "Adler" << "";
        QTest::newRow("speichern, Zimmer geändert") << "speichern" << "Zimmer" << zimmer;
        QTest::newRow("speichern, Zimmer geleert") << "speichern" << "Zimmer leer" << zimmer;
        QTest::newRow("speichern, Wochenmodell gelöscht")
            << "speichern" << "Normalwoche gelöscht"
            << Datenstand::MeldungVerweisGeloescht(
                   Datenstand::Bezeichnung(QStringLiteral("Die Wochenarbeitszeit"), QStringLiteral("Normalwoche")));
        QTest::newRow("speichern, Tagesmodell beendet")
            << "speichern" << "kurz beendet"
            << Arbeitszeit::MeldungModellBeendet(
                   Datenstand::Bezeichnung(QStringLiteral("Die Tagesarbeitszeit"), QStringLiteral("kurz")));
        QTest::newRow("kopieren, nichts") << "kopieren" << "" << "";
        QTest::newRow("kopieren, Adler geändert") << "kopieren" << "Adler" << adler;
        QTest::newRow("kopieren auf die Woche, nichts") << "kopieren 13" << "" << "";
        QTest::newRow("kopieren auf die Woche, Zimmer geändert") << "kopieren 13" << "Zimmer" << zimmer;
    }
    // Every row plans Zimmer's week in the window, lets a second connection change the file, and
    // then saves or copies.
    void vonAnderemArbeitsplatz()
    {
        QFETCH(QString, aktion);
        QFETCH(QString, aenderung);
        QFETCH(QString, meldung);
        clsData &db = m_fx->db();
        frmDienstplan f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Column 0 holds the employee ID: row 2 is employee 1 (Adler) and row 7 is employee 2
        // (Zimmer), matching the plan() and M_ID numbers used below.
        QCOMPARE(f.Grid->textMatrix(2, 0), QStringLiteral("1"));
        QCOMPARE(f.Grid->textMatrix(7, 0), QStringLiteral("2"));
        // Adler's stored week as the window loaded it, to tell it apart from a later change by the
        // other connection.
        const QString adlerVorher = plan(db, 1);
        auto planen = [&] {
            klick(f, 7, 2);
            waehle(f.cbEingabe, QStringLiteral("Normalwoche"));
            // The Friday ID 2 confirms that the week model filled the row before anything is
            // saved.
            QCOMPARE(f.Grid->textMatrix(7, 15), QStringLiteral("2"));
        };
        auto ausfuehren = [&] {
            if (aktion == QLatin1String("speichern")) {
                QTest::mouseClick(f.cmdSave, Qt::LeftButton);
                return;
            }
            // The target week is 13 only for "kopieren 13", and 15 otherwise.
            f.cbKWkopieren->setCurrentIndex(f.cbKWkopieren->findData(aktion.endsWith(QLatin1String("13")) ? 13 : 15));
            QTest::mouseClick(f.cmdKopieren, Qt::LeftButton);
        };
        planen();

        {
            // A second connection on the same file stands for the other workstation. It is closed
            // at the end of the block, before the window acts.
            const std::unique_ptr<clsData> anderer = m_fx->newConnection();
            if (aenderung == QStringLiteral("Normalwoche gelöscht")) {
                // WazID 1 is "Normalwoche", the model that the planned week names.
                QVERIFY(anderer->Execute(QStringLiteral("delete from Wochenarbeitszeiten where WazID=1")));
            } else if (aenderung == QLatin1String("kurz beendet")) {
                // Day model 2 ("kurz") is given an end date of 01.03.2024, which is before the
                // planned week, while Zimmer's new Friday uses it.
                TagesarbeitszeitService service(*anderer, nullptr);
                TazEingabe e;
                QVERIFY(service.Laden(2, e));
                e.GBis = QStringLiteral("01.03.2024");
                int key = 2;
                QString m;
                QCOMPARE(service.Speichern(e, key, m), TagesarbeitszeitService::Ergebnis::Gespeichert);
            } else if (!aenderung.isEmpty()) {
                // Stores week 13 for Adler or Zimmer with model 2 on Monday and Tuesday; "Zimmer
                // leer" leaves every day empty and stores an empty week.
                DienstplanService service(*anderer, nullptr, nullptr);
                DienstplanEintrag e;
                e.mitarbeiterID = aenderung.startsWith(QLatin1String("Adler")) ? 1 : 2;
                if (aenderung != QLatin1String("Zimmer leer"))
                    e.tazID = {2, 2, 0, 0, 0, 0, 0};
                QVERIFY(service.Speichern(KW, Jahr, Montag(), {e}, nullptr));
            }
            anderer->CloseDriverConnection();
        }
        const QString dienstplan = QStringLiteral("select * from MitarbeiterWaz order by M_ID, Jahr, KW");
        const QString tage = QStringLiteral("select * from MitarbeiterTaz order by M_ID, Datum");
        // Taken after the other connection's change and before the window's step, so a refused
        // step must leave exactly this.
        const QStringList vorher = Inhalt(db, dienstplan) + Inhalt(db, tage);
        const QString adlerJetzt = plan(db, 1);

        ausfuehren();
        const QString zimmerGeplant = QStringLiteral("25.03.24:1 26.03.24:1 27.03.24:1 28.03.24:1 29.03.24:2");
        if (meldung.isEmpty()) {
            if (aktion == QLatin1String("speichern")) {
                QVERIFY(m_boxen.isEmpty());
                QCOMPARE(plan(db, 2), QStringLiteral("13/2024:1 ") + zimmerGeplant);
                // Adler's week as the other workstation saved it, not as this window loaded it.
                QCOMPARE(plan(db, 1), adlerJetzt);
                if (aenderung == QLatin1String("Adler"))
                    QVERIFY(adlerJetzt != adlerVorher);
            } else {
                QCOMPARE(m_boxen, QStringList{"Dienstplan kopiert!"});
                if (aktion == QLatin1String("kopieren"))
                    QCOMPARE(zeilen(db, "select count(*) from MitarbeiterTaz where M_ID=2 and Datum>=#2024/04/08# and Datum<=#2024/04/14#"), 5);
                else
                    QCOMPARE(plan(db, 2), QStringLiteral("13/2024:1 ") + zimmerGeplant);
            }
            // Saved rows are the shown rows now: the next change of them goes through.
            m_boxen.clear();
            // Column 9 is Saturday. After a successful step the window treats what it wrote as the
            // stored state, so this second save is not refused.
            klick(f, 7, 9);
            waehle(f.cbEingabe2, QStringLiteral("kurz"));
            QTest::mouseClick(f.cmdSave, Qt::LeftButton);
            QVERIFY(m_boxen.isEmpty());
            QVERIFY(plan(db, 2).contains(QStringLiteral("30.03.24:2")));
            return;
        }
        QCOMPARE(m_boxen, QStringList{meldung});
        // Refused: both roster tables are unchanged, row by row.
        QCOMPARE(Inhalt(db, dienstplan) + Inhalt(db, tage), vorher);
        // The grid shows the week as stored now.
        QCOMPARE(f.Grid->textMatrix(7, 0), QStringLiteral("2"));
        const bool zimmerNeu = aenderung.startsWith(QLatin1String("Zimmer"));
        // The grid was reloaded. The planned week model is gone, Monday shows "kurz" only where
        // Zimmer's week was overwritten, and Saturday's ID 2 is kept unless Zimmer's week was
        // replaced.
        QCOMPARE(f.Grid->textMatrix(7, 2), QString());
        QCOMPARE(f.Grid->textMatrix(7, 4), aenderung == QLatin1String("Zimmer") ? QStringLiteral("kurz") : QString());
        QCOMPARE(f.Grid->textMatrix(7, 16), zimmerNeu ? QString() : QStringLiteral("2"));
        // Adler's Monday ID, column 11: 2 after the other connection's save, otherwise his
        // original 1.
        QCOMPARE(f.Grid->textMatrix(2, 11), aenderung == QLatin1String("Adler") ? QStringLiteral("2") : QStringLiteral("1"));
        // With the week model deleted it is no longer offered, so the step cannot be repeated and
        // the test ends here.
        if (aenderung == QStringLiteral("Normalwoche gelöscht")) {
            QCOMPARE(f.cbEingabe->findText(QStringLiteral("Normalwoche")), -1);
            return;
        }
        // From there the same step goes through.
        m_boxen.clear();
        planen();
        ausfuehren();
        QCOMPARE(m_boxen, aktion == QLatin1String("speichern") ? QStringList{} : QStringList{"Dienstplan kopiert!"});
        // A copy to week 15 leaves week 13 as stored, so week 13 is checked only after a save or a
        // copy onto week 13 itself.
        if (aktion != QLatin1String("kopieren"))
            QCOMPARE(plan(db, 2), QStringLiteral("13/2024:1 ") + zimmerGeplant);
    }

    // Opening through the main window's menu and showing the window again from elsewhere must both
    // reuse the one registered window.
    void ausDemMenue()
    {
        frmMain::UnregisterAllFenster();
        frmMain::RegisterProgramWindows();
        frmMain w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.mnuDienstplan->isEnabled());
        w.mnuDienstplan->trigger();
        // The second trigger must not open a second subwindow.
        w.mnuDienstplan->trigger();
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
        auto *f = qobject_cast<frmDienstplan *>(w.FindFenster(QStringLiteral("frmDienstplan")));
        QVERIFY(f);
        QCOMPARE(f->Frame2->title(), QStringLiteral("Dienstplan für KW 13 / 2024"));
        // The journal's button: shown, then Init with its date.
        auto *g = qobject_cast<frmDienstplan *>(w.ShowFenster(QStringLiteral("frmDienstplan")));
        QCOMPARE(g, f);
        // Init on 10.04.2024 moves the shown week to 15.
        g->Init(QDate(2024, 4, 10));
        QCOMPARE(g->Frame2->title(), QStringLiteral("Dienstplan für KW 15 / 2024"));
        // Resizable: the grid follows the window.
        const int breite = f->Grid->width();
        // The window grows 100 pixels wider; the grid must grow by the same amount. QTRY waits
        // because the layout is applied through the event loop.
        f->parentWidget()->resize(f->parentWidget()->width() + 100, f->parentWidget()->height() + 50);
        QTRY_COMPARE(f->Grid->width(), breite + 100);
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + QStringLiteral("/dienstplan-menue.png"));
    }
};

// QTEST_MAIN provides main. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(tst_dienstplanfenster)
#include "tst_dienstplanfenster.moc"
