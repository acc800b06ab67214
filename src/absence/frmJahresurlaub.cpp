/*
 * Builds the "Urlaubstage" window, loads one year's vacation rows into the grid, and edits the
 * entitlement and rest columns in place through a single floating line edit. Column 0 holds the
 * change mark, columns 1 and 2 the employee ID and name, 3 and 4 the editable figures and 5 their
 * sum; columns 6 to 9 hold last year's figures at width 0. Loading fills m_staende and
 * m_uebernahmen per employee, and both takeover and typing update m_uebernahmen. Saving passes
 * each marked row, with its stand and takeover, to JahresurlaubService and then rewrites the row
 * according to the outcome. Load, takeover and save each hide the editor first, before the grid is
 * rewritten.
 */
#include "frmJahresurlaub.h"
#include "FormUtil.h"

#include "AusfallFenster.h"
#include "FlexGrid.h"
#include "JahresurlaubService.h"
#include "KeyFilter.h"
#include "Objects.h"
#include "Zahlen.h"
#include "clsData.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using AusfallFenster::tw;

namespace {
// The mark in column 0 of a changed row; cmdGo_Click saves only data rows that carry it.
const QString kStern = QStringLiteral("*");
// An absent figure shows as an empty cell rather than as 0.
QString Figur(const std::optional<Currency> &c) { return c ? Zahlen::Text(*c) : QString(); }
} // namespace

frmJahresurlaub::frmJahresurlaub(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJahresurlaub"));
    setWindowTitle(QStringLiteral("Urlaubstage"));
    setFixedSize(tw(9390), tw(6120));

    auto *lbl = new QLabel(QStringLiteral("Jahr:"), this);
    lbl->move(tw(120), tw(180));
    lbl->adjustSize();
    txtJahr = new QLineEdit(this);
    txtJahr->setObjectName(QStringLiteral("txtJahr"));
    txtJahr->setGeometry(tw(600), tw(120), tw(735), tw(315));
    cmdRefresh = new QPushButton(QStringLiteral("Ansicht aktualisieren"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setGeometry(tw(1440), tw(105), tw(2055), tw(345));
    cmdUebernahme = new QPushButton(QStringLiteral("Urlaubstage aus Vorjahr übernehmen"), this);
    cmdUebernahme->setObjectName(QStringLiteral("cmdUebernahme"));
    cmdUebernahme->setGeometry(tw(3600), tw(105), tw(3240), tw(345));
    // LoadJahresurlaub enables this button only after a load has read its rows.
    cmdUebernahme->setEnabled(false);
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("FlexGrid"));
    Grid->setGeometry(tw(120), tw(570), tw(9150), tw(4890));
    txtEingabe = new QLineEdit(this);
    txtEingabe->setObjectName(QStringLiteral("txtEingabe"));
    txtEingabe->setFrame(false);
    txtEingabe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtEingabe->setMaxLength(10);
    {
        QPalette p = txtEingabe->palette();
        p.setColor(QPalette::Base, QColor(224, 224, 224));
        txtEingabe->setPalette(p);
    }
    // The editor starts hidden; EditorAn places it over a clicked cell.
    txtEingabe->hide();
    cmdGo = new QPushButton(QStringLiteral("Speichern"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setGeometry(tw(120), tw(5640), tw(1455), tw(375));
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tw(7815), tw(5640), tw(1455), tw(375));

    // Typed keys go through the decimal key check; this window's own filter handles the arrow keys
    // that move between cells.
    KeyFilter::Install(txtEingabe, modCheckValues::CheckKeyDezimal);
    txtEingabe->installEventFilter(this);
    txtJahr->installEventFilter(this);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadJahresurlaub(); });
    connect(cmdUebernahme, &QPushButton::clicked, this, &frmJahresurlaub::cmdUebernahme_Click);
    connect(cmdGo, &QPushButton::clicked, this, &frmJahresurlaub::cmdGo_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    connect(Grid, &FlexGrid::gridMouseDown, this, [this](int row, int col, Qt::MouseButton b, Qt::KeyboardModifiers) {
        if (b == Qt::LeftButton)
            EditorAn(row, col);
    });
    // The editor's geometry is fixed to the cell at the moment it opened, so scrolling hides it.
    connect(Grid, &FlexGrid::gridScrolled, this, &frmJahresurlaub::EditorAus);
    connect(txtEingabe, &QLineEdit::textChanged, this, &frmJahresurlaub::EingabeGeaendert);

    txtJahr->setText(QString::number(AusfallFenster::Heute().year()));
    LoadJahresurlaub();
}

bool frmJahresurlaub::LoadJahresurlaub()
{
    // The grid is cleared below, so an open editor would otherwise stay over a row that no longer
    // holds its cell.
    EditorAus();
    bool ok = false;
    const int y = txtJahr->text().trimmed().toInt(&ok);
    // A year that does not parse or is not valid leaves m_jahr and the grid as they were and
    // returns false.
    if (!ok || !JahresurlaubService::JahrGueltig(y)) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie ein Jahr für den Jahresabschluss ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    m_jahr = y;
    const QString j = QString::number(y), j1 = QString::number(y - 1), j2 = QString::number(y - 2);
    Grid->setRedraw(false);
    Grid->clearCells();
    // The header row plus one empty data row, which stays when the year has no employees; the
    // takeover, the save and EditorAn skip a row whose column 1 is empty.
    Grid->setRows(2);
    Grid->setCols(10);
    Grid->setFixedRows(1);
    Grid->setFixedCols(3);
    const QStringList kopf = {QStringLiteral("Changes"),
                              QStringLiteral("MitarbeiterID"),
                              QStringLiteral("Mitarbeiter"),
                              QStringLiteral("zustehender Jahresurlaub ") + j,
                              QStringLiteral("Resturlaub aus ") + j1,
                              QStringLiteral("Urlaubstage gesamt ") + j,
                              QStringLiteral("zustehender Jahresurlaub ") + j1,
                              QStringLiteral("berechneter Resturlaub aus ") + j1,
                              QStringLiteral("Resturlaub aus ") + j2,
                              QStringLiteral("Abschlus ") + j1};
    // A width of 0 keeps the change mark, the ID and last year's columns out of sight, while the
    // code still reads and writes their text.
    const int breiten[] = {0, 0, 2500, 2500, 1800, 2000, 0, 0, 0, 0};
    for (int c = 0; c < 10; ++c) {
        Grid->setTextMatrix(0, c, kopf[c]);
        Grid->setColWidth(c, breiten[c]);
    }
    const QColor gelb(255, 255, 192);
    Grid->setCellBackColor(1, 5, gelb);
    QList<UrlaubsZeile> zeilen;
    bool gelesen = false;
    // Without ObjData, zeilen stays empty and gelesen stays false, so the takeover button is not
    // enabled.
    if (ObjData) {
        JahresurlaubService s;
        gelesen = s.Laden(y, zeilen);
    }
    // Both maps are cleared so that they hold only the employees of the year just loaded.
    m_staende.clear();
    m_uebernahmen.clear();
    for (const UrlaubsZeile &z : zeilen) {
        m_staende.insert(z.MitarbeiterID, z.Stand);
        // No figure is taken over yet; last year is kept as it was read, so a later takeover can
        // work from it.
        m_uebernahmen.insert(z.MitarbeiterID, UrlaubsUebernahme{false, false, z.Vorjahr});
    }
    if (!zeilen.isEmpty())
        Grid->setRows(1 + zeilen.size());
    for (int i = 0; i < zeilen.size(); ++i) {
        const UrlaubsZeile &z = zeilen[i];
        int r = i + 1;
        Grid->setTextMatrix(r, 1, QString::number(z.MitarbeiterID));
        Grid->setTextMatrix(r, 2, z.Name);
        Grid->setCellBackColor(r, 5, gelb);
        Grid->setTextMatrix(r, 3, Figur(z.Urlaub));
        Grid->setTextMatrix(r, 4, Figur(z.Rest));
        // The sum is written only when a figure exists. For example, Urlaub 30 and no Rest gives
        // 30 in column 5, while a row with neither figure keeps an empty sum.
        if (z.Urlaub || z.Rest)
            CalcRow(r);
        VorjahrZeigen(r, z.Vorjahr);
    }
    Grid->setRedraw(true);
    if (gelesen)
        cmdUebernahme->setEnabled(true);
    return gelesen;
}

void frmJahresurlaub::CalcRow(int &Row)
{
    // Columns are counted from fixedCols, which LoadJahresurlaub sets to 3, so f, f+1 and f+2 are
    // columns 3, 4 and 5.
    const int f = Grid->fixedCols();
    // Each cell is read with LesenOderNull. For example, "25" and an empty cell give 25.
    const Currency summe = Zahlen::LesenOderNull(Grid->textMatrix(Row, f)) + Zahlen::LesenOderNull(Grid->textMatrix(Row, f + 1));
    Grid->setTextMatrix(Row, f + 2, Zahlen::Text(summe));
}

void frmJahresurlaub::VorjahrZeigen(int Row, const UrlaubsVorjahr &Vorjahr)
{
    Grid->setTextMatrix(Row, 6, Figur(Vorjahr.Urlaub));
    // RestEnde is written directly rather than through Figur, so it always fills its cell.
    Grid->setTextMatrix(Row, 7, Zahlen::Text(Vorjahr.RestEnde));
    Grid->setTextMatrix(Row, 8, Figur(Vorjahr.RestInVorjahr));
    // Column 9 holds "1" when last year was closed, and is empty otherwise.
    Grid->setTextMatrix(Row, 9, Vorjahr.Abschluss() ? QStringLiteral("1") : QString());
}

void frmJahresurlaub::Uebernehmen(int Row, const UrlaubsUebernahme &Uebernahme)
{
    // Only the figures flagged in Uebernahme are replaced; the other cell keeps its text, such as
    // a typed value. The sum is recalculated in any case.
    if (Uebernahme.Urlaub)
        Grid->setTextMatrix(Row, 3, Zahlen::Text(UrlaubsUebernahme::UrlaubAus(Uebernahme.Vorjahr)));
    if (Uebernahme.Rest)
        Grid->setTextMatrix(Row, 4, Zahlen::Text(UrlaubsUebernahme::RestAus(Uebernahme.Vorjahr)));
    CalcRow(Row);
}

void frmJahresurlaub::cmdUebernahme_Click()
{
    EditorAus();
    // Row 0 is the header.
    for (int r = 1; r < Grid->rows(); ++r) {
        if (Grid->textMatrix(r, 1).isEmpty())
            continue;   // the empty row of a year without employees
        // Both figures from last year as the row shows it.
        UrlaubsUebernahme &u = m_uebernahmen[Grid->textMatrix(r, 1).toInt()];
        // Both flags are set and the row is marked, so the next save sends the row along with what
        // it took over.
        u.Urlaub = u.Rest = true;
        Grid->setTextMatrix(r, 0, kStern);
        Uebernehmen(r, u);
    }
}

void frmJahresurlaub::cmdGo_Click()
{
    EditorAus();
    // Without a database, or before any year has loaded (m_jahr 0), nothing is saved.
    if (!ObjData || m_jahr == 0)
        return;
    JahresurlaubService s;
    QStringList abgewiesen;
    int gespeichert = 0;
    bool fehler = false;
    int ersteAbgewiesen = -1;
    // One connection serves every row and is released after the loop, also when the loop breaks on
    // an error.
    ObjData->Connect();
    for (int r = 1; r < Grid->rows(); ++r) {
        // Only marked data rows are sent.
        if (Grid->textMatrix(r, 0) != kStern || Grid->textMatrix(r, 1).isEmpty())
            continue;
        const int ma = Grid->textMatrix(r, 1).toInt();
        UrlaubsUebernahme &uebernahme = m_uebernahmen[ma];
        // Empty cells go in as zero; the stand is the one loaded or last saved for this employee.
        const UrlaubsSpeicherung e = s.Speichern(m_jahr, ma, Zahlen::LesenOderNull(Grid->textMatrix(r, 3)),
                                                 Zahlen::LesenOderNull(Grid->textMatrix(r, 4)), m_staende.value(ma),
                                                 Grid->textMatrix(r, 2), uebernahme);
        if (e.status == UrlaubsSpeicherung::Fehler) {
            fehler = true;
            break;   // shown; this row and the rest keep their mark
        }
        // Every status other than Fehler brings a new stand, and the next save compares against
        // it.
        m_staende.insert(ma, e.Stand);
        if (e.status == UrlaubsSpeicherung::VorjahrVeraltet) {
            // Not written: last year as stored now, and the figures taken over
            // worked out from it; the mark stays, so the next save writes them.
            uebernahme.Vorjahr = e.Vorjahr;
            VorjahrZeigen(r, e.Vorjahr);
            Uebernehmen(r, uebernahme);
        } else {
            if (e.status == UrlaubsSpeicherung::Veraltet) {
                // Not written: the row shows the figures stored now.
                Grid->setTextMatrix(r, 3, Figur(e.Urlaub));
                Grid->setTextMatrix(r, 4, Figur(e.Rest));
                // When neither figure is stored now, the sum cell is emptied.
                if (e.Urlaub || e.Rest)
                    CalcRow(r);
                else
                    Grid->setTextMatrix(r, 5, QString());
            }
            // The row is now either written or showing the stored figures, so its takeover flags
            // and its mark are cleared.
            uebernahme.Urlaub = uebernahme.Rest = false;
            Grid->setTextMatrix(r, 0, QString());
        }
        // Rows that were not written add their message; the first of them gets the current cell,
        // so the user is taken there.
        if (e.ok()) {
            ++gespeichert;
        } else {
            abgewiesen << e.Meldung;
            if (ersteAbgewiesen < 0)
                ersteAbgewiesen = r;
        }
    }
    ObjData->Disconnect();
    if (!abgewiesen.isEmpty()) {
        Grid->setCurrentCell(ersteAbgewiesen, 3);
        // After an error the count passed is 0, not the number of rows written before it.
        FormUtil::AblehnungMelden(this, JahresurlaubService::MeldungTeilweise(abgewiesen, fehler ? 0 : gespeichert),
                                  Grid);
    }
}

void frmJahresurlaub::EditorAus()
{
    txtEingabe->hide();
}

void frmJahresurlaub::EditorAn(int Row, int Col)
{
    // The header, rows outside the grid, columns other than 3 and 4, and the empty placeholder row
    // all close the editor.
    if (Row < 1 || Row >= Grid->rows() || (Col != 3 && Col != 4) || Grid->textMatrix(Row, 1).isEmpty()) {
        EditorAus();
        return;
    }
    Grid->setCurrentCell(Row, Col);
    m_row = Row;
    m_col = Col;
    const QRect zelle = Grid->cellRect(Row, Col);
    // The text is set with signals blocked, so opening the editor does not trigger
    // EingabeGeaendert, which would mark the row.
    txtEingabe->hide();
    {
        const QSignalBlocker b(txtEingabe);
        txtEingabe->setText(Grid->textMatrix(Row, Col));
    }
    // cellRect is relative to the grid; adding the grid's position places the editor in this
    // window's coordinates, since the editor is a child of the window.
    txtEingabe->setGeometry(QRect(Grid->pos() + zelle.topLeft(), zelle.size()));
    txtEingabe->show();
    txtEingabe->raise();
    txtEingabe->setFocus();
    txtEingabe->selectAll();
}

void frmJahresurlaub::EingabeGeaendert(const QString &text)
{
    // Changes while the editor is hidden, or before any cell has opened (m_row -1), are ignored.
    if (txtEingabe->isHidden() || m_row < 1)
        return;
    // Only a real difference marks the row and clears that column's takeover flag.
    if (Grid->textMatrix(m_row, m_col) != text) {
        Grid->setTextMatrix(m_row, m_col, text);
        Grid->setTextMatrix(m_row, 0, kStern);
        // Typed: the figure is the user's, no longer last year's.
        UrlaubsUebernahme &u = m_uebernahmen[Grid->textMatrix(m_row, 1).toInt()];
        (m_col == 3 ? u.Urlaub : u.Rest) = false;
    }
    // CalcRow takes the row by reference, so a copy is passed.
    int r = m_row;
    CalcRow(r);
}

bool frmJahresurlaub::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering the year field closes the editor.
    if (watched == txtJahr && event->type() == QEvent::FocusIn)
        EditorAus();
    if (watched == txtEingabe && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(txtEingabe, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Replayed key events are passed on without navigation handling.
    if (watched == txtEingabe && event->type() == QEvent::KeyPress && !KeyFilter::IsReplay(event)) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Keys with Shift go to the line edit unchanged.
        if (k->modifiers() == Qt::ShiftModifier)
            return false;
        int row = m_row, col = m_col;
        bool bewegt = false;
        // Up and Down stay within the data rows. Right moves only from column 3 with the cursor at
        // the end of the text, and Left only from column 4 with the cursor at the start. Any other
        // key goes to the line edit.
        if (k->key() == Qt::Key_Up && row > 1) {
            --row;
            bewegt = true;
        } else if (k->key() == Qt::Key_Down && row < Grid->rows() - 1) {
            ++row;
            bewegt = true;
        } else if (k->key() == Qt::Key_Right && col == 3 && txtEingabe->cursorPosition() == txtEingabe->text().size()) {
            col = 4;
            bewegt = true;
        } else if (k->key() == Qt::Key_Left && col == 4 && txtEingabe->cursorPosition() == 0) {
            col = 3;
            bewegt = true;
        }
        if (bewegt) {
            // The editor reopens over the new cell, and the key is consumed; a move onto the
            // placeholder row closes the editor instead.
            EditorAn(row, col);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
