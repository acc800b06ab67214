// The month and year grids of the absence window offscreen: what the builds
// draw, the year field's refusals, the entitlement frame, and the mouse through
// QTest presses and releases on the grids of the window opened from the menu.

#include "AusfallTestumgebung.h"
#include "Darstellung.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "Objects.h"
#include "clsSettings.h"
#include "frmAusfallzeiten.h"
#include "frmMain.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QtTest>

using namespace AusfallTest;

namespace {

// Scans the employee rows below the three fixed header rows, matching column 0 (which holds the
// employee id as text) against the number given. Returns -1 when no row matches, for example once
// the employees are deleted.
int ZeileVon(const FlexGrid *g, int ma)
{
    for (int r = 3; r < g->rows(); ++r)
        if (g->textMatrix(r, 0) == QString::number(ma))
            return r;
    return -1;
}

// Day columns start after the seven fixed columns. Row 1 holds the day number, and row 2 holds
// text like "Mrz\r\n3", whose second line is the month number. The year is not compared, which is
// enough because the month grid spans only a few consecutive months. Returns -1 for a date outside
// the built range.
int SpalteVon(const FlexGrid *g, const QDate &d)
{
    for (int c = 7; c < g->cols(); ++c)
        if (g->textMatrix(1, c).toInt() == d.day() && g->textMatrix(2, c).split(QStringLiteral("\r\n")).value(1).toInt() == d.month())
            return c;
    return -1;
}

QPoint Mitte(const FlexGrid *g, int r, int c)
{
    // cellRect is in the grid's own coordinates, but QTest sends mouse events to the viewport, so
    // the centre is mapped into viewport coordinates.
    return g->viewport()->mapFrom(g, g->cellRect(r, c).center());
}

// A press on one cell and a release on another, as the user does it.
void Ziehen(FlexGrid *g, int r1, int c1, int r2, int c2, Qt::MouseButton taste = Qt::LeftButton)
{
    // Only the press and the release are sent, with no move events between them, so the window
    // sees the start cell and the end cell only.
    QTest::mousePress(g->viewport(), taste, {}, Mitte(g, r1, c1));
    QTest::mouseRelease(g->viewport(), taste, {}, Mitte(g, r2, c2));
}

void Bild(QWidget *w, const QString &name)
{
    // Uses the directory named by ARTIFACT_DIR when it is set, otherwise the system temp
    // directory. The result of save is not checked, so a failed screenshot does not fail the test.
    const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    w->grab().save(QDir(dir).filePath(name));
}

QStringList Eintraege(const QComboBox *c)
{
    QStringList l;
    // Each entry becomes "text #id" so that a single list comparison checks both the visible label
    // and the id stored as item data. For example, the new-entry item reads "<neuer Eintrag> #0".
    for (int i = 0; i < c->count(); ++i)
        l << QStringLiteral("%1 #%2").arg(c->itemText(i)).arg(c->itemData(i).toInt());
    return l;
}

} // namespace

class tst_frmausfallansichten : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void monatsgitter();
    void monatOhneAnspruch();
    void monatJahrfeld_data();
    void monatJahrfeld();
    void monatNachSpeichern();
    void jahresgitter();
    void jahrAbgewiesen_data();
    void jahrAbgewiesen();
    void mausMonatAusDemMenue();
    void mausJahr();
    void tooltips();
    void wechselBehaeltMitarbeiter();
    void hinweisBrichtZwischenWoertern_data();
    void hinweisBrichtZwischenWoertern();
    void hinweisImRahmen();
    void jahresansichtFolgtAuswahl_data();
    void jahresansichtFolgtAuswahl();

private:
    // The window is shown at once so that layouts, cell rectangles and viewports have real
    // geometry before the test measures or clicks them.
    std::unique_ptr<frmAusfallzeiten> neuesFenster()
    {
        auto f = std::make_unique<frmAusfallzeiten>();
        f->show();
        return f;
    }
    // Goes through the service, with its checks, using the fixture's Jetzt as both the date and
    // the time stamp. Only the ok flag is returned to the test.
    bool Ausfall(const AusfallEingabe &e)
    {
        AusfallService s = u->service();
        return s.Speichern(e, Jetzt.date(), Jetzt, 0).ok();
    }
    // Written directly: two absences on one day, which the save refuses.
    bool Direkt(int lfdNr, int ma, const QDate &tag, const QTime &von, const QTime &bis, const QString &grund)
    {
        // A time of day is stored on the 1899-12-30 base date, as is usual for time-only date
        // fields. An invalid QTime leaves the field null, which marks a whole-day absence.
        const QVariant z1 = von.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), von)) : QVariant();
        const QVariant z2 = bis.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), bis)) : QVariant();
        // The figures follow the kind of entry: a timed entry gets 0 days and 2 hours, and a
        // whole-day entry gets 1 day and 8 hours.
        return u->db().InsertRow(QStringLiteral("AusfallzeitenQD"),
                                 {{"LfdNr", lfdNr}, {"MitarbeiterID", ma}, {"DatumVon", QDateTime(tag, QTime(0, 0))},
                                  {"ZeitVon", z1}, {"DatumBis", QDateTime(tag, QTime(0, 0))}, {"ZeitBis", z2},
                                  {"Tage", von.isValid() ? 0 : 1}, {"Stunden", von.isValid() ? 2 : 8},
                                  {"Grund", grund}, {"IsUrlaub", 0}});
    }
    // A fresh test environment, built in init and dropped in cleanup, so that no database state
    // carries over between test functions.
    std::unique_ptr<Umgebung> u;
    // Every message box raised during a test, recorded as "Warnung text" for warnings and "andere
    // text" for anything else.
    QStringList m_meldungen;
    // The handler that was active before init, put back in cleanup.
    modMeldungen::MsgBoxHandler m_alt;
};

void tst_frmausfallansichten::initTestCase()
{
    // Runs once for the whole test case, before any window is created.
    Darstellung::Einrichten();
}

void tst_frmausfallansichten::init()
{
    u = std::make_unique<Umgebung>();
    // If the environment failed to build, the test stops here and reports the environment's own
    // error text.
    QVERIFY2(u->ok(), qPrintable(u->error()));
    m_meldungen.clear();
    // Replaces the message box with a recorder that answers Ok straight away. Offscreen tests
    // therefore never block on a modal dialog, and the tests can assert the exact warnings shown.
    m_alt = modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
        m_meldungen << QStringLiteral("%1 %2").arg(icon == QMessageBox::Warning ? "Warnung" : "andere", text);
        return int(QMessageBox::Ok);
    });
    modAllgemein::SetAktuellerBenutzer(Christ, QStringLiteral("Christ, Carla"), QStringLiteral("111"));
    // Reasons with colours of their own.
    QVERIFY(u->db().Execute(QStringLiteral("update AusfallGruende set Farbe=255*256 where GrundID=10")));
    // Gives reasons 10 and 11 colours of their own, so the day cells can be compared against fixed
    // colours.
    QVERIFY(u->db().Execute(QStringLiteral("update AusfallGruende set Farbe=255*65536 where GrundID=11")));
    u->fx->dbUpdates()->SetNewUpdate(5);
}

void tst_frmausfallansichten::cleanup()
{
    // Restores the handler before the environment is destroyed.
    modMeldungen::SetMsgBoxHandler(m_alt);
    modAllgemein::SetAktuellerBenutzer(0, QString(), QString());
    // Any message collected by the fixture counts as a failure, even when every assertion in the
    // test passed.
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

void tst_frmausfallansichten::monatsgitter()
{
    // Adler takes 10 to 14 March, Monday to Friday, which is five days and the "5" expected
    // further down.
    QVERIFY(Ausfall(Tage(Adler, Urlaub, "Urlaub", "10.03.2025", "14.03.2025")));
    // Bauer gets a timed and a whole-day absence on 12 March. Only a direct insert can create this
    // pair, and the grid is expected to show it in red with "*".
    QVERIFY(Direkt(2, Bauer, QDate(2025, 3, 12), QTime(8, 0), QTime(10, 0), QStringLiteral("Krankheit")));
    QVERIFY(Direkt(3, Bauer, QDate(2025, 3, 12), {}, {}, QStringLiteral("Berufsschule")));
    QVERIFY(u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{"MitarbeiterID", int(Adler)}, {"Jahr", 2025},
                                                                  {"Urlaub", 30}, {"ResturlaubVorjahr", 2.5}}));
    auto f = neuesFenster();
    FlexGrid *g = f->Flexgrid;
    // March 2025: February to April, 28 + 31 + 30 days.
    QCOMPARE(g->fixedRows(), 3);
    QCOMPARE(g->fixedCols(), 7);
    // 89 is 28 (February) + 31 (March) + 30 (April) day columns after the seven fixed ones. The
    // rows are three header rows plus one row per employee, five here.
    QCOMPARE(g->cols(), 7 + 89);
    QCOMPARE(g->rows(), 3 + 5);
    QCOMPARE(f->JahrText(), QStringLiteral("2025"));
    QCOMPARE(f->BauMonat(), 3);
    // Widths in twips: the id hidden, the figures shown (administrator).
    QCOMPARE(g->colWidth(0), 0);
    QCOMPARE(g->colWidth(1), 1995);
    // A tolerance of 15 twips allows for rounding when widths are converted between twips and
    // pixels.
    QVERIFY(qAbs(g->colWidth(3) - 1000) <= 15);
    QVERIFY(qAbs(g->colWidth(7) - 400) <= 15);
    // Headers.
    QCOMPARE(g->textMatrix(0, 2), QStringLiteral("Urlaubs-"));
    QCOMPARE(g->textMatrix(2, 2), QStringLiteral("2025"));
    QCOMPARE(g->textMatrix(2, 3), QStringLiteral("2024"));
    QCOMPARE(g->textMatrix(2, 4), QStringLiteral("gesamt"));
    QVERIFY(g->cellFontBold(0, 2));
    const int c1 = SpalteVon(g, QDate(2025, 3, 1));
    // February's 28 columns come first, so 1 March sits at 7 + 28 = 35.
    QCOMPARE(c1, 7 + 28);
    QCOMPARE(g->textMatrix(0, c1), QStringLiteral("Sa"));
    QCOMPARE(g->textMatrix(1, c1), QStringLiteral("01"));
    QCOMPARE(g->textMatrix(2, c1), QStringLiteral("Mrz\r\n3"));
    // 1 March 2025 is a Saturday, and its weekday header is red, while the Monday two columns on
    // is black.
    QCOMPARE(g->cellForeColor(0, c1), QColor(255, 0, 0));
    QCOMPARE(g->cellForeColor(0, c1 + 2), QColor(0, 0, 0));
    QCOMPARE(g->cellAlignment(1, c1), Qt::Alignment(Qt::AlignCenter));
    // Scrolled to 1 March.
    QCOMPARE(g->leftCol(), c1);
    // Employees and their figures.
    const int ra = ZeileVon(g, Adler), rb = ZeileVon(g, Bauer);
    QCOMPARE(ra, 3);
    QCOMPARE(g->textMatrix(ra, 1), QStringLiteral("Adler, Anna"));
    QVERIFY(g->cellFontBold(ra, 1));
    QStringList werte;
    for (int c = 2; c <= 6; ++c)
        werte << g->textMatrix(ra, c);
    // Entitlement 30 plus remaining leave from the previous year 2.5 gives 32.5. Five days are
    // taken from 10 to 14 March, which leaves 27.5.
    QCOMPARE(werte, (QStringList{"30", "2,5", "32,5", "5", "27,5"}));
    QCOMPARE(g->cellForeColor(ra, 6), QColor(0, 0, 0));
    QCOMPARE(g->textMatrix(rb, 6), QStringLiteral("0"));
    // Day cells: weekend grey, white, the reason's colour, two in red with "*".
    QCOMPARE(g->cellBackColor(ra, c1), QColor(0xDD, 0xDD, 0xDD));
    // An invalid colour means the cell has no colour of its own and shows the grid's white
    // background.
    QVERIFY(!g->cellBackColor(ra, c1 + 2).isValid());   // the grid's own white
    QCOMPARE(g->backColor(), QColor(255, 255, 255));
    const int c10 = SpalteVon(g, QDate(2025, 3, 10));
    QCOMPARE(g->cellBackColor(ra, c10), QColor(0, 255, 0));
    // The reason's letter is the first line of the cell text, followed by further lines.
    QVERIFY(g->textMatrix(ra, c10).startsWith(QStringLiteral("U\r\n\r\n")));
    QCOMPARE(FlexGrid::firstLine(g->textMatrix(ra, c10)), QStringLiteral("U"));
    QVERIFY(g->cellFontBold(ra, c10));
    const int c12 = SpalteVon(g, QDate(2025, 3, 12));
    QCOMPARE(g->cellBackColor(rb, c12), QColor(255, 0, 0));
    QCOMPARE(FlexGrid::firstLine(g->textMatrix(rb, c12)), QStringLiteral("*"));
    // The panel's employee list follows the grid.
    QCOMPARE(f->cbMitarbeiter->count(), 5);
    QCOMPARE(f->cbMitarbeiter->itemText(0), QStringLiteral("Adler, Anna"));
    QCOMPARE(f->cbMitarbeiter->itemData(0).toInt(), int(Adler));
    // Building the grid fills the employee list but does not choose anyone.
    QCOMPARE(f->cbMitarbeiter->currentIndex(), -1);

    // A team, a chosen employee kept, another month.
    f->cbMitarbeiter->setCurrentIndex(f->cbMitarbeiter->findData(int(Bauer)));
    f->cbTeamListe->setCurrentIndex(f->cbTeamListe->findData(1));
    // Index 11 is December. The new range has 61 day columns, which is November's 30 plus
    // December's 31.
    f->cbMonat->setCurrentIndex(11);
    QTest::mouseClick(f->cmdRefresh, Qt::LeftButton);
    QCOMPARE(g->rows(), 3 + 2);
    QCOMPARE(g->cols(), 7 + 61);
    QCOMPARE(g->leftCol(), SpalteVon(g, QDate(2025, 12, 1)));
    QCOMPARE(f->cbMitarbeiter->count(), 2);
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Bauer));
    // Without a team 2 employee chosen, the team 1 build selects nothing.
    f->cbTeamListe->setCurrentIndex(f->cbTeamListe->findData(2));
    QTest::mouseClick(f->cmdRefresh, Qt::LeftButton);
    QCOMPARE(f->cbMitarbeiter->count(), 3);
    QCOMPARE(f->cbMitarbeiter->currentIndex(), -1);
    // No employee at all: one empty row.
    QVERIFY(u->db().Execute(QStringLiteral("delete from Mitarbeiter")));
    QTest::mouseClick(f->cmdRefresh, Qt::LeftButton);
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->textMatrix(3, 0), QString());
    QVERIFY(!g->cellBackColor(3, 8).isValid());
    QCOMPARE(f->cbMitarbeiter->count(), 0);
}

void tst_frmausfallansichten::monatOhneAnspruch()
{
    // The same user is set with a different rights string, and the setting below restricts the
    // entitlement figures to admins. Columns 2 to 6 are therefore hidden with width 0, while the
    // name column keeps its width.
    modAllgemein::SetAktuellerBenutzer(Christ, QString(), QStringLiteral("110"));
    QVERIFY(ObjSettings->SetSetting(QStringLiteral("UrlaubsAnspruchAdmins"), 0, QStringLiteral("1")));
    auto f = neuesFenster();
    FlexGrid *g = f->Flexgrid;
    for (int c = 2; c <= 6; ++c)
        QCOMPARE(g->colWidth(c), 0);
    QCOMPARE(g->colWidth(1), 1995);
    // Computed all the same.
    QCOMPARE(g->textMatrix(3, 6), QStringLiteral("0"));
}

void tst_frmausfallansichten::monatJahrfeld_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("jahr");
    // Each row gives the typed text and the year expected after a refresh. Text that is not a
    // number, empty text, a year before 1753 and a year above 9999 all fall back to 2025, while
    // 1753 itself is accepted.
    QTest::newRow("Zahl") << "2024" << "2024";
    QTest::newRow("keine Zahl") << "abc" << "2025";
    QTest::newRow("leer") << "" << "2025";
    QTest::newRow("zu früh") << "1700" << "2025";
    QTest::newRow("zu spät") << "10000" << "2025";
    QTest::newRow("erstes Jahr") << "1753" << "1753";
}

void tst_frmausfallansichten::monatJahrfeld()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, jahr);
    auto f = neuesFenster();
    f->txtJahr->setText(eingabe);
    QTest::mouseClick(f->cmdRefresh, Qt::LeftButton);
    QCOMPARE(f->txtJahr->text(), jahr);
    QCOMPARE(f->JahrText(), jahr);
    QCOMPARE(f->Flexgrid->textMatrix(2, 2), jahr);
    // The month view corrects the year field quietly, without raising a warning.
    QVERIFY(m_meldungen.isEmpty());
}

void tst_frmausfallansichten::monatNachSpeichern()
{
    auto f = neuesFenster();
    FlexGrid *g = f->Flexgrid;
    const int c = SpalteVon(g, QDate(2025, 3, 18));
    // Before saving, Eck's cell on 18 March has no "\r\n", so no absence is drawn there.
    QVERIFY(!g->textMatrix(ZeileVon(g, Eck), c).contains(QStringLiteral("\r\n")));
    f->cbMitarbeiter->setCurrentIndex(f->cbMitarbeiter->findData(int(Eck)));
    f->cbGrund->setCurrentIndex(f->cbGrund->findData(int(Krank)));
    f->txtvon->setText(QStringLiteral("18.03.2025"));
    f->txtbis->setText(QStringLiteral("19.03.2025"));
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QVERIFY2(m_meldungen.isEmpty(), qPrintable(m_meldungen.join('\n')));
    // After the save the cell starts with Krank's letter, and the employee stays chosen in the
    // panel.
    QVERIFY(g->textMatrix(ZeileVon(g, Eck), c).startsWith(QStringLiteral("K\r\n")));
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Eck));
    // Deleted: the cell is free again.
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    QCOMPARE(g->textMatrix(ZeileVon(g, Eck), c), QString());
}

void tst_frmausfallansichten::jahresgitter()
{
    // 7 to 10 March runs from a Friday to a Monday, across a weekend.
    QVERIFY(Ausfall(Tage(Eck, Urlaub, "Urlaub", "07.03.2025", "10.03.2025")));
    QVERIFY(u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{"MitarbeiterID", int(Eck)}, {"Jahr", 2025},
                                                                  {"Urlaub", 1}, {"ResturlaubVorjahr", 0.5}}));
    auto f = neuesFenster();
    // The first argument 0 opens the year view, as SetAnsicht(0) does elsewhere, with Eck as the
    // employee and the year taken from the date.
    f->Init(0, Eck, QDate(2025, 6, 1));
    FlexGrid *g = f->FlexGridJahresAnsicht;
    // 13 rows are one header row plus the twelve months, and 32 columns are the month names plus
    // days 1 to 31.
    QCOMPARE(g->rows(), 13);
    QCOMPARE(g->cols(), 32);
    QCOMPARE(g->fixedRows(), 1);
    QCOMPARE(g->fixedCols(), 1);
    QCOMPARE(g->textMatrix(0, 0), QStringLiteral("2025"));
    QCOMPARE(g->textMatrix(0, 1), QStringLiteral("01"));
    QCOMPARE(g->textMatrix(0, 31), QStringLiteral("31"));
    QCOMPARE(g->textMatrix(3, 0), QStringLiteral("März"));
    QCOMPARE(g->textMatrix(9, 0), QStringLiteral("September"));
    // 30 February looks like the area around the grid.
    QCOMPARE(g->cellBackColor(2, 30), g->backColorBkg());
    // Weekend marks; a holiday on a Monday; an absence over a weekend.
    QCOMPARE(g->textMatrix(3, 1), QStringLiteral("Sa"));
    QCOMPARE(g->cellForeColor(3, 1), QColor(255, 0, 0));
    QCOMPARE(g->cellBackColor(3, 1), QColor(240, 240, 240));
    // Row 1 is January, and 6 January is marked as a holiday; the tooltip test names it.
    QCOMPARE(g->textMatrix(1, 6), QStringLiteral("FT"));
    // The weekend days 8 and 9 March are drawn as absence too, not as weekend.
    for (int t = 7; t <= 10; ++t) {
        QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, t)), QStringLiteral("U"));
        QCOMPARE(g->cellBackColor(3, t), QColor(0, 255, 0));
        QVERIFY(g->cellFontBold(3, t));
    }
    QCOMPARE(g->textMatrix(3, 11), QString());
    QCOMPARE(f->JahrText(), QStringLiteral("2025"));
    // The frame: values blue, the rest red below 0 (1 + 0,5 - 4).
    QVERIFY(!f->frmUrlaubsanspruch->isHidden());
    QCOMPARE(f->lblUrlaubsanspruch[0]->text(), QStringLiteral("Urlaubsanspruch 2025:"));
    QCOMPARE(f->lblUrlaubsanspruch[1]->text(), QStringLiteral("Resturlaub aus 2024:"));
    QStringList werte;
    for (QLabel *l : f->lblUrlaubsanspruchValue)
        werte << l->text();
    // The entitlement 1 plus 0.5 remaining from the previous year gives 1.5. Only Friday 7 and
    // Monday 10 March count as taken, which is 2, so the rest is 1.5 - 2 = -0.5.
    QCOMPARE(werte, (QStringList{"1", "0,5", "1,5", "2", "-0,5"}));
    QCOMPARE(f->lblUrlaubsanspruchValue[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(f->lblUrlaubsanspruchValue[4]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The panel's employee is the one shown, fixed.
    QCOMPARE(f->cbMitarbeiter->count(), 1);
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Eck));
    QVERIFY(!f->cbMitarbeiter->isEnabled());
    // Another year: the rest in blue again.
    f->txtAuswahlJahr->setText(QStringLiteral("2024"));
    QTest::mouseClick(f->cmdAuswahlRefresh, Qt::LeftButton);
    // 2024 has no entitlement row and no absences, so the rest is 0 and is drawn blue.
    QCOMPARE(f->lblUrlaubsanspruchValue[4]->text(), QStringLiteral("0"));
    QCOMPARE(f->lblUrlaubsanspruchValue[4]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(g->textMatrix(3, 7), QString());
    QCOMPARE(g->textMatrix(2, 29), QString());
    // In 2024, 29 February exists and is drawn as a real day.
    QVERIFY(g->cellBackColor(2, 29) != g->backColorBkg());   // a leap year
    QCOMPARE(f->JahrText(), QStringLiteral("2024"));
}

void tst_frmausfallansichten::jahrAbgewiesen_data()
{
    QTest::addColumn<bool>("mitarbeiter");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QString>("meldung");
    // Each refusal must raise exactly one warning. A missing employee is refused even though the
    // year is empty.
    QTest::newRow("kein Mitarbeiter") << false << "" << "Warnung Bitte wählen Sie einen Mitarbeiter.";
    QTest::newRow("keine Zahl") << true << "abc" << "Warnung Bitte geben Sie ein gültiges Jahr ein.";
    QTest::newRow("vor 1753") << true << "1700" << "Warnung Bitte geben Sie ein gültiges Jahr ein.";
    QTest::newRow("nach 9999") << true << "12000" << "Warnung Bitte geben Sie ein gültiges Jahr ein.";
}

void tst_frmausfallansichten::jahrAbgewiesen()
{
    QFETCH(bool, mitarbeiter);
    QFETCH(QString, jahr);
    QFETCH(QString, meldung);
    QVERIFY(Ausfall(Tage(Christ, Urlaub, "Urlaub", "03.03.2025", "03.03.2025")));
    auto f = neuesFenster();
    f->SetAnsicht(0);
    FlexGrid *g = f->FlexGridJahresAnsicht;
    // Row 3 column 3 is 3 March, Christ's absence, which is used as the witness that the grid was
    // left alone.
    QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, 3)), QStringLiteral("U"));
    // The fourth figure is saved so that it can be checked after the refused refresh.
    const QString wert = f->lblUrlaubsanspruchValue[3]->text();
    // Cleared so that only messages from the refused refresh are compared.
    m_meldungen.clear();
    if (!mitarbeiter)
        f->cbAuswahlMitarbeiter->setCurrentIndex(-1);
    f->txtAuswahlJahr->setText(jahr);
    QTest::mouseClick(f->cmdAuswahlRefresh, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList{meldung});
    // Nothing changed.
    QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, 3)), QStringLiteral("U"));
    QCOMPARE(g->textMatrix(0, 0), QStringLiteral("2025"));
    QCOMPARE(f->lblUrlaubsanspruchValue[3]->text(), wert);
    QCOMPARE(f->JahrText(), QStringLiteral("2025"));
}

void tst_frmausfallansichten::mausMonatAusDemMenue()
{
    QVERIFY(Ausfall(Tage(Adler, Urlaub, "Urlaub", "17.03.2025", "18.03.2025")));
    QVERIFY(Direkt(2, Bauer, QDate(2025, 3, 13), QTime(8, 0), QTime(10, 0), QStringLiteral("Krankheit")));
    QVERIFY(Direkt(3, Bauer, QDate(2025, 3, 13), {}, {}, QStringLiteral("Berufsschule")));
    // The window registry is reset so that the menu action can create the absence window through
    // it. It is cleared again after the main window is destroyed.
    frmMain::UnregisterAllFenster();
    frmMain::RegisterProgramWindows();
    {
        frmMain w;
        w.resize(1280, 900);
        w.show();
        w.mnuAusfallzeiten->trigger();
        auto *f = qobject_cast<frmAusfallzeiten *>(w.FindFenster(QStringLiteral("frmAusfallzeiten")));
        QVERIFY(f);
        FlexGrid *g = f->Flexgrid;
        QVERIFY(QTest::qWaitForWindowExposed(g));
        const int ra = ZeileVon(g, Adler), rb = ZeileVon(g, Bauer);
        // Wraps SpalteVon for March 2025 days.
        const auto sp = [g](int tag) { return SpalteVon(g, QDate(2025, 3, tag)); };

        // One free day: hours mode on that date, only the new entry.
        Ziehen(g, ra, sp(11), ra, sp(11));
        QCOMPARE(f->Markierungsbeginn().Spalte, sp(11));
        QVERIFY(f->optAusfall[0]->isChecked());
        QCOMPARE(f->txtDatum->Text(), QStringLiteral("11.03.2025"));
        QCOMPARE(f->txtvon->Text(), QStringLiteral("11.03.2025"));
        QCOMPARE(f->txtbis->Text(), QStringLiteral("11.03.2025"));
        QCOMPARE(Eintraege(f->cbAusfall), QStringList{"<neuer Eintrag> #0"});
        QCOMPARE(f->cbAusfall->property("Tag").toString(), QStringLiteral("0"));
        QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Adler));
        QCOMPARE(f->cbGrund->currentIndex(), -1);
        QCOMPARE(f->txtASId->text(), QStringLiteral("0"));

        // A run backwards onto another employee: days mode for the released row.
        Ziehen(g, ra, sp(12), rb, sp(10));
        QVERIFY(f->optAusfall[1]->isChecked());
        QCOMPARE(f->txtvon->Text(), QStringLiteral("10.03.2025"));
        QCOMPARE(f->txtbis->Text(), QStringLiteral("12.03.2025"));
        QCOMPARE(f->txtDatum->Text(), QStringLiteral("10.03.2025"));
        QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Bauer));

        // A day with a whole-day and an hours absence: both listed, the hours one loaded.
        Ziehen(g, rb, sp(13), rb, sp(13));
        QCOMPARE(Eintraege(f->cbAusfall),
                 (QStringList{"Ausfall vom 13.03.2025 bis 13.03.2025 Grund:Berufsschule #3",
                              "Ausfall am 13.03.2025 von 08:00 Uhr bis 10:00 Uhr Grund:Krankheit #2"}));
        QCOMPARE(f->cbAusfall->currentIndex(), 1);
        QVERIFY(f->optAusfall[0]->isChecked());
        QCOMPARE(f->txtDatum->Text(), QStringLiteral("13.03.2025"));
        QCOMPARE(f->txtZeitVon->text(), QStringLiteral("08:00"));
        QCOMPARE(f->txtZeitBis->text(), QStringLiteral("10:00"));
        QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Krankheit"));
        // The press on an absence started no marking.
        QCOMPARE(f->Markierungsbeginn().Spalte, sp(12));

        // One whole-days absence: only it, loaded.
        Ziehen(g, ra, sp(18), ra, sp(18));
        QCOMPARE(Eintraege(f->cbAusfall), QStringList{"Ausfall vom 17.03.2025 bis 18.03.2025 Grund:Urlaub #1"});
        QVERIFY(f->optAusfall[1]->isChecked());
        QCOMPARE(f->txtvon->Text(), QStringLiteral("17.03.2025"));
        QCOMPARE(f->txtbis->Text(), QStringLiteral("18.03.2025"));
        QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Urlaub"));
        QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Adler));

        // Press on an absence, release on a free day: the earlier marking start counts.
        Ziehen(g, ra, sp(17), ra, sp(14));
        QVERIFY(f->optAusfall[1]->isChecked());
        QCOMPARE(f->txtvon->Text(), QStringLiteral("12.03.2025"));
        QCOMPARE(f->txtbis->Text(), QStringLiteral("14.03.2025"));
        QCOMPARE(Eintraege(f->cbAusfall), QStringList{"<neuer Eintrag> #0"});

        // The right button and the name column change nothing.
        const QStringList vorher = Eintraege(f->cbAusfall);
        // A right-button drag over Bauer's entries leaves the list, the dates and the chosen
        // employee unchanged.
        Ziehen(g, rb, sp(13), rb, sp(13), Qt::RightButton);
        QCOMPARE(Eintraege(f->cbAusfall), vorher);
        QCOMPARE(f->txtvon->Text(), QStringLiteral("12.03.2025"));
        QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Adler));
        Bild(&w, QStringLiteral("frmAusfallzeiten-monat-maus.png"));
    }
    frmMain::UnregisterAllFenster();
}

void tst_frmausfallansichten::mausJahr()
{
    QVERIFY(Ausfall(Tage(Christ, Urlaub, "Urlaub", "04.03.2025", "06.03.2025")));
    auto f = neuesFenster();
    // Without Init, the year view shows the current user, Christ.
    f->SetAnsicht(0);
    FlexGrid *g = f->FlexGridJahresAnsicht;
    QVERIFY(QTest::qWaitForWindowExposed(g));
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Christ));
    // A click on an absence loads it.
    Ziehen(g, 3, 5, 3, 5);
    QCOMPARE(Eintraege(f->cbAusfall), QStringList{"Ausfall vom 04.03.2025 bis 06.03.2025 Grund:Urlaub #1"});
    QVERIFY(f->optAusfall[1]->isChecked());
    QCOMPARE(f->txtvon->Text(), QStringLiteral("04.03.2025"));
    QCOMPARE(f->cbGrund->currentText(), QStringLiteral("Urlaub"));
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Christ));
    // Press on 10 March, release on 20 June: a run in March.
    Ziehen(g, 3, 10, 6, 20);
    QVERIFY(f->optAusfall[1]->isChecked());
    QCOMPARE(f->txtvon->Text(), QStringLiteral("10.03.2025"));
    QCOMPARE(f->txtbis->Text(), QStringLiteral("20.03.2025"));
    QCOMPARE(Eintraege(f->cbAusfall), QStringList{"<neuer Eintrag> #0"});
    QCOMPARE(f->cbGrund->currentIndex(), -1);
    // Press on 10 March, release on 10 June: one day, 10 June.
    Ziehen(g, 3, 10, 6, 10);
    QVERIFY(f->optAusfall[0]->isChecked());
    QCOMPARE(f->txtDatum->Text(), QStringLiteral("10.06.2025"));
    // Press on 28 February, release on 30 February: days mode, dates kept.
    Ziehen(g, 2, 28, 2, 30);
    QVERIFY(f->optAusfall[1]->isChecked());
    QCOMPARE(f->txtvon->Text(), QStringLiteral("10.06.2025"));
    QCOMPARE(f->txtbis->Text(), QStringLiteral("10.06.2025"));
    QCOMPARE(f->Markierungsbeginn().Zeile, 2);
    // Headers do nothing.
    Ziehen(g, 0, 5, 0, 5);
    QCOMPARE(f->txtvon->Text(), QStringLiteral("10.06.2025"));
    Bild(f.get(), QStringLiteral("frmAusfallzeiten-jahr-maus.png"));
}

void tst_frmausfallansichten::tooltips()
{
    QVERIFY(Ausfall(Tage(Adler, Urlaub, "Urlaub", "17.03.2025", "18.03.2025")));
    auto f = neuesFenster();
    FlexGrid *g = f->Flexgrid;
    QVERIFY(QTest::qWaitForWindowExposed(g));
    const int ra = ZeileVon(g, Adler);
    const int c17 = SpalteVon(g, QDate(2025, 3, 17));
    // The move over the cell is what makes the grid compute its tooltip. The format is the weekday
    // abbreviation and date, then " - " and the absence's description.
    QTest::mouseMove(g->viewport(), Mitte(g, ra, c17));
    QCOMPARE(g->toolTipText(), QStringLiteral("Mo. 17.03.2025 - Ausfall vom 17.03.2025 bis 18.03.2025 Grund:Urlaub"));
    QCOMPARE(f->FlexgridToolTip(ra, c17 + 2), QStringLiteral("Mi. 19.03.2025"));
    // The name column has no tooltip.
    QCOMPARE(f->FlexgridToolTip(ra, 1), QString());
    // 5 March 2025 is Ash Wednesday in the holiday table.
    QCOMPARE(f->FlexgridToolTip(0, SpalteVon(g, QDate(2025, 3, 5))), QStringLiteral("Mi. 05.03.2025 - Aschermittwoch"));
    // Typing another year changes nothing until the next build.
    f->txtJahr->setText(QStringLiteral("2020"));
    QCOMPARE(f->FlexgridToolTip(ra, c17 + 2), QStringLiteral("Mi. 19.03.2025"));

    f->SetAnsicht(0);
    QCOMPARE(f->JahresAnsichtToolTip(3, 17), QStringLiteral("Mo. 17.03.2025"));   // Christ is shown: a free day
    f->cbAuswahlMitarbeiter->setCurrentIndex(f->cbAuswahlMitarbeiter->findData(int(Adler)));
    QTest::mouseClick(f->cmdAuswahlRefresh, Qt::LeftButton);
    // 29 February 2025 does not exist and has an empty tooltip.
    QCOMPARE(f->JahresAnsichtToolTip(3, 18), QStringLiteral("Di. 18.03.2025 - Ausfall vom 17.03.2025 bis 18.03.2025 Grund:Urlaub"));
    QCOMPARE(f->JahresAnsichtToolTip(2, 29), QString());
    QCOMPARE(f->JahresAnsichtToolTip(1, 6), QStringLiteral("Mo. 06.01.2025 - Heiligen drei Koenige"));
}

void tst_frmausfallansichten::wechselBehaeltMitarbeiter()
{
    QVERIFY(Ausfall(Tage(Eck, Krank, "Krankheit", "05.02.2025", "05.02.2025")));
    auto f = neuesFenster();
    f->Init(0, Eck, QDate(2025, 2, 1));
    // Row 2 is February, and column 5 holds Eck's sick day on 5 February.
    QCOMPARE(FlexGrid::firstLine(f->FlexGridJahresAnsicht->textMatrix(2, 5)), QStringLiteral("K"));
    // The month view fills the panel list with all five employees. Switching back to the year view
    // returns to Eck alone, still chosen and still showing his absence.
    f->optAnsicht[1]->click();
    QCOMPARE(f->cbMitarbeiter->count(), 5);
    f->optAnsicht[0]->click();
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
    QCOMPARE(FlexGrid::firstLine(f->FlexGridJahresAnsicht->textMatrix(2, 5)), QStringLiteral("K"));
    QCOMPARE(f->cbMitarbeiter->count(), 1);
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Eck));
}

// The usage hint in its frame, narrow beside the entitlement frame of the year
// view: every line ends between two words.
void tst_frmausfallansichten::hinweisBrichtZwischenWoertern_data()
{
    // 0 is the year view and 1 the month view.
    QTest::addColumn<int>("ansicht");
    QTest::newRow("Jahresansicht") << 0;
    QTest::newRow("Monatsansicht") << 1;
}

void tst_frmausfallansichten::hinweisBrichtZwischenWoertern()
{
    QFETCH(int, ansicht);
    auto f = neuesFenster();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    f->SetAnsicht(ansicht);
    // Lets the pending layout settle so that the line breaks reflect the frame's final width.
    QApplication::processEvents();
    QTextDocument *doc = f->lblHinweis->document();
    int zeilen = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        QTextLayout *l = b.layout();
        QVERIFY(l);
        for (int i = 0; i < l->lineCount(); ++i, ++zeilen) {
            // The index one past the last character of the line. The final line of each block ends
            // at the text's end and is skipped.
            const int ende = l->lineAt(i).textStart() + l->lineAt(i).textLength();
            if (ende >= text.size())
                continue;
            // Letters on both sides of a break mean a word was split across lines. The failure
            // message shows the offending line.
            QVERIFY2(!(text.at(ende - 1).isLetter() && text.at(ende).isLetter()),
                     qPrintable(text.mid(l->lineAt(i).textStart(), l->lineAt(i).textLength())));
        }
    }
    // With two lines or fewer, the word-break check above would prove little.
    QVERIFY(zeilen > 2);   // the frame is narrow enough to wrap
}

// The hint starts below the title and border line of its frame; in the month
// view, with the frame's full width, it still shows whole, without scrolling.
void tst_frmausfallansichten::hinweisImRahmen()
{
    auto f = neuesFenster();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    for (const int ansicht : {0, 1}) {
        f->SetAnsicht(ansicht);
        QApplication::processEvents();
        // Checked in both views, so the hint starts inside the frame's contents, below the title
        // and border line.
        QVERIFY2(f->lblHinweis->y() >= f->frmHinweis->contentsRect().top(), qPrintable(QString::number(ansicht)));
        QVERIFY(f->lblHinweis->geometry().bottom() <= f->frmHinweis->contentsRect().bottom());
    }
    // Checked after the loop, so this applies to the month view, which comes last. A maximum of 0
    // means the whole hint fits with no scrolling.
    QCOMPARE(f->lblHinweis->verticalScrollBar()->maximum(), 0);
}

// Another employee or year chosen above the year grid: the grid follows before
// anything can be marked, and the absence saved belongs to the employee shown.
void tst_frmausfallansichten::jahresansichtFolgtAuswahl_data()
{
    QTest::addColumn<bool>("perJahr");
    QTest::newRow("anderer Mitarbeiter") << false;
    QTest::newRow("anderes Jahr getippt") << true;
}

void tst_frmausfallansichten::jahresansichtFolgtAuswahl()
{
    QFETCH(bool, perJahr);
    QVERIFY(Ausfall(Tage(Christ, Krank, "Krankheit", "04.03.2025", "04.03.2025")));
    auto f = neuesFenster();
    FlexGrid *g = f->FlexGridJahresAnsicht;
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    if (!perJahr) {
        f->SetAnsicht(0);
        QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Christ));
        QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, 4)), QStringLiteral("K"));
        // A run marked on Christ's year, then Eck chosen: Eck's year at once, and
        // nothing of Christ's marking left in the panel.
        Ziehen(g, 3, 12, 3, 13);
        QCOMPARE(f->txtvon->Text(), QStringLiteral("12.03.2025"));
        f->cbAuswahlMitarbeiter->setCurrentIndex(f->cbAuswahlMitarbeiter->findData(int(Eck)));
        // Choosing Eck rebuilds the grid at once, without Refresh, and empties the panel's dates.
        QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, 4)), QString());
        QCOMPARE(f->txtvon->Text(), QString());
    } else {
        f->Init(0, Eck, QDate(2024, 6, 1));
        QCOMPARE(f->JahrText(), QStringLiteral("2024"));
        // While the year is being typed the grid is empty, nothing can be marked or saved.
        f->txtAuswahlJahr->selectAll();
        QTest::keyClicks(f->txtAuswahlJahr, QStringLiteral("2"));
        QCOMPARE(g->rows(), 1);
        QCOMPARE(f->cbMitarbeiter->count(), 0);
        // Called directly rather than through the viewport, because the shrunken grid has no March
        // row to click.
        f->JahresAnsichtMouseDown(3, 10, Qt::LeftButton);
        f->JahresAnsichtMouseUp(3, 11, Qt::LeftButton);
        QCOMPARE(f->txtvon->Text(), QString());
        f->cbGrund->setCurrentIndex(f->cbGrund->findData(int(Krank)));
        f->txtvon->setText(QStringLiteral("10.03.2024"));
        f->txtbis->setText(QStringLiteral("11.03.2024"));
        m_meldungen.clear();
        // The save is refused with the year warning, and no row for Eck reaches the table.
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        QCOMPARE(m_meldungen, QStringList{QStringLiteral("Warnung Bitte geben Sie ein gültiges Jahr ein.")});
        QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("MitarbeiterID=%1").arg(int(Eck))), 0);
        // Completing the year as 2025 rebuilds the full grid of 13 rows.
        QTest::keyClicks(f->txtAuswahlJahr, QStringLiteral("025"));
        QCOMPARE(f->JahrText(), QStringLiteral("2025"));
        QCOMPARE(g->rows(), 13);
    }
    QCOMPARE(f->cbMitarbeiter->count(), 1);
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Eck));

    m_meldungen.clear();
    // The run of 10 to 11 March on Eck's year opens days mode, and the save must belong to Eck.
    Ziehen(g, 3, 10, 3, 11);
    QVERIFY(f->optAusfall[1]->isChecked());
    QCOMPARE(f->txtvon->Text(), QStringLiteral("10.03.2025"));
    f->cbGrund->setCurrentIndex(f->cbGrund->findData(int(Krank)));
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList());
    // Access date literal. Christ's absence on 4 March falls before 10 March, so only the new row
    // is counted.
    Recordset rs = u->Lesen(QStringLiteral("select MitarbeiterID from AusfallzeitenQD where DatumVon>=#2025/03/10#"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.valueAt(0, QStringLiteral("MitarbeiterID")).toInt(), int(Eck));
    // The window still shows Eck, with the new absence.
    QCOMPARE(f->cbAuswahlMitarbeiter->currentData().toInt(), int(Eck));
    // After the save the grid is rebuilt and shows the new absence in Eck's year.
    QCOMPARE(FlexGrid::firstLine(g->textMatrix(3, 10)), QStringLiteral("K"));
    QCOMPARE(f->cbMitarbeiter->currentData().toInt(), int(Eck));
}

QTEST_MAIN(tst_frmausfallansichten)
#include "tst_frmausfallansichten.moc"
