#pragma once
// The workstation's printers for the report windows: every platform printer queue
// in the platform's order, then "PDF-Datei" (a PDF file chosen in a save dialog at
// each print), so a workstation without printer queues still previews and prints.

#include "Drucker.h"

#include <QPrinter>
#include <memory>

class QPrinterDrucker : public PaintDeviceDrucker {
public:
    // name "" with pdf = true gives the "PDF-Datei" entry.
    QPrinterDrucker(const QString &name, bool pdf);
    QString DeviceName() const override { return m_name; }
    int Width() const override;
    int Height() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    QPrinter &Printer() { return *m_printer; }

protected:
    QPagedPaintDevice *DokumentGeraet(QString *fehler) override;
    double Aufloesung() const override { return m_printer->resolution(); }
    void DokumentVerwerfen() override;
    void DokumentBeendet() override;

private:
    QString m_name;
    bool m_pdf;
    QString m_datei;
    std::unique_ptr<QPrinter> m_printer;
};

class QtDruckerAnbieter : public DruckerAnbieter {
public:
    static inline const QString PdfEintrag = QStringLiteral("PDF-Datei");
    QStringList Namen() const override;
    QString Standard() const override;
    std::shared_ptr<ReportDrucker> Drucker(const QString &name) const override;

private:
    mutable std::vector<std::shared_ptr<ReportDrucker>> m_cache;
};

namespace QtDrucker {
// Installs the platform's printers as the provider (when none is installed yet) and
// the save dialog that asks for the file of a "PDF-Datei" print. The dialog opens in
// the folder of the last PDF file saved in this run, at first in the user's
// documents folder (the home folder when there is none).
void Installieren();
}
