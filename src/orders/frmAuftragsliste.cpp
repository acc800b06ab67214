/*
 * An MDI window that lists the orders in a date range, with their target hours and guarantee flag
 * editable in place and saved together. The grid has four columns: marker, order number, target
 * hours and guarantee. It always has one extra empty row at the bottom. Target hours are typed
 * into the floating txtEingabe placed over the Soll cell. The guarantee is toggled by a click or a
 * character key, which eventFilter catches. Each change marks its row with "*" and a colour and
 * sets m_geaendert. m_staende holds each loaded order's Datenstand at the same index as its row. A
 * save hands the marked rows, with their stand, to Auftragsliste::Speichere, and the outcome is
 * shown row by row.
 */
#include "frmAuftragsliste.h"
#include "FormUtil.h"

#include "AuftragslisteDienst.h"
#include "DatePicker.h"
#include "modCheckValues.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

// kMarkiert colours the marker cell of a changed row. kHaken is the cell text for a set guarantee.
// The delegate tests only whether the text is empty.
const QColor kMarkiert(0xFF, 0xE0, 0xC0);    // &HC0E0FF, light orange
const QString kHaken = QStringLiteral("a");  // guarantee set

// The guarantee cell: an empty or ticked check box, centred; the cell's text
// ("a" or "") says which.
class GarantieDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The normal cell background and selection are drawn with the text cleared, so the stored
        // "a" never shows. The check box is drawn over them.
        QStyleOptionViewItem hintergrund = option;
        initStyleOption(&hintergrund, index);
        hintergrund.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &hintergrund, painter, w);
        if (index.row() < 0)
            return;
        QStyleOptionButton box;
        const int seite = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        // The box is the style's indicator size, centred in the cell and moved one pixel right and
        // down.
        box.rect = QRect(option.rect.center().x() - seite / 2 + 1, option.rect.center().y() - seite / 2 + 1, seite,
                         seite);
        box.state = QStyle::State_Enabled
            | (index.data(Qt::DisplayRole).toString().isEmpty() ? QStyle::State_Off : QStyle::State_On);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
    }
};

QTableWidgetItem *zelle(QTableWidget *grid, int zeile, int spalte)
{
    // Returns the existing item, or creates an enabled, selectable, non-editable one. Filling
    // every cell through this helper lets later item() calls dereference without a null check.
    QTableWidgetItem *item = grid->item(zeile, spalte);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(zeile, spalte, item);
    }
    return item;
}
} // namespace

frmAuftragsliste::frmAuftragsliste(QWidget *parent, const QDate &heute) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAuftragsliste"));
    setWindowTitle(QStringLiteral("Auftragsliste"));
    resize(tw(5295), tw(5265));
    setMinimumSize(tw(3000), tw(2400));

    const QFont pickerFont(QStringLiteral("MS Sans Serif"), 8);
    Label1 = new QLabel(QStringLiteral("Datum von"), this);
    Label1->setGeometry(tw(60), tw(105), tw(870), tw(240));
    // The date pickers show no previous-day or next-day buttons.
    txtDatumVon = new DatePicker(this);
    txtDatumVon->setObjectName(QStringLiteral("txtDatumVon"));
    txtDatumVon->setPrevNextDayButtonsIsVisible(false);
    txtDatumVon->setGeometry(tw(960), tw(60), tw(1395), tw(315));
    Label2 = new QLabel(QStringLiteral("Datum bis"), this);
    Label2->setGeometry(tw(60), tw(585), tw(870), tw(240));
    txtDatumBis = new DatePicker(this);
    txtDatumBis->setObjectName(QStringLiteral("txtDatumBis"));
    txtDatumBis->setPrevNextDayButtonsIsVisible(false);
    txtDatumBis->setGeometry(tw(960), tw(540), tw(1395), tw(315));

    optArt0 = new QRadioButton(QStringLiteral("alle Aufträge"), this);
    optArt0->setObjectName(QStringLiteral("optArt0"));
    optArt0->setGeometry(tw(2520), tw(30), tw(2700), tw(255));
    optArt1 = new QRadioButton(QStringLiteral("nur Aufträge ohne Soll-Stunden"), this);
    optArt1->setObjectName(QStringLiteral("optArt1"));
    optArt1->setGeometry(tw(2520), tw(270), tw(2760), tw(255));
    // The list opens filtered to orders without target hours.
    optArt1->setChecked(true);

    cmdRefresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setGeometry(tw(4020), tw(540), tw(1215), tw(375));

    FlexGrid = new QTableWidget(this);
    FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
    FlexGrid->setGeometry(tw(60), tw(1020), tw(5175), tw(3225));
    FlexGrid->verticalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setMinimumSectionSize(tw(200));
    FlexGrid->verticalHeader()->setDefaultSectionSize(tw(285));
    FlexGrid->horizontalHeader()->setSectionsClickable(false);
    FlexGrid->horizontalHeader()->setHighlightSections(false);
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FlexGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    FlexGrid->setWordWrap(false);
    // Tab goes on to the next control, as in every grid of the program.
    FlexGrid->setTabKeyNavigation(false);
    // Mouse events are filtered on the viewport, where clicks land. Key events are filtered on the
    // grid itself, which holds the focus.
    FlexGrid->setItemDelegateForColumn(SpGarantie, new GarantieDelegate(FlexGrid));
    FlexGrid->viewport()->installEventFilter(this);
    FlexGrid->installEventFilter(this);

    lblHinweis = new QLabel(
        QStringLiteral("Hinweis: Bitte klicken Sie in die Spalte 'Soll-Stunden', um die Sollstunden einzugeben."),
        this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHinweis->setGeometry(tw(60), tw(4365), tw(5175), tw(390));

    cmdSave = new QPushButton(QStringLiteral("Speichern"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(tw(2640), tw(4830), tw(1215), tw(375));
    cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tw(3960), tw(4830), tw(1215), tw(375));

    // The editor is a child of the viewport, so the cell rectangle from visualRect, which is in
    // viewport coordinates, fits it directly. It does not move with scrolling, which is why every
    // scroll hides it.
    txtEingabe = new QLineEdit(FlexGrid->viewport());
    txtEingabe->setObjectName(QStringLiteral("txtEingabe"));
    txtEingabe->setFrame(false);
    txtEingabe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtEingabe->hide();

    connect(cmdRefresh, &QPushButton::clicked, this, &frmAuftragsliste::cmdRefresh_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAuftragsliste::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
    connect(txtEingabe, &QLineEdit::textChanged, this, &frmAuftragsliste::txtEingabe_Change);
    connect(FlexGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmAuftragsliste::HideEingabe);
    connect(FlexGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmAuftragsliste::HideEingabe);

    // Load: the default range, then the list.
    const QDate tag = heute.isValid() ? heute : QDate::currentDate();
    txtDatumVon->setText(Auftragsliste::StandardVon(tag).toString(QStringLiteral("dd.MM.yyyy")));
    txtDatumBis->setText(tag.toString(QStringLiteral("dd.MM.yyyy")));
    txtDatumVon->setFont(pickerFont);
    txtDatumBis->setFont(pickerFont);
    InitFlexGrid();
    LoadAuftraege();
}

void frmAuftragsliste::setzeSpaltenbreiten()
{
    FlexGrid->setColumnWidth(SpMarker, tw(240));
    FlexGrid->setColumnWidth(SpSoll, tw(1100));
    FlexGrid->setColumnWidth(SpGarantie, tw(1300));
    // The order number column takes whatever width is left after the other three and 480 twips of
    // margin, with a minimum of 300 twips. For example, with a grid 345 pixels wide: 345 - 32 - 16
    // - 73 - 87 = 137 pixels.
    const int rest = FlexGrid->width() - tw(480) - FlexGrid->columnWidth(SpMarker) - FlexGrid->columnWidth(SpSoll)
        - FlexGrid->columnWidth(SpGarantie);
    FlexGrid->setColumnWidth(SpAuftragsnr, qMax(tw(300), rest));
}

void frmAuftragsliste::InitFlexGrid()
{
    // The editor is hidden first so that it never stays over cells that clear has removed.
    HideEingabe();
    FlexGrid->clear();
    FlexGrid->setColumnCount(4);
    FlexGrid->setRowCount(1);
    FlexGrid->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Auftragsnr."),
                                         QStringLiteral("Soll-Stunden"), QStringLiteral("Garantieauftrag")});
    setzeSpaltenbreiten();
    // Row 0 gets its four items at once, so the empty grid's single row is never without items.
    for (int s = 0; s < 4; ++s)
        zelle(FlexGrid, 0, s);
    zelle(FlexGrid, 0, SpMarker)->setBackground(palette().color(QPalette::Button));
}

void frmAuftragsliste::LoadAuftraege()
{
    // The wait cursor is shown first. processEvents, with user input left out, lets it appear
    // before the query blocks.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QDate von = modCheckValues::TextToDatum(txtDatumVon->Text());
    const QDate bis = modCheckValues::TextToDatum(txtDatumBis->Text());
    QVector<Auftragsliste::Auftrag> liste;
    const bool ok = Auftragsliste::LadeAuftraege(von, bis, optArt1->isChecked(), liste);
    // m_staende is rebuilt in row order: entry n is the stand of row n, which the save and the
    // reload of stale rows depend on.
    m_staende.clear();
    for (const Auftragsliste::Auftrag &a : std::as_const(liste))
        m_staende.append(a.stand);
    FlexGrid->setUpdatesEnabled(false);
    // There is one row more than there are orders. The extra row gets items and styling, but the
    // loop stops before giving it an order, so it stays empty.
    FlexGrid->setRowCount(liste.size() + 1);
    const QColor fest = palette().color(QPalette::Button);
    for (int n = 0; n <= liste.size(); ++n) {
        for (int s = 0; s < 4; ++s)
            zelle(FlexGrid, n, s);
        zelle(FlexGrid, n, SpMarker)->setBackground(fest);
        zelle(FlexGrid, n, SpSoll)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zelle(FlexGrid, n, SpGarantie)->setTextAlignment(Qt::AlignCenter);
        if (n == liste.size())
            break;
        const Auftragsliste::Auftrag &a = liste.at(n);
        FlexGrid->item(n, SpAuftragsnr)->setText(a.auftragsnr);
        FlexGrid->item(n, SpSoll)->setText(Auftragsliste::SollText(a.soll));
        FlexGrid->item(n, SpGarantie)->setText(a.garantie ? kHaken : QString());
    }
    FlexGrid->setUpdatesEnabled(true);
    // The current cell starts on the guarantee box of the last order.
    if (!liste.isEmpty())
        FlexGrid->setCurrentCell(liste.size() - 1, SpGarantie);
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A failed load leaves m_geaendert as it was.
    if (ok)
        m_geaendert = false;
}

bool frmAuftragsliste::hatAuftrag(int zeile) const
{
    const QTableWidgetItem *item = FlexGrid->item(zeile, SpAuftragsnr);
    // False for a negative row, a missing item and a blank order number, so the trailing empty row
    // can neither be edited nor ticked.
    return zeile >= 0 && item && !item->text().trimmed().isEmpty();
}

void frmAuftragsliste::MarkZeileGeaendert(int zeile)
{
    FlexGrid->setUpdatesEnabled(false);
    QTableWidgetItem *marker = zelle(FlexGrid, zeile, SpMarker);
    // The "*" is what the save looks for. The colour only shows the user which rows changed.
    marker->setBackground(kMarkiert);
    marker->setText(QStringLiteral("*"));
    FlexGrid->setUpdatesEnabled(true);
    m_geaendert = true;
}

void frmAuftragsliste::HideEingabe()
{
    if (txtEingabe)
        txtEingabe->hide();
}

void frmAuftragsliste::zeigeEingabe(int zeile, int spalte)
{
    // The cell is recorded before any text is set, so txtEingabe_Change writes into this cell and
    // no other.
    m_editZeile = zeile;
    m_editSpalte = spalte;
    FlexGrid->setCurrentCell(zeile, spalte);
    const QRect r = FlexGrid->visualRect(FlexGrid->model()->index(zeile, spalte));
    txtEingabe->setGeometry(r);
    txtEingabe->hide();   // no change is reported while the text is set
    txtEingabe->setText(FlexGrid->item(zeile, spalte)->text());
    txtEingabe->show();
    txtEingabe->setFocus();
    // The whole value selected: typing replaces it.
    txtEingabe->selectAll();
}

void frmAuftragsliste::txtEingabe_Change(const QString &text)
{
    // Changes while the editor is hidden are ignored, so setting its text when it opens marks
    // nothing.
    if (!txtEingabe->isVisible() || m_editZeile < 0)
        return;
    QTableWidgetItem *item = zelle(FlexGrid, m_editZeile, m_editSpalte);
    // Each keystroke goes straight into the cell and marks the row, but only when the text really
    // differs. The value is not checked here; the save reports an invalid target-hours value.
    if (item->text() != text) {
        item->setText(text);
        MarkZeileGeaendert(m_editZeile);
    }
}

void frmAuftragsliste::toggleGarantie(int zeile)
{
    if (!hatAuftrag(zeile))
        return;
    QTableWidgetItem *item = zelle(FlexGrid, zeile, SpGarantie);
    // The cell text flips between "a" and "", and the row is marked each time, even when a second
    // toggle restores the stored value.
    item->setText(item->text().isEmpty() ? kHaken : QString());
    MarkZeileGeaendert(zeile);
}

bool frmAuftragsliste::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FlexGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QModelIndex idx = FlexGrid->indexAt(me->position().toPoint());
            // A left press on the Soll cell of a row with an order opens the editor. The press is
            // consumed, so the grid does not act on it. Any other press closes the editor and goes
            // on to the grid.
            if (me->button() == Qt::LeftButton && idx.isValid() && idx.column() == SpSoll && hatAuftrag(idx.row())) {
                zeigeEingabe(idx.row(), idx.column());
                return true;
            }
            HideEingabe();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QModelIndex idx = FlexGrid->indexAt(me->position().toPoint());
            // The guarantee toggles on the release, not the press, so the press still goes to the
            // grid and makes the cell current first. Rows without an order are skipped by
            // toggleGarantie.
            if (me->button() == Qt::LeftButton && idx.isValid() && idx.column() == SpGarantie)
                toggleGarantie(idx.row());
        }
    } else if (watched == FlexGrid && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A key that types a character ticks the box, whichever it is. Tab and
        // Shift+Tab move the focus on, Delete types nothing, and a key pressed with
        // Alt (without Ctrl, which together stand for AltGr) is a shortcut, never a
        // character: they tick nothing.
        const bool tab = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
        const bool alt = (ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier);
        const bool zeichen = !ke->text().isEmpty() && !tab && ke->key() != Qt::Key_Delete && !alt;
        // This acts only when the guarantee column is current. For example, Space (text " ") ticks
        // or unticks the box, while Alt+G and Tab leave it alone and pass on.
        if (FlexGrid->currentColumn() == SpGarantie && zeichen) {
            toggleGarantie(FlexGrid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAuftragsliste::cmdRefresh_Click()
{
    HideEingabe();
    // Both dates are checked before anything is cleared, so an invalid date leaves the list and
    // its markings as they were. Past these checks, the reload drops any marks that have not been
    // saved.
    if (!modCheckValues::IsDatumGueltig(txtDatumVon->Text())) {
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Bitte geben Sie ein gültiges Datum im Feld 'Datum von' ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (!modCheckValues::IsDatumGueltig(txtDatumBis->Text())) {
        modMeldungen::MsgBox(QMessageBox::Warning,
                             QStringLiteral("Bitte geben Sie ein gültiges Datum im Feld 'Datum bis' ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // The order chosen before stays chosen, in view and where it was on screen
    // when it can be, for the list is reloaded from its first row.
    const int zeile = FlexGrid->currentRow();
    const QString gewaehlt = hatAuftrag(zeile) ? FlexGrid->item(zeile, SpAuftragsnr)->text() : QString();
    const int spalte = FlexGrid->currentColumn();
    const int oben = FlexGrid->verticalScrollBar()->value();
    InitFlexGrid();
    LoadAuftraege();
    if (!gewaehlt.isEmpty())
        zeigeAuftrag(gewaehlt, spalte, oben);
}

void frmAuftragsliste::zeigeAuftrag(const QString &auftragsnr, int spalte, int oben)
{
    // The search goes by exact order number text. The first matching row wins.
    for (int z = 0; z < FlexGrid->rowCount(); ++z) {
        const QTableWidgetItem *nr = FlexGrid->item(z, SpAuftragsnr);
        if (!nr || nr->text() != auftragsnr)
            continue;
        FlexGrid->setCurrentCell(z, spalte >= 0 ? spalte : SpAuftragsnr);
        // The old scroll position is restored first. scrollToItem then scrolls only if the row
        // would otherwise be out of view.
        FlexGrid->verticalScrollBar()->setValue(oben);
        FlexGrid->scrollToItem(FlexGrid->currentItem(), QAbstractItemView::EnsureVisible);
        return;
    }
    // Gone from the list: nothing chosen, the list from its top.
    FlexGrid->setCurrentCell(-1, -1);
    FlexGrid->clearSelection();
    FlexGrid->scrollToTop();
}

void frmAuftragsliste::cmdSave_Click()
{
    HideEingabe();
    const QString gespeichert = QStringLiteral("Ihre Eingaben wurden gespeichert.");
    // With nothing changed, the same "saved" message is shown without touching the database.
    if (!m_geaendert) {
        modMeldungen::MsgBox(QMessageBox::Information, gespeichert, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    QVector<Auftragsliste::Aenderung> aenderungen;
    QVector<int> zeilen;
    // zeilen maps each position in aenderungen back to its grid row. The results of Speichere
    // (veraltet, ungueltig) are positions in aenderungen, not row numbers.
    for (int z = 0; z < FlexGrid->rowCount(); ++z) {
        const QTableWidgetItem *marker = FlexGrid->item(z, SpMarker);
        if (!marker || marker->text().isEmpty())
            continue;
        Auftragsliste::Aenderung a;
        a.auftragsnr = FlexGrid->item(z, SpAuftragsnr)->text();
        a.sollText = FlexGrid->item(z, SpSoll)->text();
        a.garantie = !FlexGrid->item(z, SpGarantie)->text().isEmpty();
        // a.stand points into m_staende, which must not change size while Speichere runs. A row
        // past its end is saved without a stand.
        if (z < m_staende.size())
            a.stand = &m_staende[z];
        aenderungen.append(a);
        zeilen.append(z);
    }
    const Auftragsliste::SpeicherErgebnis e = Auftragsliste::Speichere(aenderungen);
    // Stale orders are handled first. An invalid target-hours value is reported only when none was
    // stale, and a failed save that is neither of these returns without a message here.
    if (!e.veraltet.isEmpty()) {
        // Changed elsewhere meanwhile: those orders as stored now, then why.
        QVector<int> veraltet;
        for (int i : e.veraltet)
            veraltet.append(zeilen.at(i));
        zeigeGespeichert(veraltet);
        // The current cell on the first of them, in the order number, where no key
        // changes anything: a key meant for the message (Enter) that reaches the grid
        // after it closed ticks no guarantee box.
        FlexGrid->setCurrentCell(veraltet.first(), SpAuftragsnr);
        FlexGrid->scrollToItem(FlexGrid->currentItem());
        FormUtil::AblehnungMelden(this, e.meldung, FlexGrid);
        return;
    }
    if (e.ungueltig >= 0) {
        // The cursor is put on the first invalid target hours and scrolled into view before the
        // warning, so the user can correct it at once.
        FlexGrid->setCurrentCell(zeilen.at(e.ungueltig), SpSoll);
        FlexGrid->scrollToItem(FlexGrid->item(zeilen.at(e.ungueltig), SpSoll));
        modMeldungen::MsgBox(QMessageBox::Warning, e.warnung, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (!e.gespeichert)
        return;
    FlexGrid->setUpdatesEnabled(false);
    const QColor fest = palette().color(QPalette::Button);
    // Every saved row loses its marker. The current cell passes through each of them and ends on
    // the last saved row.
    for (int z : std::as_const(zeilen)) {
        QTableWidgetItem *marker = FlexGrid->item(z, SpMarker);
        marker->setBackground(fest);
        marker->setText(QString());
        FlexGrid->setCurrentCell(z, SpMarker);
    }
    FlexGrid->setUpdatesEnabled(true);
    m_geaendert = false;
    modMeldungen::MsgBox(QMessageBox::Information, gespeichert, QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmAuftragsliste::zeigeGespeichert(const QVector<int> &zeilen)
{
    FlexGrid->setUpdatesEnabled(false);
    const QColor fest = palette().color(QPalette::Button);
    for (int z : zeilen) {
        Auftragsliste::Auftrag a;
        // Each stale order is read again as stored now, and its cells, marker and stand are
        // replaced. The stand is updated so that the next save compares against these data. A
        // failed read stops the loop, and the rows after it stay marked.
        if (!Auftragsliste::LadeAuftrag(FlexGrid->item(z, SpAuftragsnr)->text(), a))
            break;   // the common error message has been shown
        FlexGrid->item(z, SpSoll)->setText(Auftragsliste::SollText(a.soll));
        FlexGrid->item(z, SpGarantie)->setText(a.garantie ? kHaken : QString());
        QTableWidgetItem *marker = FlexGrid->item(z, SpMarker);
        marker->setBackground(fest);
        marker->setText(QString());
        if (z < m_staende.size())
            m_staende[z] = a.stand;
    }
    FlexGrid->setUpdatesEnabled(true);
    // Changes of other orders stay marked for the next save.
    m_geaendert = false;
    for (int z = 0; z < FlexGrid->rowCount(); ++z)
        if (const QTableWidgetItem *marker = FlexGrid->item(z, SpMarker); marker && !marker->text().isEmpty())
            m_geaendert = true;
}

void frmAuftragsliste::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized() || !FlexGrid)
        return;
    const int breite = width();
    const int hoehe = height();
    // The grid keeps 120 twips of width margin. Its height leaves room for the Close button, the
    // hint label and 240 twips of spacing below its top edge.
    const int gridBreite = breite - tw(120);
    // The buttons sit 60 twips above the bottom edge. The hint label sits 120 twips above them, as
    // wide as the grid but at least 600 twips.
    const int closeTop = hoehe - tw(375) - tw(60);
    const int gridHoehe = hoehe - cmdClose->height() - tw(240) - FlexGrid->y() - lblHinweis->height();
    if (gridBreite > 0)
        FlexGrid->resize(gridBreite, FlexGrid->height());
    if (gridHoehe > 0)
        FlexGrid->resize(FlexGrid->width(), gridHoehe);
    // Close is kept at the right edge, and Save follows only in height, keeping its x position.
    if (closeTop > 0)
        cmdClose->move(qMax(0, breite - cmdClose->width() - tw(120)), closeTop);
    cmdSave->move(cmdSave->x(), cmdClose->y());
    lblHinweis->setGeometry(lblHinweis->x(), cmdClose->y() - lblHinweis->height() - tw(120),
                            qMax(tw(600), gridBreite), lblHinweis->height());
    // Column widths follow the new grid width, and the editor is hidden because its cell has
    // moved.
    setzeSpaltenbreiten();
    HideEingabe();
}

void frmAuftragsliste::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_platziert makes the placement happen on the first show only, so hiding and showing again
    // does not move the window back.
    if (m_platziert)
        return;
    m_platziert = true;
    // At the top left corner of the main frame's client area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->move(0, 0);
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates, Qt::WindowStates neu) {
                    // Leaving the sub-window closes the editor, just as losing activation does in
                    // changeEvent.
                    if (!(neu & Qt::WindowActive))
                        HideEingabe();
                });
    }
}

void frmAuftragsliste::changeEvent(QEvent *event)
{
    // When the window is no longer active, the floating editor is hidden; the typed text is
    // already in the cell.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        HideEingabe();
    QWidget::changeEvent(event);
}
