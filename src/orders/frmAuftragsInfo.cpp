/*
 * Builds a fixed-size order information window, with all positions given in twips and converted to
 * pixels. A refresh loads one order through AuftragsInfo::Lade into m_anzeige and fills the labels
 * and the booking grid from it. Printing and the two accessors read that stored display, so
 * printing needs a refresh first. The work-unit flag a.regel.an decides whether the AW column is
 * shown. It is also kept as the "Tag" property of the hidden lblSOLLAW.
 */
#include "frmAuftragsInfo.h"
#include "FormUtil.h"

#include "modMeldungen.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The result is rounded to the nearest pixel with (t*2+15)/30, which equals floor(t/15 + 0.5). For
// example, 20 twips give 1 pixel and 25 twips give 2.
constexpr int tw(int twips) { return (twips * 2 + 15) / 30; }   // 15 twips per pixel

// Every label is 255 twips high. With wert, the text is drawn in blue (RGB 0, 0, 255) to set
// values apart from captions.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, bool wert = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(tw(x), tw(y), tw(w), tw(255));
    if (wert) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));   // &H00FF0000&
        l->setPalette(p);
    }
    return l;
}
} // namespace

frmAuftragsInfo::frmAuftragsInfo(QWidget *parent, Druckweg druckweg) : QWidget(parent), m_druckweg(std::move(druckweg))
{
    setObjectName(QStringLiteral("frmAuftragsInfo"));
    setWindowTitle(QStringLiteral("Auftragsinformation"));
    setFixedSize(tw(7650), tw(6495));

    Label5 = label(this, "Label5", QStringLiteral("Auftragsnr.:"), 120, 165, 1095);
    txtAuftragsnr = new QLineEdit(this);
    txtAuftragsnr->setObjectName(QStringLiteral("txtAuftragsnr"));
    txtAuftragsnr->setGeometry(tw(1260), tw(120), tw(2415), tw(315));
    cmdRefresh = new QPushButton(QStringLiteral("Aktualisieren"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setGeometry(tw(3780), tw(90), tw(1455), tw(375));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(tw(120), tw(600), tw(7470), tw(5235));
    Label1 = label(Picture1, "Label1", QStringLiteral("gebuchten IST-Stunden:"), 0, 60, 1935);
    lblIST = label(Picture1, "lblIST", QString(), 1980, 60, 1200, true);
    Label2 = label(Picture1, "Label2", QStringLiteral("SOLL-Stunden:"), 3600, 60, 1395);
    lblSoll = label(Picture1, "lblSoll", QString(), 5040, 60, 1200, true);
    Label6 = label(Picture1, "Label6", QStringLiteral("Garantieauftrag:"), 0, 375, 1935);
    lblGarantieauftrag = label(Picture1, "lblGarantieauftrag", QStringLiteral("Nein"), 1980, 375, 1200, true);
    Label4 = label(Picture1, "Label4", QStringLiteral("komplett:"), 3600, 375, 1395);
    lblAuftragKomplett = label(Picture1, "lblAuftragKomplett", QStringLiteral("Nein"), 5040, 375, 1200, true);
    Label3 = label(Picture1, "Label3", QStringLiteral("Liste der Stempelzeiten des gewählten Auftrages"), 0, 780, 7410);
    lblISTAW = label(Picture1, "lblISTAW", QString(), 6300, 60, 1000);
    lblISTAW->hide();
    lblSOLLAW = label(Picture1, "lblSOLLAW", QString(), 6300, 375, 1000);
    lblSOLLAW->hide();
    // The flag starts at "0" (no work units) until a refresh sets it.
    lblSOLLAW->setProperty("Tag", QStringLiteral("0"));

    FlexGrid = new QTableWidget(Picture1);
    FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
    // The x position is 0 because the grid is placed inside Picture1, not inside the window.
    FlexGrid->setGeometry(0, tw(1080), tw(7470), tw(4155));
    FlexGrid->verticalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setMinimumSectionSize(tw(200));
    FlexGrid->verticalHeader()->setDefaultSectionSize(tw(255));
    FlexGrid->horizontalHeader()->setSectionsClickable(false);
    FlexGrid->horizontalHeader()->setHighlightSections(false);
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FlexGrid->setWordWrap(false);
    // Tab goes on to the next control, as in every grid of the program.
    FlexGrid->setTabKeyNavigation(false);

    cmdPrint = new QPushButton(QStringLiteral("&Drucken"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(tw(4860), tw(5985), tw(1215), tw(375));
    // The print button is enabled only when vorhanden is set and returns true. This is checked
    // once here and never again.
    cmdPrint->setEnabled(m_druckweg.vorhanden && m_druckweg.vorhanden());
    cmdClose = new QPushButton(QStringLiteral("&Schließen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(tw(6315), tw(5985), tw(1215), tw(375));

    // Enter in the order-number box shows the order; elsewhere it does nothing.
    connect(txtAuftragsnr, &QLineEdit::returnPressed, this, &frmAuftragsInfo::cmdRefresh_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmAuftragsInfo::cmdRefresh_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAuftragsInfo::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { FormUtil::FensterSchliessen(this); });
}

void frmAuftragsInfo::InitFlexGrid()
{
    // clear removes both the items and the header labels, which is why the labels are set again
    // below. One empty row is left, and the AW column starts hidden.
    FlexGrid->clear();
    FlexGrid->setColumnCount(5);
    FlexGrid->setRowCount(1);
    FlexGrid->setHorizontalHeaderLabels({QStringLiteral("Mitarbeiter"), QStringLiteral("Von"), QStringLiteral("Bis"),
                                         QStringLiteral("Stunden"), QStringLiteral("AW")});
    FlexGrid->setColumnWidth(0, tw(2200));
    FlexGrid->setColumnWidth(1, tw(1800));
    FlexGrid->setColumnWidth(2, tw(1800));
    FlexGrid->setColumnWidth(3, tw(800));
    FlexGrid->setColumnHidden(4, true);
}

void frmAuftragsInfo::cmdRefresh_Click()
{
    // The number is checked through AuftragsInfo::Nummer. When that gives nothing, only a warning
    // is shown, and the grid and m_anzeige are left as they were.
    if (AuftragsInfo::Nummer(txtAuftragsnr->text()).isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Warning, QStringLiteral("Bitte geben Sie eine Auftragsnr. ein."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // The grid is emptied before loading, so an earlier order's bookings never stay beside the new
    // data. The freshly loaded display replaces m_anzeige whatever Lade found.
    InitFlexGrid();
    AuftragsInfo::Anzeige a;
    AuftragsInfo::Lade(txtAuftragsnr->text(), a);
    m_anzeige = a;

    lblSOLLAW->setProperty("Tag", a.regel.an ? QStringLiteral("1") : QStringLiteral("0"));
    lblSOLLAW->setText(a.sollAW);
    lblISTAW->setText(a.istAW);
    lblSoll->setText(a.soll);
    lblGarantieauftrag->setText(a.garantie);
    lblIST->setText(a.ist);
    lblAuftragKomplett->setText(a.komplett);

    // At least one row is kept even with no bookings, as after InitFlexGrid.
    FlexGrid->setRowCount(qMax(1, int(a.buchungen.size())));
    for (int z = 0; z < a.buchungen.size(); ++z) {
        const AuftragsInfo::Buchung &b = a.buchungen.at(z);
        const QStringList werte{b.mitarbeiter, b.von, b.bis, b.stunden, b.aw};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The name is aligned left and top, hours and AW are aligned right, and the two times
            // keep the default alignment.
            if (s == 0)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            else if (s >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FlexGrid->setItem(z, s, item);
        }
    }
    // With work units, the AW column is shown and the name keeps 2200 twips. Without them, the
    // name widens to 3000 twips and AW is hidden.
    if (a.regel.an) {
        FlexGrid->setColumnWidth(0, tw(2200));
        FlexGrid->setColumnHidden(4, false);
        FlexGrid->setColumnWidth(4, tw(800));
    } else {
        FlexGrid->setColumnWidth(0, tw(3000));
        FlexGrid->setColumnHidden(4, true);
    }
}

void frmAuftragsInfo::cmdPrint_Click()
{
    // Before the first refresh, auftragsnr is empty, and the user is asked to open an order.
    if (m_anzeige.auftragsnr.isEmpty()) {
        modMeldungen::MsgBox(QMessageBox::Information, QStringLiteral("Bitte öffnen Sie zuerst einen Auftrag."),
                             QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Without a handover function, nothing happens. A false result from DruckDaten also ends the
    // print silently.
    if (!m_druckweg.uebergeben)
        return;
    AuftragsInfo::Druck d;
    if (!AuftragsInfo::DruckDaten(m_anzeige, d))
        return;
    m_druckweg.uebergeben(d);
}
