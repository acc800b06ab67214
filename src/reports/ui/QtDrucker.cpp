#include "QtDrucker.h"

#include "Dateiauswahl.h"
#include "Zeichnen.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>

QPrinterDrucker::QPrinterDrucker(const QString &name, bool pdf) : m_name(name), m_pdf(pdf)
{
    if (pdf) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setCreator(QStringLiteral("Quandro"));
}

int QPrinterDrucker::Width() const
{
    const QSizeF s = m_printer->pageLayout().pageSize().size(QPageSize::Inch);
    return static_cast<int>(Zeichnen::Runden(std::min(s.width(), s.height()) * 1440.0));
}

int QPrinterDrucker::Height() const
{
    const QSizeF s = m_printer->pageLayout().pageSize().size(QPageSize::Inch);
    return static_cast<int>(Zeichnen::Runden(std::max(s.width(), s.height()) * 1440.0));
}

double QPrinterDrucker::TwipsPerPixelX() const { return 1440.0 / m_printer->resolution(); }
double QPrinterDrucker::TwipsPerPixelY() const { return 1440.0 / m_printer->resolution(); }

QPagedPaintDevice *QPrinterDrucker::DokumentGeraet(QString *fehler)
{
    m_printer->setFullPage(true);
    m_printer->setPageOrientation(QPageLayout::Portrait);
    if (m_pdf) {
        m_datei = PdfDrucker::DateiErfragen();
        if (m_datei.isEmpty()) {
            *fehler = QString();
            return nullptr;
        }
        m_printer->setOutputFileName(m_datei);
    }
    return m_printer.get();
}

void QPrinterDrucker::DokumentVerwerfen()
{
    m_printer->abort();
    if (m_pdf && !m_datei.isEmpty())
        QFile::remove(m_datei);
}

QStringList QtDruckerAnbieter::Namen() const
{
    QStringList n = QPrinterInfo::availablePrinterNames();
    n << PdfEintrag;
    return n;
}

QString QtDruckerAnbieter::Standard() const
{
    const QString d = QPrinterInfo::defaultPrinterName();
    return d.isEmpty() ? PdfEintrag : d;
}

std::shared_ptr<ReportDrucker> QtDruckerAnbieter::Drucker(const QString &name) const
{
    for (const auto &d : m_cache)
        if (d->DeviceName() == name)
            return d;
    if (!Namen().contains(name))
        return nullptr;
    auto d = std::make_shared<QPrinterDrucker>(name, name == PdfEintrag);
    m_cache.push_back(d);
    return d;
}

namespace QtDrucker {
void Installieren()
{
    if (Druckerwahl::Anbieter())
        return;
    Druckerwahl::SetAnbieter(std::make_shared<QtDruckerAnbieter>());
    PdfDrucker::SetDateiHandler([] {
        return Dateiauswahl::Speichern(nullptr, QStringLiteral("PDF-Datei speichern"), QString(),
                                       QStringLiteral("PDF-Dateien (*.pdf)"));
    });
}
} // namespace QtDrucker
