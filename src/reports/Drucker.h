#pragma once
// Printers as the report engine sees them: a named device with a page size in
// twips (portrait, the whole paper is the sheet), its twips per pixel, and a
// document of sheets, each a drawing target. The installed printers come from a
// provider that the window layer installs (the platform's printer list and a
// "PDF-Datei" entry); tests install providers of their own (PDF files of a given
// paper size, or recording printers).
//
// The program-wide printer is the one last printed on in this run, and the
// provider's default until the first print; every report window preselects it.

#include "Zeichenziel.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
#include <QPainter>
#include <QPagedPaintDevice>
class QPainter;

class ReportDrucker {
public:
    virtual ~ReportDrucker() = default;
    virtual QString DeviceName() const = 0;
    // Paper size in twips, portrait.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // The document. BeginDoc opens it with its first sheet; false with an empty
    // text when the user cancelled (a file dialog), false with a text on failure.
    virtual bool BeginDoc(QString *fehler) = 0;
    virtual Zeichenziel &Blatt() = 0;             // the sheet being printed
    virtual bool NewPage(QString *fehler) = 0;
    virtual bool EndDoc(QString *fehler) = 0;
    virtual void AbortDoc() = 0;                 // drops a document begun
};

// A printer over a paged paint device drawn with QPainter (a platform printer, a
// PDF file). Subclasses create the device for each document.
class PaintDeviceDrucker : public ReportDrucker {
public:
    bool BeginDoc(QString *fehler) override;
    Zeichenziel &Blatt() override;
    bool NewPage(QString *fehler) override;
    bool EndDoc(QString *fehler) override;
    void AbortDoc() override;
    ~PaintDeviceDrucker() override;

protected:
    // The device for one document, or nullptr (fehler set; empty = cancelled).
    virtual QPagedPaintDevice *DokumentGeraet(QString *fehler) = 0;
    virtual double Aufloesung() const = 0;       // device pixels per inch
    virtual void DokumentVerwerfen() {}           // after AbortDoc, e.g. remove the file
    virtual void DokumentBeendet() {}

private:
    void schliessen();
    QPagedPaintDevice *m_geraet = nullptr;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Zeichenziel> m_blatt;
};

// A PDF file of a given paper size. With an empty file name the file is asked for
// at every print through the file handler (the "PDF-Datei" entry).
class PdfDrucker : public PaintDeviceDrucker {
public:
    PdfDrucker(const QString &name, QPageSize::PageSizeId papier, const QString &datei = QString());
    QString DeviceName() const override { return m_name; }
    int Width() const override;
    int Height() const override;
    double TwipsPerPixelX() const override { return 1440.0 / 1200.0; }
    double TwipsPerPixelY() const override { return 1440.0 / 1200.0; }
    QString Datei() const { return m_datei; }
    void SetDatei(const QString &d) { m_datei = d; }

    // Asks for the file of a print to "PDF-Datei"; empty = cancelled. Setting one
    // gives back the handler set before.
    using DateiHandler = std::function<QString()>;
    static DateiHandler SetDateiHandler(DateiHandler h);
    static QString DateiErfragen();      // through the handler; "" without one

protected:
    QPagedPaintDevice *DokumentGeraet(QString *fehler) override;
    double Aufloesung() const override { return 1200.0; }
    void DokumentVerwerfen() override;

private:
    QString m_name;
    QPageSize m_papier;
    QString m_datei;
    QString m_aktuelleDatei;
    std::unique_ptr<QPagedPaintDevice> m_writer;
};

// Records every sheet on a recording target (tests). It can be told to fail.
class AufzeichnungsDrucker : public ReportDrucker {
public:
    AufzeichnungsDrucker(const QString &name = QStringLiteral("Aufzeichnung"), int w = 11906, int h = 16838)
        : m_name(name), m_w(w), m_h(h) {}
    QString DeviceName() const override { return m_name; }
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    double TwipsPerPixelX() const override { return 2.4; }
    double TwipsPerPixelY() const override { return 2.4; }
    bool BeginDoc(QString *fehler) override;
    Zeichenziel &Blatt() override { return *m_laufend.back(); }
    bool NewPage(QString *fehler) override;
    bool EndDoc(QString *fehler) override;
    void AbortDoc() override;

    // Finished documents, each a list of sheets.
    std::vector<std::vector<std::shared_ptr<AufzeichnungsZiel>>> dokumente;
    int abgebrochen = 0;
    bool fehlerBeimBeginn = false;
    int fehlerBeiNewPage = 0;       // fail at the n-th NewPage of a document (0 = never)
    bool fehlerBeimEnde = false;

private:
    QString m_name;
    int m_w, m_h;
    std::vector<std::shared_ptr<AufzeichnungsZiel>> m_laufend;
    bool m_offen = false;
};

// The installed printers.
class DruckerAnbieter {
public:
    virtual ~DruckerAnbieter() = default;
    virtual QStringList Namen() const = 0;         // device names in the platform's order
    virtual QString Standard() const = 0;          // the default printer's name ("" = none)
    virtual std::shared_ptr<ReportDrucker> Drucker(const QString &name) const = 0;
};

// A fixed list of printers (tests; also a PDF-only workstation).
class ListenDruckerAnbieter : public DruckerAnbieter {
public:
    void Hinzufuegen(std::shared_ptr<ReportDrucker> d) { m_drucker.push_back(std::move(d)); }
    QStringList Namen() const override;
    QString Standard() const override { return m_standard.isEmpty() && !m_drucker.empty() ? m_drucker.front()->DeviceName() : m_standard; }
    void SetStandard(const QString &n) { m_standard = n; }
    std::shared_ptr<ReportDrucker> Drucker(const QString &name) const override;

private:
    std::vector<std::shared_ptr<ReportDrucker>> m_drucker;
    QString m_standard;
};

namespace Druckerwahl {
// The provider of installed printers (nullptr until one is installed).
std::shared_ptr<DruckerAnbieter> Anbieter();
void SetAnbieter(std::shared_ptr<DruckerAnbieter> a);
// The program-wide printer: the one last printed on, else the provider's default.
QString ProgrammDrucker();
void SetProgrammDrucker(const QString &name);
void ZuruecksetzenProgrammDrucker();
} // namespace Druckerwahl
