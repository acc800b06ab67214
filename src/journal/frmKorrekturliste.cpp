/*
 * Lists open bookings for a date range and for one employee or all of them, in a five-column grid
 * whose first column holds the employee id at width 0. The constructor fills the employee combo
 * and a default range, connects each filter change to RefreshListe while the window is visible,
 * and builds the list once. Every rebuild first passes DatumsbereichPruefen, which empties the
 * grid and warns when a date is invalid. A double-click or cmdOpen reads the id and date of the
 * current row back from the grid text and passes them to JournalOeffnen when it is set.
 */
#include "frmKorrekturliste.h"
#include "FormUtil.h"

#include "DatePicker.h"
#include "DomainObjects.h"
#include "FlexGrid.h"
#include "GridSizing.h"
#include "JournalFenster.h"
#include "Korrekturliste.h"
#include "ListFill.h"
#include "clsMitarbeiter.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
using JournalFenster::Beschriftung;
using JournalFenster::px;
} // namespace

frmKorrekturliste::frmKorrekturliste(const QDate &heute, QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("offene Buchungen"));
    setAttribute(Qt::WA_DeleteOnClose);

    cbMitarbeiter = JournalFenster::Mitarbeiterliste(this, 60, 60, 2130, 315);
    txtDatumVon = JournalFenster::Datumsfeld(this, QStringLiteral("txtDatumVon"), QStringLiteral("Datum von"), 2280, 60,
                                             1275, 315);
    txtDatumBis = JournalFenster::Datumsfeld(this, QStringLiteral("txtDatumBis"), QStringLiteral("Datum bis"), 3660, 60,
                                             1275, 315);
    FlexGrid1 = new FlexGrid(this);
    FlexGrid1->setObjectName(QStringLiteral("FlexGrid"));
    FlexGrid1->setGeometry(px(60), px(660), px(6735), px(4575));
    cmdOpen = new QPushButton(QStringLiteral("Tagesjournal des Mitarbeiters öffnen"), this);
    cmdOpen->setGeometry(px(60), px(5340), px(2895), px(315));
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setGeometry(px(5520), px(5340), px(1275), px(315));

    resize(px(6465) - 8, px(6540) - 30);

    // Employees: "<alle Mitarbeiter>" first, then those employed today.
    cbMitarbeiter->addItem(QStringLiteral("<alle Mitarbeiter>"), 0);
    // Entry 0 is the all-employees item with data 0, which RefreshListe passes on to
    // Korrekturliste::Erstellen as it is.
    cbMitarbeiter->setCurrentIndex(0);
    // Without ObjMitarbeiter the combo holds only the all-employees entry.
    if (ObjMitarbeiter)
        ListFill::GetMitarbeiterListeByTeam(*ObjMitarbeiter, cbMitarbeiter, nullptr, false, 0, heute, false);
    // The range ends yesterday and starts one month before that. QDate::addMonths clamps to the
    // month's end, so heute 1 April gives bis 31 March and von the last day of February.
    const QDate gestern = heute.addDays(-1);
    txtDatumBis->setText(modCheckValues::DatumText(gestern));
    txtDatumVon->setText(modCheckValues::DatumText(gestern.addMonths(-1)));

    // While the constructor fills the combo the window is not visible yet, so index changes at
    // that point cause no rebuild; the single build comes at the end of the constructor.
    connect(cbMitarbeiter, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            RefreshListe();
    });
    connect(txtDatumVon, &DatePicker::Change, this, [this] {
        if (isVisible())
            RefreshListe();
    });
    connect(txtDatumBis, &DatePicker::Change, this, [this] {
        if (isVisible())
            RefreshListe();
    });
    // Enter in a date field builds the list again; leaving a field for another
    // control of this window while a date is not valid warns again. Closing the
    // window needs no valid dates.
    for (DatePicker *feld : {txtDatumVon, txtDatumBis}) {
        // Enter (KeyCode 13) rebuilds the list on demand.
        connect(feld, &DatePicker::KeyDown, this, [this](int &KeyCode, int &) {
            if (KeyCode == 13 && isVisible())
                RefreshListe();
        });
        connect(feld, &DatePicker::LostFocus, this, [this] {
            // When LostFocus arrives, the application focus widget is already the control being
            // entered, and that control decides whether the warning is due.
            QWidget *neu = QApplication::focusWidget();
            if (isVisible() && neu && isAncestorOf(neu) && neu != cmdClose)
                DatumsbereichPruefen();
        });
    }
    connect(FlexGrid1, &FlexGrid::gridDblClick, this, [this](int, int) {
        bool zahl = false;
        // Only rows whose hidden id parses as a number open a journal; the header and the empty
        // placeholder row are passed over.
        FlexGrid1->textMatrix(FlexGrid1->currentRow(), 0).toInt(&zahl);
        if (zahl)
            cmdOpen_Click();
    });
    connect(cmdOpen, &QPushButton::clicked, this, &frmKorrekturliste::cmdOpen_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });

    RefreshListe();
}

void frmKorrekturliste::ListeLeeren()
{
    FlexGrid *g = FlexGrid1;
    g->clearCells();
    // Two rows: the fixed header row and one empty data row, so the grid is never without a data
    // row.
    g->setRows(2);
    g->setFixedRows(1);
    g->setCols(5);
    g->setFixedCols(0);
    const QStringList koepfe = {QStringLiteral("MitarbeiterID"), QStringLiteral("Datum"), QStringLiteral("Mitarbeiter"),
                                QStringLiteral("Schicht"), QStringLiteral("Problem")};
    for (int c = 0; c < 5; ++c) {
        g->setTextMatrix(0, c, koepfe.at(c));
        // Width 0 hides the id column while keeping its text for cmdOpen_Click.
        g->setColWidth(c, c == 0 ? 0 : -1);
    }
}

bool frmKorrekturliste::DatumsbereichPruefen()
{
    if (modCheckValues::IsDatumGueltig(txtDatumBis->Text()) && modCheckValues::IsDatumGueltig(txtDatumVon->Text()))
        return true;
    // The rows of the last valid dates would stand under dates they were not built
    // for: the list is emptied before the warning shows.
    FlexGrid *g = FlexGrid1;
    g->setRedraw(false);
    ListeLeeren();
    modAllgemein::AutoSizeGridSpalten(g, this);
    // Row 1 is the empty placeholder row that ListeLeeren leaves.
    g->setCurrentCell(1, 1);
    g->setRedraw(true);
    modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein."),
                         QMessageBox::Ok, QMessageBox::NoButton, this);
    return false;
}

void frmKorrekturliste::RefreshListe()
{
    if (!DatumsbereichPruefen())
        return;
    const QDate von = modCheckValues::TextToDatum(txtDatumVon->Text());
    const QDate bis = modCheckValues::TextToDatum(txtDatumBis->Text());
    FlexGrid *g = FlexGrid1;
    g->setRedraw(false);
    ListeLeeren();
    // When no entry is current, the list is built for all employees (0).
    const int ma = cbMitarbeiter->currentIndex() >= 0 ? cbMitarbeiter->currentData().toInt() : 0;
    QVector<Korrekturliste::Zeile> zeilen;
    Korrekturliste::Erstellen(ma, von, bis, zeilen);
    // There is always at least one data row: no results give 2 rows with an empty row 1, and three
    // results give 4 rows.
    g->setRows(qMax(2, int(zeilen.size()) + 1));
    for (int i = 0; i < zeilen.size(); ++i) {
        const auto &z = zeilen.at(i);
        g->setTextMatrix(i + 1, 0, QString::number(z.MitarbeiterID));
        // Korrekturliste::DatumText writes the date that cmdOpen_Click parses back with
        // Korrekturliste::DatumAusText, so the two functions must keep one format.
        g->setTextMatrix(i + 1, 1, Korrekturliste::DatumText(z.Datum));
        g->setTextMatrix(i + 1, 2, z.Mitarbeiter);
        g->setTextMatrix(i + 1, 3, z.Schicht);
        g->setTextMatrix(i + 1, 4, z.Problem);
    }
    modAllgemein::AutoSizeGridSpalten(g, this);
    g->setCurrentCell(1, 1);
    g->setRedraw(true);
}

void frmKorrekturliste::cmdOpen_Click()
{
    const int row = FlexGrid1->currentRow();
    bool zahl = false;
    const int ma = FlexGrid1->textMatrix(row, 0).toInt(&zahl);
    // Row 0 is the header. The empty placeholder row also gets the warning, because its empty id
    // text fails toInt.
    if (row < 1 || !zahl) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte wählen Sie einen Eintrag aus der Korrekturliste."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    const QDate d = Korrekturliste::DatumAusText(FlexGrid1->textMatrix(row, 1));
    // A date that does not parse ends the call silently, without a warning.
    if (!d.isValid())
        return;
    // Without JournalOeffnen set, the button does nothing.
    if (JournalOeffnen)
        JournalOeffnen(ma, d);
}

void frmKorrekturliste::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int rand = px(120);
    // The close button keeps a px(120) margin to the bottom right corner; the open button keeps
    // its x and moves onto the same line.
    cmdClose->move(width() - cmdClose->width() - rand, height() - cmdClose->height() - rand);
    cmdOpen->move(cmdOpen->x(), cmdClose->y());
    // The grid fills the rest of the window up to one margin from the right edge and one above the
    // buttons; qMax keeps the size from going negative in a very small window.
    FlexGrid1->resize(qMax(0, width() - rand - FlexGrid1->x()), qMax(0, cmdClose->y() - FlexGrid1->y() - rand));
}
