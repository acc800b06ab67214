/*
 * Implements the printers. PaintDeviceDrucker drives a QPainter over the device a subclass
 * supplies and wraps each sheet in a PainterZiel. The calls run BeginDoc, then NewPage per further
 * sheet, then EndDoc or AbortDoc, and a failure discards the document through DokumentVerwerfen.
 * PdfDrucker supplies a QPdfWriter, and AufzeichnungsDrucker records sheets and fails on request.
 * Druckerwahl keeps the provider and the program-wide printer name in function-local statics.
 */
#include "Drucker.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <utility>

#include "Fehlertexte.h"
#include "Objects.h"
#include "Zeichnen.h"
#include "clsData.h"

// ---------------------------------------------------------------- PaintDeviceDrucker

PaintDeviceDrucker::~PaintDeviceDrucker()
{
    // A document still open at destruction is aborted, so the subclass can drop what it created.
    if (m_painter && m_painter->isActive())
        AbortDoc();
}

void PaintDeviceDrucker::schliessen()
{
    // The sheet target refers to the painter, so it goes first.
    m_blatt.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_geraet = nullptr;
}

bool PaintDeviceDrucker::BeginDoc(QString *fehler)
{
    // Ends any earlier document without discarding it.
    schliessen();
    QString f;
    m_geraet = DokumentGeraet(&f);
    if (!m_geraet) {
        if (fehler)
            *fehler = f;
        return false;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_geraet)) {
        m_painter.reset();
        m_geraet = nullptr;
        if (fehler)
            *fehler = QStringLiteral("Der Drucker \"%1\" kann das Dokument nicht beginnen.").arg(DeviceName());
        // The device already exists here, so the subclass still gets to remove what it made.
        DokumentVerwerfen();
        return false;
    }
    // The sheet is built from the device's pixels per inch and the paper size in twips.
    m_blatt = std::make_unique<PainterZiel>(*m_painter, Aufloesung(), Width(), Height(), false);
    return true;
}

Zeichenziel &PaintDeviceDrucker::Blatt()
{
    // Valid only between a successful BeginDoc and EndDoc or AbortDoc; otherwise m_blatt is empty.
    return *m_blatt;
}

bool PaintDeviceDrucker::NewPage(QString *fehler)
{
    if (!m_geraet || !m_painter) {
        if (fehler)
            *fehler = QStringLiteral("Kein Dokument begonnen.");
        return false;
    }
    // The target keeps the painter's state; a new sheet begins with a fresh one.
    m_blatt.reset();
    if (!m_geraet->newPage()) {
        if (fehler)
            *fehler = QStringLiteral("Der Drucker \"%1\" kann keine neue Seite beginnen.").arg(DeviceName());
        return false;
    }
    m_blatt = std::make_unique<PainterZiel>(*m_painter, Aufloesung(), Width(), Height(), false);
    return true;
}

bool PaintDeviceDrucker::EndDoc(QString *fehler)
{
    m_blatt.reset();
    // A missing painter counts as failure, so EndDoc without BeginDoc reports an error and
    // discards.
    const bool ok = m_painter && m_painter->end();
    m_painter.reset();
    m_geraet = nullptr;
    if (!ok) {
        if (fehler)
            *fehler = QStringLiteral("Der Drucker \"%1\" kann das Dokument nicht abschließen.").arg(DeviceName());
        DokumentVerwerfen();
        return false;
    }
    DokumentBeendet();
    return true;
}

void PaintDeviceDrucker::AbortDoc()
{
    schliessen();
    DokumentVerwerfen();
}

// ---------------------------------------------------------------- PdfDrucker

namespace {
// The handler lives in a function-local static, so it exists on first use.
PdfDrucker::DateiHandler &dateiHandler()
{
    static PdfDrucker::DateiHandler h;
    return h;
}
} // namespace

PdfDrucker::DateiHandler PdfDrucker::SetDateiHandler(DateiHandler h)
{
    // Returns the previous handler so a caller can put it back.
    return std::exchange(dateiHandler(), std::move(h));
}

QString PdfDrucker::DateiErfragen() { return dateiHandler() ? dateiHandler()() : QString(); }

PdfDrucker::PdfDrucker(const QString &name, QPageSize::PageSizeId papier, const QString &datei)
    : m_name(name), m_papier(papier), m_datei(datei)
{
}

int PdfDrucker::Width() const
{
    // Inches times 1440 give twips. For A4, 8.27 inches wide, this is 11906.
    return static_cast<int>(Zeichnen::Runden(m_papier.size(QPageSize::Inch).width() * 1440.0));
}

int PdfDrucker::Height() const
{
    return static_cast<int>(Zeichnen::Runden(m_papier.size(QPageSize::Inch).height() * 1440.0));
}

QPagedPaintDevice *PdfDrucker::DokumentGeraet(QString *fehler)
{
    m_writer.reset();
    // A fixed file name wins. An empty one asks the handler for every document, and an empty
    // answer means cancelled, with an empty error text.
    m_aktuelleDatei = m_datei;
    if (m_aktuelleDatei.isEmpty())
        m_aktuelleDatei = DateiErfragen();
    if (m_aktuelleDatei.isEmpty()) {
        *fehler = QString();       // cancelled
        return nullptr;
    }
    // Never over the database file or one SQLite keeps beside it.
    if (ObjData && ObjData->IstDatenbankdatei(m_aktuelleDatei)) {
        *fehler = Fehlertexte::NichtUeberDieDatenbank(m_aktuelleDatei);
        m_aktuelleDatei.clear();   // and never removed as a file of ours
        return nullptr;
    }
    auto *w = new QPdfWriter(m_aktuelleDatei);
    // 1200 dots per inch matches Aufloesung and TwipsPerPixel (1440 / 1200 = 1.2).
    w->setResolution(1200);
    // Zero margins make the whole paper the sheet, as Width and Height assume.
    w->setPageLayout(QPageLayout(m_papier, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                 QPageLayout::Point, QMarginsF(0, 0, 0, 0)));
    w->setCreator(QStringLiteral("Quandro"));
    m_writer.reset(w);
    return w;
}

void PdfDrucker::DokumentVerwerfen()
{
    m_writer.reset();
    // Removes the file of a failed or aborted print, but only a name this printer set for the
    // document.
    if (!m_aktuelleDatei.isEmpty())
        QFile::remove(m_aktuelleDatei);
}

// ---------------------------------------------------------------- AufzeichnungsDrucker

bool AufzeichnungsDrucker::BeginDoc(QString *fehler)
{
    if (fehlerBeimBeginn) {
        *fehler = QStringLiteral("Der Drucker ist nicht bereit.");
        return false;
    }
    m_laufend.clear();
    m_laufend.push_back(std::make_shared<AufzeichnungsZiel>(m_w, m_h, false));
    m_offen = true;
    return true;
}

bool AufzeichnungsDrucker::NewPage(QString *fehler)
{
    // The sheet count decides the failure. After BeginDoc there is 1 sheet, so with
    // fehlerBeiNewPage 2 the second NewPage fails, when 2 sheets exist.
    if (fehlerBeiNewPage > 0 && static_cast<int>(m_laufend.size()) == fehlerBeiNewPage) {
        *fehler = QStringLiteral("Der Drucker ist nicht bereit.");
        return false;
    }
    m_laufend.push_back(std::make_shared<AufzeichnungsZiel>(m_w, m_h, false));
    return true;
}

bool AufzeichnungsDrucker::EndDoc(QString *fehler)
{
    if (fehlerBeimEnde) {
        *fehler = QStringLiteral("Der Drucker ist nicht bereit.");
        return false;
    }
    dokumente.push_back(m_laufend);
    m_laufend.clear();
    m_offen = false;
    return true;
}

void AufzeichnungsDrucker::AbortDoc()
{
    // Only a document that is open counts as aborted, so AbortDoc after EndDoc leaves abgebrochen
    // unchanged.
    if (m_offen)
        ++abgebrochen;
    m_laufend.clear();
    m_offen = false;
}

// ---------------------------------------------------------------- providers

QStringList ListenDruckerAnbieter::Namen() const
{
    QStringList r;
    for (const auto &d : m_drucker)
        r << d->DeviceName();
    return r;
}

std::shared_ptr<ReportDrucker> ListenDruckerAnbieter::Drucker(const QString &name) const
{
    // Returns the first printer with that device name, or nullptr when none matches.
    for (const auto &d : m_drucker)
        if (d->DeviceName() == name)
            return d;
    return nullptr;
}

namespace Druckerwahl {
namespace {
std::shared_ptr<DruckerAnbieter> &anbieter()
{
    static std::shared_ptr<DruckerAnbieter> a;
    return a;
}
QString &programmDrucker()
{
    static QString n;
    return n;
}
} // namespace

std::shared_ptr<DruckerAnbieter> Anbieter() { return anbieter(); }
void SetAnbieter(std::shared_ptr<DruckerAnbieter> a) { anbieter() = std::move(a); }

QString ProgrammDrucker()
{
    // A printer set in this run wins. Otherwise the provider's default is used, and "" when no
    // provider is installed.
    if (!programmDrucker().isEmpty())
        return programmDrucker();
    return anbieter() ? anbieter()->Standard() : QString();
}

void SetProgrammDrucker(const QString &name) { programmDrucker() = name; }
void ZuruecksetzenProgrammDrucker() { programmDrucker().clear(); }
} // namespace Druckerwahl
