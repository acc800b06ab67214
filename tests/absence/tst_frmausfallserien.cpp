// The series window (opened from the absence window's button; create, load,
// delete) and the annual leave window (opened from its menu; takeover, editor,
// save, a bad year) offscreen.

#include "AusfallSerienService.h"
#include "AusfallTestumgebung.h"
#include "DatePicker.h"
#include "Darstellung.h"
#include "FlexGrid.h"
#include "frmAusfallserien.h"
#include "frmAusfallzeiten.h"
#include "frmJahresurlaub.h"
#include "frmMain.h"
#include "modMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace AusfallTest;

class tst_frmausfallserien : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Darstellung::Einrichten(); }
    void init();
    void cleanup();

    void ausDenFenstern();
    void serieErstellenUndLoeschen();
    void urlaubUebernahmeUndSpeichern();
    void urlaubEditor();
    void urlaubFalschesJahr();

private:
    std::unique_ptr<Umgebung> u;
    QStringList m_meldungen;
    QMessageBox::StandardButton m_antwort = QMessageBox::Yes;
    modMeldungen::MsgBoxHandler m_alt;
};

void tst_frmausfallserien::init()
{
    u = std::make_unique<Umgebung>();
    QVERIFY2(u->ok(), qPrintable(u->error()));
    m_meldungen.clear();
    m_alt = modMeldungen::SetMsgBoxHandler([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
        m_meldungen << text;
        return int(m_antwort);
    });
}

void tst_frmausfallserien::cleanup()
{
    modMeldungen::SetMsgBoxHandler(m_alt);
    if (u && u->fx)
        QVERIFY2(u->fx->messages().isEmpty(), qPrintable(u->fx->messages().join('\n')));
    u.reset();
}

void tst_frmausfallserien::ausDenFenstern()
{
    frmMain::UnregisterAllFenster();
    frmMain::RegisterProgramWindows();
    {
        frmMain w;
        w.resize(1280, 900);
        w.show();
        w.mnuAusfallzeiten->trigger();
        auto *f = qobject_cast<frmAusfallzeiten *>(w.FindFenster(QStringLiteral("frmAusfallzeiten")));
        QVERIFY(f);
        QVERIFY(f->cmdAusfallzeitenSerien[0]->isEnabled());
        QTest::mouseClick(f->cmdAusfallzeitenSerien[0], Qt::LeftButton);
        auto *s = qobject_cast<frmAusfallserien *>(w.FindFenster(QStringLiteral("frmAusfallserien")));
        QVERIFY(s);
        QCOMPARE(s->cbMitarbeiter->count(), 5);
        QCOMPARE(s->cbGrund->findText(QStringLiteral("Flexzeitabbau")), -1);   // kind 1 hidden
        QVERIFY(s->cbGrund->findText(QStringLiteral("Urlaub")) >= 0);
        QVERIFY(w.mnuUrlaubstage->isEnabled());
        w.mnuUrlaubstage->trigger();
        auto *j = qobject_cast<frmJahresurlaub *>(w.FindFenster(QStringLiteral("frmJahresurlaub")));
        QVERIFY(j);
        QCOMPARE(j->GeladenesJahr(), 2025);
        const QString dir = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
        s->grab().save(QDir(dir).filePath(QStringLiteral("frmAusfallserien.png")));
        j->grab().save(QDir(dir).filePath(QStringLiteral("frmJahresurlaub.png")));
    }
    frmMain::UnregisterAllFenster();
}

void tst_frmausfallserien::serieErstellenUndLoeschen()
{
    frmAusfallserien s;
    s.show();
    QVERIFY(!s.cmdDelete->isEnabled());
    QVERIFY(s.cmdSpeichern->isEnabled());
    QCOMPARE(s.txtVon->Text(), QStringLiteral("20.03.2025"));
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(m_meldungen.last(), QStringLiteral("Bitte wählen Sie mindestens einen Wochentag, an dem Ausfallzeiten "
                                                "eingetragen werden sollen."));
    s.txtVon->setText(QStringLiteral("03.03.2025"));
    s.txtBis->setText(QStringLiteral("31.03.2025"));
    s.chkWochentage[4]->setChecked(true);
    s.chkWochentage[0]->setChecked(true);
    s.cbMitarbeiter->setCurrentIndex(s.cbMitarbeiter->findData(int(Adler)));
    s.cbGrund->setEditText(QStringLiteral("Berufsschule"));
    QTest::keyClicks(s.txtZeitVon, QStringLiteral("08.00"));
    QTest::keyClicks(s.txtZeitBis, QStringLiteral("12:30"));
    QCOMPARE(s.txtStunden->text(), QStringLiteral("4,5"));
    QCOMPARE(s.txtBezeichnung->text(), QStringLiteral("03.03.2025 bis 31.03.2025 an jedem Mo,Fr (4,5 Std.) für "
                                                      "Adler, Anna Grund: Berufsschule"));
    // Wider than its field: shown from its start, whole in the tool tip.
    QVERIFY(s.txtBezeichnung->fontMetrics().horizontalAdvance(s.txtBezeichnung->text()) > s.txtBezeichnung->width());
    QCOMPARE(s.txtBezeichnung->cursorPosition(), 0);
    QCOMPARE(s.txtBezeichnung->toolTip(), s.txtBezeichnung->text());
    m_meldungen.clear();
    QTest::mouseClick(s.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(m_meldungen, QStringList{QStringLiteral("Die Ausfallserie wurde gespeichert.")});
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD"), QStringLiteral("AsID=1")), 9);
    QVERIFY(!s.cmdSpeichern->isEnabled());
    QVERIFY(s.cmdDelete->isEnabled());
    QCOMPARE(s.lvListe->topLevelItemCount(), 1);
    QVERIFY(s.lvListe->selectedItems().isEmpty());
    // In the list the column holds it whole (scrolled sideways), and so does the tool tip.
    QCOMPARE(s.lvListe->topLevelItem(0)->toolTip(0), s.txtBezeichnung->text());
    QVERIFY(s.lvListe->columnWidth(0) > s.lvListe->fontMetrics().horizontalAdvance(s.txtBezeichnung->text()));
    s.grab().save(QDir(qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath())).filePath(
        QStringLiteral("frmAusfallserien-beschreibung.png")));
    // Neu, then load the series from the list.
    QTest::mouseClick(s.cmdNeu, Qt::LeftButton);
    QCOMPARE(s.AktuelleID(), 0);
    s.lvListe->topLevelItem(0)->setSelected(true);
    s.lvListe_Click();
    QCOMPARE(s.AktuelleID(), 1);
    QCOMPARE(s.txtZeitVon->text(), QStringLiteral("08:00"));
    QCOMPARE(s.txtStunden->text(), QStringLiteral("4,5"));
    QVERIFY(s.chkWochentage[0]->isChecked() && s.chkWochentage[4]->isChecked() && !s.chkWochentage[1]->isChecked());
    QCOMPARE(s.cbMitarbeiter->currentData().toInt(), int(Adler));
    // A "No" keeps it, a "Yes" deletes it with its absences.
    m_antwort = QMessageBox::No;
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 1);
    m_antwort = QMessageBox::Yes;
    QTest::mouseClick(s.cmdDelete, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallSerien")), 0);
    QCOMPARE(u->Anzahl(QStringLiteral("AusfallzeitenQD")), 0);
    QCOMPARE(s.lvListe->topLevelItemCount(), 0);
    QCOMPARE(s.AktuelleID(), 0);
}

void tst_frmausfallserien::urlaubUebernahmeUndSpeichern()
{
    QVERIFY(u->db().InsertRow(QStringLiteral("QD_Jahresurlaub"), {{QStringLiteral("MitarbeiterID"), int(Adler)},
                                                                  {QStringLiteral("Jahr"), 2024},
                                                                  {QStringLiteral("Urlaub"), 30},
                                                                  {QStringLiteral("ResturlaubVorjahr"), 5}}));
    frmJahresurlaub j;
    j.show();
    FlexGrid *g = j.Grid;
    QCOMPARE(g->rows(), 6);
    QCOMPARE(g->textMatrix(0, 3), QStringLiteral("zustehender Jahresurlaub 2025"));
    QCOMPARE(g->textMatrix(0, 9), QStringLiteral("Abschlus 2024"));
    QCOMPARE(g->colWidth(0), 0);
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Adler, Anna"));
    QVERIFY(g->textMatrix(1, 3).isEmpty());
    QVERIFY(j.cmdUebernahme->isEnabled());
    QTest::mouseClick(j.cmdUebernahme, Qt::LeftButton);
    QCOMPARE(g->textMatrix(1, 3), QStringLiteral("30"));
    QCOMPARE(g->textMatrix(1, 4), QStringLiteral("35"));
    QCOMPARE(g->textMatrix(1, 5), QStringLiteral("65"));
    for (int r = 1; r < g->rows(); ++r)
        QCOMPARE(g->textMatrix(r, 0), QStringLiteral("*"));
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("QD_Jahresurlaub"), QStringLiteral("Jahr=2025")), 5);
    QCOMPARE(g->textMatrix(1, 0), QString());
    QTest::mouseClick(j.cmdGo, Qt::LeftButton);
    QCOMPARE(u->Anzahl(QStringLiteral("QD_Jahresurlaub"), QStringLiteral("Jahr=2025")), 5);
}

void tst_frmausfallserien::urlaubEditor()
{
    frmJahresurlaub j;
    j.show();
    FlexGrid *g = j.Grid;
    j.EditorAn(2, 3);
    QVERIFY(!j.txtEingabe->isHidden());
    QTest::keyClicks(j.txtEingabe, QStringLiteral("2a7.5"));
    QCOMPARE(j.txtEingabe->text(), QStringLiteral("27,5"));
    QCOMPARE(g->textMatrix(2, 3), QStringLiteral("27,5"));
    QCOMPARE(g->textMatrix(2, 0), QStringLiteral("*"));
    QCOMPARE(g->textMatrix(2, 5), QStringLiteral("27,5"));
    QTest::keyClick(j.txtEingabe, Qt::Key_Right);   // caret at the end: to column 4
    QCOMPARE(g->currentColumn(), 4);
    QTest::keyClicks(j.txtEingabe, QStringLiteral("-"));
    QCOMPARE(g->textMatrix(2, 5), QStringLiteral("27,5"));   // "-" counts 0
    QTest::keyClick(j.txtEingabe, Qt::Key_Up);
    QCOMPARE(g->currentRow(), 1);
    QTest::keyClick(j.txtEingabe, Qt::Key_Up);   // first data row: stays
    QCOMPARE(g->currentRow(), 1);
    j.txtEingabe->setText(QString(20, QLatin1Char('9')));
    QCOMPARE(j.txtEingabe->text().size(), 10);
    j.EditorAn(0, 3);   // the header hides it
    QVERIFY(j.txtEingabe->isHidden());
}

void tst_frmausfallserien::urlaubFalschesJahr()
{
    frmJahresurlaub j;
    j.show();
    j.txtJahr->setText(QStringLiteral("20x5"));
    QVERIFY(!j.LoadJahresurlaub());
    j.txtJahr->setText(QStringLiteral("10000"));
    QVERIFY(!j.LoadJahresurlaub());
    QCOMPARE(m_meldungen, QStringList(2, QStringLiteral("Bitte geben Sie ein Jahr für den Jahresabschluss ein.")));
    QCOMPARE(j.GeladenesJahr(), 2025);
    QCOMPARE(j.Grid->textMatrix(0, 3), QStringLiteral("zustehender Jahresurlaub 2025"));
}

QTEST_MAIN(tst_frmausfallserien)
#include "tst_frmausfallserien.moc"
