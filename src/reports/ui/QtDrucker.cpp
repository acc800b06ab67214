/*
 * Turns each platform printer queue, plus one PDF entry, into a report printer. Each printer wraps
 * a QPrinter whose page is always measured in twips as portrait. The provider lists the names with
 * the PDF entry last and hands out one cached printer object per name, so page settings chosen in
 * the dialog stay with that printer. For a PDF print, DokumentGeraet asks for the file and records
 * it in m_datei. DokumentBeendet uses that record to remember the folder for the next dialog, and
 * DokumentVerwerfen uses it to delete the partial file.
 */
#include "QtDrucker.h"

#include "Dateiauswahl.h"
#include "Fehlertexte.h"
#include "Objects.h"
#include "Zeichnen.h"
#include "clsData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// The folder the last PDF file of this run was saved in ("" before the first).
QString g_letzterPdfOrdner;

// Where the PDF dialog opens: the folder of the last PDF file saved in this run,
// at first the user's documents folder, else the home folder.
QString PdfStartordner()
{
    // The remembered folder may have been removed since; it is only used while it still exists as
    // a directory.
    if (!g_letzterPdfOrdner.isEmpty() && QFileInfo(g_letzterPdfOrdner).isDir())
        return g_letzterPdfOrdner;
    // writableLocation gives an empty string when the platform has no documents folder, so the
    // home folder is the last fallback.
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumente.isEmpty() && QFileInfo(dokumente).isDir())
        return dokumente;
    return QDir::homePath();
}

} // namespace

QPrinterDrucker::QPrinterDrucker(const QString &name, bool pdf) : m_name(name), m_pdf(pdf)
{
    if (pdf) {
        // No printer supplies a page for the PDF entry, so A4 is set here explicitly.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    // With a full page the painter's origin is the paper's top-left corner rather than the
    // printable area, so report coordinates are paper coordinates.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setCreator(QStringLiteral("Quandro"));
}

int QPrinterDrucker::Width() const
{
    const QSizeF s = m_printer->pageLayout().pageSize().size(QPageSize::Inch);
    // The shorter paper side is the width whatever the orientation; A4 is about 8.27 inches, so
    // about 11906 twips (height about 11.69 inches, so about 16838).
    return static_cast<int>(Zeichnen::Runden(std::min(s.width(), s.height()) * 1440.0));
}

int QPrinterDrucker::Height() const
{
    const QSizeF s = m_printer->pageLayout().pageSize().size(QPageSize::Inch);
    return static_cast<int>(Zeichnen::Runden(std::max(s.width(), s.height()) * 1440.0));
}

// Twips per device pixel, for example 1440 / 600 dpi = 2.4.
double QPrinterDrucker::TwipsPerPixelX() const { return 1440.0 / m_printer->resolution(); }
double QPrinterDrucker::TwipsPerPixelY() const { return 1440.0 / m_printer->resolution(); }

QPagedPaintDevice *QPrinterDrucker::DokumentGeraet(QString *fehler)
{
    // Reapplied for each document because the page set-up dialog works on this same QPrinter and
    // may have changed the orientation.
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    // Cleared first so that a cancelled or refused request leaves no older file name behind for
    // DokumentVerwerfen to delete.
    m_datei.clear();
    if (m_pdf) {
        const QString datei = PdfDrucker::DateiErfragen();
        // An empty name means the dialog was cancelled; this returns null with no error text,
        // unlike the refusal below, which returns one.
        if (datei.isEmpty()) {
            *fehler = QString();
            return nullptr;
        }
        m_printer->setOutputFileName(datei);
    }
    // Whatever named the output file (the PDF dialog or a printer's own settings),
    // it is never the database file or one beside it.
    const QString ausgabe = m_printer->outputFileName();
    // The check is skipped while ObjData is null.
    if (!ausgabe.isEmpty() && ObjData && ObjData->IstDatenbankdatei(ausgabe)) {
        *fehler = Fehlertexte::NichtUeberDieDatenbank(ausgabe);
        return nullptr;
    }
    // Only a PDF file is recorded, so discarding a run never deletes a file that a printer's own
    // settings named.
    if (m_pdf)
        m_datei = ausgabe;
    return m_printer.get();
}

void QPrinterDrucker::DokumentBeendet()
{
    if (m_pdf && !m_datei.isEmpty())
        g_letzterPdfOrdner = QFileInfo(m_datei).absolutePath();
}

void QPrinterDrucker::DokumentVerwerfen()
{
    // The printer is aborted before the partly written PDF file is removed.
    m_printer->abort();
    if (m_pdf && !m_datei.isEmpty())
        QFile::remove(m_datei);
}

QStringList QtDruckerAnbieter::Namen() const
{
    QStringList n = QPrinterInfo::availablePrinterNames();
    // The PDF entry is always listed last, so the list is never empty.
    n << PdfEintrag;
    return n;
}

QString QtDruckerAnbieter::Standard() const
{
    const QString d = QPrinterInfo::defaultPrinterName();
    // With no default printer queue, the PDF entry becomes the default.
    return d.isEmpty() ? PdfEintrag : d;
}

std::shared_ptr<ReportDrucker> QtDruckerAnbieter::Drucker(const QString &name) const
{
    // Looked up by name, so each name keeps one printer object and its page settings; m_cache is
    // mutable because this lookup is const.
    for (const auto &d : m_cache)
        if (d->DeviceName() == name)
            return d;
    // Namen queries the platform on each call, so a queue added since start is found, and an
    // unknown name gives null.
    if (!Namen().contains(name))
        return nullptr;
    // Only the name "PDF-Datei" makes a PDF printer.
    auto d = std::make_shared<QPrinterDrucker>(name, name == PdfEintrag);
    m_cache.push_back(d);
    return d;
}

namespace QtDrucker {
void Installieren()
{
    // A provider that is already installed is kept, and then no dialog handler is set either.
    if (Druckerwahl::Anbieter())
        return;
    Druckerwahl::SetAnbieter(std::make_shared<QtDruckerAnbieter>());
    // PdfStartordner is evaluated each time the dialog opens, so it follows the folder of the
    // latest saved PDF file.
    PdfDrucker::SetDateiHandler([] {
        return Dateiauswahl::Speichern(nullptr, QStringLiteral("PDF-Datei speichern"), PdfStartordner(),
                                       QStringLiteral("PDF-Dateien (*.pdf)"));
    });
}
} // namespace QtDrucker
