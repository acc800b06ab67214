/*
 * Weekly roster window. The year, week and team combos choose a week. cmdShowDienstplan_Click
 * records that choice in members, and zeigeWoche loads it through DienstplanService into m_woche
 * and fills the grid and two editor combos. Each grid row holds hidden ids next to the shown
 * names, and the code treats the cell seven columns right of a weekday cell as that day's model
 * id. Clicking a cell lays a combo over it, and a choice writes name and id into the grid. Save
 * and copy read the ids back through eintraege and pass them with m_woche to the service, showing
 * the stored week again when the service answers Veraltet.
 */
#include "frmDienstplan.h"
#include "FormUtil.h"

#include "Arbeitszeit.h"
#include "DienstplanExport.h"
#include "DomainObjects.h"
#include "FlexGrid.h"
#include "ListFill.h"
#include "Objects.h"
#include "clsDBUpdates.h"
#include "modDienstplan.h"
#include "modDienstplanListe.h"
#include "modMeldungen.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

namespace {

// Converts twips to pixels at 15 twips per pixel, rounded to nearest. Example: 120 gives 255/30 =
// 8 and 315 gives 645/30 = 21.
int px(int twips)
{
    return (twips * 2 + 15) / 30;
}

QRect twips(int l, int t, int w, int h)
{
    return QRect(px(l), px(t), px(w), px(h));
}

// Header texts by weekday index, 0 being Montag, the same index used for m_woche.tage and the day
// columns.
const char *const Wochentage[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// The lowest byte is red, then green, then blue. Example: 0xFF0000 gives QColor(0, 0, 255).
QColor farbe(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The text is trimmed, and an empty or non-numeric text returns false and leaves *wert untouched.
// wert may be null.
bool zahl(const QString &t, int *wert)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (ok && wert)
        *wert = v;
    return ok;
}

} // namespace

frmDienstplan::frmDienstplan(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Dienstplan"));

    auto combo = [](QWidget *p, const QRect &r, const char *name) {
        auto *c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(false);
        c->setGeometry(r);
        return c;
    };
    auto label = [](QWidget *p, const QString &t, int l, int top) {
        auto *lb = new QLabel(t, p);
        lb->move(px(l), px(top));
        lb->adjustSize();
        return lb;
    };

    Frame1 = new QGroupBox(QStringLiteral("Bitte Jahr und Kalenderwoche wählen"), this);
    Frame1->setGeometry(twips(120, 120, 9315, 975));
    Label1 = label(Frame1, QStringLiteral("Jahr"), 120, 300);
    cbJahr = combo(Frame1, twips(120, 540, 1110, 315), "cbJahr");
    Label2 = label(Frame1, QStringLiteral("Kalenderwoche"), 1320, 300);
    cbKalenderwoche = combo(Frame1, twips(1320, 540, 4155, 315), "cbKalenderwoche");
    Label5 = label(Frame1, QStringLiteral("Team"), 5520, 300);
    cbTeam = combo(Frame1, twips(5580, 540, 1830, 315), "cbTeam");
    cmdShowDienstplan = new QPushButton(QStringLiteral("&Dienstplan anzeigen"), Frame1);
    cmdShowDienstplan->setGeometry(twips(7500, 540, 1695, 315));

    Frame3 = new QGroupBox(QStringLiteral("aktuellen Dienstplan kopieren nach KW"), this);
    Frame3->setGeometry(twips(9540, 120, 5835, 975));
    Label4 = label(Frame3, QStringLiteral("Jahr"), 120, 300);
    cbJahrkopieren = combo(Frame3, twips(120, 540, 990, 315), "cbJahrkopieren");
    Label3 = label(Frame3, QStringLiteral("Kalenderwoche"), 1140, 300);
    cbKWkopieren = combo(Frame3, twips(1140, 540, 3495, 315), "cbKWkopieren");
    cmdKopieren = new QPushButton(QStringLiteral("Kopieren"), Frame3);
    cmdKopieren->setGeometry(twips(4680, 540, 1035, 315));

    Frame2 = new QGroupBox(QString(), this);
    Frame2->setGeometry(twips(120, 1200, 7515, 4155));
    Grid = new FlexGrid(Frame2);
    Grid->setObjectName(QStringLiteral("FlexGrid"));
    Grid->setGeometry(twips(120, 240, 7275, 3795));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The editors are children of Frame2 like the grid, which is why platziere adds Grid->x() and
    // Grid->y() to the cell rectangle.
    cbEingabe = combo(Frame2, twips(0, 0, 1800, 315), "cbEingabe");
    cbEingabe2 = combo(Frame2, twips(0, 0, 1520, 315), "cbEingabe2");
    cbEingabe->hide();
    cbEingabe2->hide();

    cmdSave = new QPushButton(QStringLiteral("&Speichern"), this);
    cmdSave->setGeometry(twips(120, 5400, 1275, 375));
    cmdExcel = new QPushButton(QStringLiteral("in Excel ausgeben"), this);
    cmdExcel->setGeometry(twips(1560, 5400, 1755, 375));
    cmdClose = new QPushButton(QStringLiteral("S&chließen"), this);
    cmdClose->setGeometry(twips(6420, 5400, 1215, 375));

    connect(cmdShowDienstplan, &QPushButton::clicked, this, &frmDienstplan::cmdShowDienstplan_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDienstplan::cmdSave_Click);
    connect(cmdKopieren, &QPushButton::clicked, this, &frmDienstplan::cmdKopieren_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmDienstplan::cmdExcel_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    // A year change refills that pair's week list. Both pairs share jahrGewaehlt.
    connect(cbJahr, &QComboBox::currentIndexChanged, this, [this] { jahrGewaehlt(cbJahr, cbKalenderwoche); });
    connect(cbJahrkopieren, &QComboBox::currentIndexChanged, this,
            [this] { jahrGewaehlt(cbJahrkopieren, cbKWkopieren); });
    connect(Grid, &FlexGrid::gridClick, this, &frmDienstplan::FlexGrid_Click);
    connect(Grid, &FlexGrid::rowColChange, this, [this] { cbEingabe->hide(); });
    connect(Grid, &FlexGrid::gridScrolled, this, [this] {
        cbEingabe->hide();
        cbEingabe2->hide();
    });
    connect(cbEingabe, &QComboBox::activated, this, &frmDienstplan::cbEingabe_Click);
    connect(cbEingabe2, &QComboBox::activated, this, &frmDienstplan::cbEingabe2_Click);

    // Opening: the window's size, the year and week lists, the teams, then the
    // roster of today's week.
    setMinimumSize(px(15750 - 120), px(3000 - 400));
    // Resizing before the lists exist: resizeEvent only moves widgets that are already built.
    resize(px(15300 - 120), px(5865 - 400));
    const QDate heute = Arbeitszeit::Heute();
    int kw = 0, jahr = 0;
    modDienstplan::KWVonDatum(heute, kw, jahr);
    // Adding the first item already selects index 0, so it is reset to -1 to make the change to
    // the target year emit a signal and fill the week list. The ISO year of today may be the next
    // year, which the upper bound heute.year()+1 covers. If the year is missing, both lists stay
    // unselected.
    for (QComboBox *box : {cbJahr, cbJahrkopieren}) {
        for (int j = 2005; j <= heute.year() + 1; ++j)
            box->addItem(QString::number(j));
        box->setCurrentIndex(-1);
        box->setCurrentIndex(box->findText(QString::number(jahr)));
    }
    // Data 0 stands for all teams, the value cmdShowDienstplan_Click also uses when no team is
    // selected.
    cbTeam->addItem(QStringLiteral("<alle Teams>"), 0);
    cbTeam->setCurrentIndex(0);
    if (ObjTeam)
        ListFill::GetTeamListe(*ObjTeam, cbTeam, nullptr, false);
    // Must exist before cmdShowDienstplan_Click, which loads through it. The year handlers above
    // do not use it.
    m_service = std::make_unique<DienstplanService>(*ObjData, ObjFeiertage, ObjAusfallgruende);
    cmdShowDienstplan_Click();
}

frmDienstplan::~frmDienstplan() = default;

// Ignores the -1 reset made in the constructor. Only today's week number is passed on; the year
// computed with it is not used.
void frmDienstplan::jahrGewaehlt(QComboBox *jahr, QComboBox *woche)
{
    if (jahr->currentIndex() < 0)
        return;
    int kw = 0, j = 0;
    modDienstplan::KWVonDatum(Arbeitszeit::Heute(), kw, j);
    modDienstplan::FillKWListe(jahr->currentText().toInt(), woche, kw);
}

// Changing cbJahr refills cbKalenderwoche through its signal before findData(kw) searches it. A
// year or week that is not listed keeps the current selection, and the week is shown anyway.
void frmDienstplan::Init(const QDate &Datum)
{
    int kw = 0, jahr = 0;
    modDienstplan::KWVonDatum(Datum, kw, jahr);
    if (cbJahr->currentIndex() < 0 || cbJahr->currentText().toInt() != jahr) {
        const int idx = cbJahr->findText(QString::number(jahr));
        if (idx >= 0)
            cbJahr->setCurrentIndex(idx);
    }
    const int w = cbKalenderwoche->findData(kw);
    if (w >= 0)
        cbKalenderwoche->setCurrentIndex(w);
    cmdShowDienstplan_Click();
}

// The frame title is set only after a week was shown successfully, so an empty title means nothing
// has been shown yet.
void frmDienstplan::ShowOnInit()
{
    if (Frame2->title().isEmpty())
        cmdShowDienstplan_Click();
}

// The members are set only after every check passes. Save and copy therefore act on the week last
// shown, not on whatever the combos show now. If GetKWDatum fails, the previous week stays in
// place without a message.
void frmDienstplan::cmdShowDienstplan_Click()
{
    cbEingabe->hide();
    if (cbJahr->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte wählen Sie ein Jahr."), QMessageBox::Ok,
                             QMessageBox::NoButton, this);
        return;
    }
    if (cbKalenderwoche->currentIndex() < 0) {
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte wählen Sie eine Kalenderwoche."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    const int jahr = cbJahr->currentText().toInt();
    const int kw = cbKalenderwoche->currentData().toInt();
    QDate mo, so;
    if (!modDienstplan::GetKWDatum(kw, jahr, mo, so))
        return;
    m_jahr = jahr;
    m_kw = kw;
    m_team = cbTeam->currentIndex() >= 0 ? cbTeam->currentData().toInt() : 0;
    m_montag = mo;
    m_sonntag = so;
    m_wochenText = cbKalenderwoche->currentText();
    Frame2->setTitle(QStringLiteral("Dienstplan für KW %1 / %2").arg(kw).arg(jahr));
    zeigeWoche();
}

// Also used after a Veraltet answer, to show the stored state again.
void frmDienstplan::zeigeWoche()
{
    FillDienstplanGrid();
    FillWazCombo();
    FillTazCombo();
}

// The grid has 18 columns: four for the employee and model, seven day names and seven day ids. Ids
// and hidden columns get width 0. There are always at least two rows, so an empty week still has
// one blank data row, which eintraege skips. Redraw is off during the fill.
void frmDienstplan::FillDienstplanGrid()
{
    cbEingabe->hide();
    cbEingabe2->hide();
    m_service->LadeWoche(m_kw, m_jahr, m_team, m_woche);

    FlexGrid *g = Grid;
    g->setRedraw(false);
    g->clearCells();
    g->setCols(18);
    g->setRows(std::max<int>(2, int(m_woche.zeilen.size()) + 1));
    g->setFixedRows(1);
    g->setFixedCols(2);
    const QStringList kopf{QStringLiteral("M_ID"), QStringLiteral("Mitarbeiter"), QStringLiteral("Wochenarbeitszeit"),
                           QStringLiteral("WazID")};
    const int breiten[4] = {0, 1800, 1800, 0};
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(0, c, kopf.at(c));
        g->setColWidth(c, breiten[c]);
    }
    for (int i = 0; i < 7; ++i) {
        g->setTextMatrix(0, colTag + i, QString::fromUtf8(Wochentage[i]));
        g->setColWidth(colTag + i, 1520);
        g->setColWidth(colTazID + i, 0);
        const DienstplanTag &tag = m_woche.tage[i];
        // A holiday header is drawn in farbe(0xFF0000), which is QColor(0, 0, 255), and its
        // tooltip comes from the day.
        if (!tag.feiertag.isEmpty())
            g->setCellForeColor(0, colTag + i, farbe(0xFF0000));
        g->setCellToolTip(0, colTag + i, tag.toolTip());
    }
    for (int c = 0; c < 18; ++c)
        g->setCellFontBold(0, c, true);

    for (int r = 0; r < m_woche.zeilen.size(); ++r) {
        const DienstplanZeile &z = m_woche.zeilen.at(r);
        const int row = r + 1;
        g->setTextMatrix(row, colMID, QString::number(z.mitarbeiterID));
        g->setTextMatrix(row, colName, z.name);
        g->setTextMatrix(row, colWazBez, z.wazBez);
        g->setTextMatrix(row, colWazID, QString::number(z.wazID));
        for (int i = 0; i < 7; ++i) {
            g->setTextMatrix(row, colTag + i, z.tazBez[i]);
            // Ids of 0 or less stay blank, and eintraege reads blanks back as 0.
            g->setTextMatrix(row, colTazID + i, z.tazID[i] > 0 ? QString::number(z.tazID[i]) : QString());
            const DienstplanAusfall &a = z.ausfall[i];
            if (a.text.isEmpty())
                continue;
            g->setCellToolTip(row, colTag + i, a.text);
            // An absence for the whole day colours the cell background and clears any partial
            // mark. A partial absence only sets a mark in its colour.
            if (a.ganz) {
                g->setCellPartialMark(row, colTag + i, QColor());
                g->setCellBackColor(row, colTag + i, farbe(a.farbe));
            } else {
                g->setCellPartialMark(row, colTag + i, farbe(a.farbe));
            }
        }
    }
    breitGenug(g);
    g->setCurrentCell(1, colWazID);
    g->setRedraw(true);
}

// Columns only ever grow. Header cells are measured in bold and others in the grid font, each with
// a 10 px margin. Zero-width columns are skipped so hidden id columns stay hidden.
void frmDienstplan::breitGenug(FlexGrid *g)
{
    // A name or model longer than its column widens the column: no text is cut.
    QFont fett = g->font();
    fett.setBold(true);
    const QFontMetrics normal(g->font()), kopf(fett);
    constexpr int rand = 10;   // the cell's text margins
    for (int c = 0; c < g->cols(); ++c) {
        if (g->colWidth(c) == 0)
            continue;
        int breite = 0;
        for (int r = 0; r < g->rows(); ++r)
            breite = std::max(breite, (r == 0 ? kopf : normal).horizontalAdvance(g->textMatrix(r, c)) + rand);
        if (FlexGrid::pixelsToTwips(breite) > g->colWidth(c))
            g->setColWidth(c, FlexGrid::pixelsToTwips(breite));
    }
}

// Index 0 is the entry that cbEingabe_Click treats as 'no model'. The same holds for cbEingabe2 in
// FillTazCombo.
void frmDienstplan::FillWazCombo()
{
    cbEingabe->clear();
    for (const DienstplanModell &m : m_service->WazListe())
        cbEingabe->addItem(m.bez, m.id);
    cbEingabe->setCurrentIndex(0);
}

void frmDienstplan::FillTazCombo()
{
    cbEingabe2->clear();
    for (const DienstplanModell &m : m_service->TazListe())
        cbEingabe2->addItem(m.bez, m.id);
    cbEingabe2->setCurrentIndex(0);
}

// Records the cell that the Click handlers write to. With rand = px(20) = 1 px, the editor starts
// 1 px up and left and grows by 1 px, so its bottom edge stays on the cell's bottom.
void frmDienstplan::platziere(QComboBox *editor, int row, int col)
{
    m_editRow = row;
    m_editCol = col;
    // Over the cell and its grid lines, no lower than the cell: the row below stays visible.
    const QRect zelle = Grid->cellRect(row, col);
    const int rand = px(20);
    editor->setGeometry(Grid->x() + zelle.left() - rand, Grid->y() + zelle.top() - rand, zelle.width() + rand,
                        zelle.height() + rand);
    editor->raise();
    editor->show();
}

// The two checks are independent. A click on the model column shows cbEingabe and hides
// cbEingabe2, a day column does the reverse, and any other cell hides both. An empty id selects
// index 0. An id that is not in the list keeps the previous selection.
void frmDienstplan::FlexGrid_Click(int row, int col)
{
    if (row >= 1 && col == colWazBez && cbEingabe->count() > 0) {
        int id = 0;
        if (zahl(Grid->textMatrix(row, colWazID), &id)) {
            const int idx = cbEingabe->findData(id);
            if (idx >= 0)
                cbEingabe->setCurrentIndex(idx);
        } else {
            cbEingabe->setCurrentIndex(0);
        }
        platziere(cbEingabe, row, col);
    } else {
        cbEingabe->hide();
    }
    if (row >= 1 && col >= colTag && col < colTag + 7 && cbEingabe2->count() > 0) {
        int id = 0;
        if (zahl(Grid->textMatrix(row, col + 7), &id)) {
            const int idx = cbEingabe2->findData(id);
            if (idx >= 0)
                cbEingabe2->setCurrentIndex(idx);
        } else {
            cbEingabe2->setCurrentIndex(0);
        }
        platziere(cbEingabe2, row, col);
    } else {
        cbEingabe2->hide();
    }
}

// The visibility check ties the choice to the cell recorded by platziere. Choosing a week model
// clears all seven days, then fills only the days for which Expandiere returns an id above 0.
// Index 0 clears the model as well.
void frmDienstplan::cbEingabe_Click(int index)
{
    if (index < 0 || m_editRow < 1 || m_editCol < 1 || !cbEingabe->isVisible())
        return;
    const int row = m_editRow;
    for (int i = 0; i < 7; ++i) {
        Grid->setTextMatrix(row, colTag + i, QString());
        Grid->setTextMatrix(row, colTazID + i, QString());
    }
    if (index == 0) {
        Grid->setTextMatrix(row, colWazBez, QString());
        Grid->setTextMatrix(row, colWazID, QString());
        return;
    }
    const int waz = cbEingabe->itemData(index).toInt();
    Grid->setTextMatrix(row, colWazBez, cbEingabe->itemText(index));
    Grid->setTextMatrix(row, colWazID, QString::number(waz));
    std::array<QString, 7> bez;
    std::array<int, 7> ids{};
    m_service->Expandiere(waz, bez, ids);
    for (int i = 0; i < 7; ++i) {
        if (ids[i] <= 0)
            continue;
        Grid->setTextMatrix(row, colTag + i, bez[i]);
        Grid->setTextMatrix(row, colTazID + i, QString::number(ids[i]));
    }
}

void frmDienstplan::cbEingabe2_Click(int index)
{
    if (index < 0 || m_editRow < 1 || m_editCol < 1 || !cbEingabe2->isVisible())
        return;
    if (index == 0) {
        // The id cell sits seven columns to the right of the day's name cell.
        Grid->setTextMatrix(m_editRow, m_editCol, QString());
        Grid->setTextMatrix(m_editRow, m_editCol + 7, QString());
    } else {
        Grid->setTextMatrix(m_editRow, m_editCol, cbEingabe2->itemText(index));
        Grid->setTextMatrix(m_editRow, m_editCol + 7, QString::number(cbEingabe2->itemData(index).toInt()));
    }
}

// Rows without a numeric employee id are skipped, such as the blank row of an empty week. Blank
// model or day ids become 0.
QList<DienstplanEintrag> frmDienstplan::eintraege() const
{
    QList<DienstplanEintrag> l;
    for (int r = 1; r < Grid->rows(); ++r) {
        DienstplanEintrag e;
        if (!zahl(Grid->textMatrix(r, colMID), &e.mitarbeiterID))
            continue;
        if (!zahl(Grid->textMatrix(r, colWazID), &e.wazID))
            e.wazID = 0;
        for (int i = 0; i < 7; ++i) {
            if (!zahl(Grid->textMatrix(r, colTazID + i), &e.tazID[i]))
                e.tazID[i] = 0;
        }
        l << e;
    }
    return l;
}

void frmDienstplan::cmdSave_Click()
{
    cbEingabe->hide();
    // m_kw and m_jahr stay 0 until a week has been shown.
    if (m_kw < 1 || m_jahr < 1)
        return;
    QString meldung;
    // The service gets the week as loaded (m_woche) along with the grid's entries. Results other
    // than Veraltet need nothing here.
    if (m_service->Speichern(m_woche, eintraege(), ObjDBUpdates, meldung) == DienstplanService::Ergebnis::Veraltet) {
        // The stored week behind the message, as the message says.
        zeigeWoche();
        FormUtil::AblehnungMelden(this, meldung, Grid);
    }
}

void frmDienstplan::cmdKopieren_Click()
{
    cbEingabe->hide();
    if (cbKWkopieren->currentIndex() < 0 || cbJahrkopieren->currentIndex() < 0)
        return;
    // The target week comes from the copy combos. The source is the shown week and the grid's
    // current entries.
    const int kw = cbKWkopieren->currentData().toInt();
    const int jahr = cbJahrkopieren->currentText().toInt();
    if (kw < 1 || jahr < 1)
        return;
    QString meldung;
    const auto ergebnis = m_service->Kopieren(m_woche, kw, jahr, eintraege(), ObjDBUpdates, meldung);
    if (ergebnis == DienstplanService::Ergebnis::Gespeichert) {
        modMeldungen::MsgBox(QMessageBox::NoIcon, QStringLiteral("Dienstplan kopiert!"), QMessageBox::Ok,
                             QMessageBox::NoButton, this);
    } else if (ergebnis == DienstplanService::Ergebnis::Veraltet) {
        zeigeWoche();
        FormUtil::AblehnungMelden(this, meldung, Grid);
    }
}

void frmDienstplan::cmdExcel_Click()
{
    // The header row 0 is included. Each line holds the name column and the seven day-name
    // columns, and the ids are left out.
    QList<QStringList> zeilen;
    for (int r = 0; r < Grid->rows(); ++r) {
        QStringList z{Grid->textMatrix(r, colName)};
        for (int i = 0; i < 7; ++i)
            z << Grid->textMatrix(r, colTag + i);
        zeilen << z;
    }
    DienstplanExport::Mappe(m_wochenText, zeilen).SaveAndOpen(QStringLiteral("Dienstplan"), this);
}

void frmDienstplan::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A minimised window has no useful size to lay out against.
    if (isMinimized())
        return;
    const int w = width(), h = height();
    // Frame2 fills the width and the height down to the button row, and the grid follows Frame2.
    // std::max stops negative sizes when the window is very small. px(240) is 16 px and px(120) is
    // 8 px.
    Frame2->resize(std::max(0, w - px(240)), std::max(0, h - Frame2->y() - cmdClose->height() - px(240)));
    Grid->resize(std::max(0, Frame2->width() - px(240)), std::max(0, Frame2->height() - px(360)));
    cmdClose->move(w - cmdClose->width() - px(120), h - cmdClose->height() - px(120));
    cmdSave->move(cmdSave->x(), h - cmdSave->height() - px(120));
    // Uses cmdSave's height so both left-hand buttons end on the same line.
    cmdExcel->move(cmdExcel->x(), h - cmdSave->height() - px(120));
}
