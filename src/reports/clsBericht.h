#pragma once
// The report engine: one per report window. A caller hands it named text
// parameters and one or two recordsets; the engine composes the page shown in the
// preview from the report's five sections, finds further pages one render at a
// time as the user pages forward, and prints every page on the chosen printer.
//
// A report is a BerichtSektionen: the five section members below. Sections draw
// with the primitives of Zeichnen.h on the target they are given, read their
// parameters with Parameter() and their rows from RsBericht / RsAnwesenheit, and
// raise BerichtFehler for anything that goes wrong; the engine shows the common
// error message once, counts the page as complete, and aborts a print.
//
// The section contract (all lengths twips, y downwards):
//   DrawBerichtKopf / DrawSeitenKopf / DrawSeitenFuss (Target, StartY, UsedHeight):
//       draw from StartY down, return the height used below StartY.
//   DrawBerichtFuss (..., OnlyGetUserHeight): the same; with OnlyGetUserHeight only
//       measure (reports with the setting GezeichnetMelden).
//   DrawDetails (Target, StartY, UsedHeight, MaxHeight1, MaxHeight2, Seite,
//       DrawComplete, Gezeichnet): draw the rows of page Seite from StartY, within
//       MaxHeight1; walk the recordsets from their first row and lay out the rows of
//       earlier pages without drawing them; DrawComplete true when the rows ran out on
//       this page or before, Gezeichnet true when a row was drawn on this page.
//   A section may change StartY; the print adds UsedHeight to StartY as left.
//
// Where the reports of the program differ in how the engine treats their footers,
// each keeps its behaviour as a setting (BerichtEinstellungen presets):
//   Auswertung()    punch times, absence list, flex-time log: Gezeichnet and
//                   OnlyGetUserHeight are used; in the preview the report footer
//                   follows the rows or moves to a new last page when it does not
//                   fit; on paper it stands right below the last rows (on a sheet of
//                   its own below the page header when it would reach the page
//                   footer band), then the page footer; RsBericht rewound once.
//   Auftragsinfo()  report footer drawn before the details and not shown; on paper
//                   both footers at the foot; RsBericht rewound before every sheet
//                   (its details continue from the current row).
//   Tagesjournal()  as Auftragsinfo, RsBericht rewound once.
//   SollIst()       report footer drawn after the details, the page footer placed
//                   below the rows in the preview; footers at the foot on paper.
// On paper StartY is the absolute y on the sheet: sections of the evaluation
// reports compare the absolute row bottom with MaxHeight1 (so a sheet holds fewer
// rows than a preview page), the journal compares the height below StartY.
// MaxHeight1 on paper takes the header heights measured by the print itself; the
// preview keeps 20 twips less room.
//
// Errors: sections raise BerichtFehler{Nummer, Text}. The preview shows the common
// error message once per render; a failing details section counts its page as
// complete (no page is added for it). A print aborts its document (the printer's
// AbortDoc) after the message; a printer that fails to begin, to start a sheet or
// to end reports "Fehler 482 - ..." the same way. The window stays usable.
//
// Printers: Druckerwahl::SetAnbieter installs the installed printers (the window
// layer installs the platform's, with "PDF-Datei" last); tests use
// ListenDruckerAnbieter with PdfDrucker (a PDF file of a paper size) or
// AufzeichnungsDrucker (sheets recorded on AufzeichnungsZiel). Text wrapping for
// cells: Textumbruch::Zeilen, the same routine for measuring and drawing.
//
// Typical use (what a report window does):
//   clsBericht b(std::make_unique<MeinBericht>(), BerichtEinstellungen::Tagesjournal());
//   b.AddParameter("Datum", "05.03.2024");   // a repeated key raises BerichtFehler 457
//   b.SetRecordset(&rows);                   // held by reference: keep rows alive
//   b.SetSichtbar(true);
//   b.DruckerWaehlen("Testdrucker A4");      // renders AktuelleSeite
//   b.Seite(2);                              // ">" (only when AnzahlSeiten >= 2)
//   b.Drucken();                             // every page, from page 1

#include "Drucker.h"
#include "Recordset.h"
#include "Zeichenziel.h"
#include "Zeichnen.h"

#include <QImage>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class clsBericht;

class BerichtSektionen {
public:
    virtual ~BerichtSektionen() = default;
    virtual void DrawBerichtKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) = 0;
    virtual void DrawSeitenKopf(Zeichenziel &Target, int &StartY, int &UsedHeight) = 0;
    virtual void DrawSeitenFuss(Zeichenziel &Target, int &StartY, int &UsedHeight) = 0;
    virtual void DrawBerichtFuss(Zeichenziel &Target, int &StartY, int &UsedHeight, bool OnlyGetUserHeight) = 0;
    virtual void DrawDetails(Zeichenziel &Target, int &StartY, int &UsedHeight, int MaxHeight1, int MaxHeight2,
                             int Seite, bool &DrawComplete, bool &Gezeichnet) = 0;

    // Set by the engine that carries the sections.
    clsBericht *Bericht = nullptr;

    // A field value that is Null (or missing).
    static bool IstNull(const QVariant &v) { return v.isNull() || !v.isValid(); }

protected:
    // The parameter of that key (letter case ignored); a key never added raises
    // BerichtFehler 5.
    QString Parameter(const QString &key) const;
    Recordset *RsBericht() const;
    Recordset *RsAnwesenheit() const;
    // A field of the current row; a field missing from the recordset raises
    // BerichtFehler 3265.
    static QVariant Feld(const Recordset &rs, const QString &name);
    // Its text, "" for Null.
    static QString FeldText(const Recordset &rs, const QString &name);

    // The details walk of the evaluation reports: lays the rows of RsBericht out from
    // its first row, each b high from StartY, a page ending where a row would end
    // below MaxHeight1, and calls zeile(y, aufSeite, eroeffnet) for every row up to
    // the end of page Seite; aufSeite: the row lies on page Seite and is drawn,
    // eroeffnet: it opened its page after a break. Sets DrawComplete, Gezeichnet and
    // UsedHeight as the section contract asks (no rows: complete, height 0).
    void ZeilenLaufen(int b, int StartY, int &UsedHeight, int MaxHeight1, int Seite, bool &DrawComplete,
                      bool &Gezeichnet, const std::function<void(int y, bool aufSeite, bool eroeffnet)> &zeile) const;
};

struct BerichtEinstellungen {
    // Details report Gezeichnet and the report footer can be only measured
    // (punch times, absence list, flex-time log).
    bool GezeichnetMelden = false;
    // The report footer in the preview.
    enum class VorschauFuss {
        NachDetailsPlatziert,            // after the details; below them, or moved to a new page
        VorDetailsNichtPlatziert,        // drawn before the details, not shown
        NachDetailsSeitenfussPlatziert,  // drawn after the details, not shown; the page footer below the rows
    } Vorschau = VorschauFuss::VorDetailsNichtPlatziert;
    // The last printed sheet.
    enum class LetztesBlatt {
        BerichtsfussUnterZeilen,         // report footer right below the rows, then the page footer
        FuesseAmSeitenende,              // page footer and report footer at the foot
    } Letztes = LetztesBlatt::FuesseAmSeitenende;
    // RsBericht moved to its first row before every sheet instead of once.
    bool JedesBlattZurueckspulen = false;

    static BerichtEinstellungen Auswertung();     // punch times, absence list, flex-time log
    static BerichtEinstellungen Auftragsinfo();
    static BerichtEinstellungen Tagesjournal();
    static BerichtEinstellungen SollIst();
};

class clsBericht {
public:
    clsBericht(std::unique_ptr<BerichtSektionen> sektionen, BerichtEinstellungen einstellungen);
    ~clsBericht();
    clsBericht(const clsBericht &) = delete;
    clsBericht &operator=(const clsBericht &) = delete;

    // --- public members ---
    void SetRecordset(Recordset *MyRsx) { RsBericht = MyRsx; }
    void SetRecordsetAnwesenheit(Recordset *MyRsx) { RsAnwesenheit = MyRsx; }
    // Raises BerichtFehler 457 for a key already present (letter case ignored).
    void AddParameter(const QString &Paramname, const QString &ParamValue);
    void AddAdoField(const QString &FeldName, const QString &Bezeichnung, int Breite,
                     const QString &NumberFormat, int Align);
    // Renders page Seite into the page image (composing it unless SeitenbildAktuell)
    // and then calls NachRender. Nothing happens while the window is not visible.
    void DrawPreview(int Seite);
    // Prints every page on AktuellerDrucker, from page 1. False when nothing was
    // printed (no printer, cancelled, or a failure, which was reported).
    bool Drucken();

    // --- viewer side ---
    // The printer choice: takes the printer of that name from the installed ones,
    // marks the page image stale and renders AktuelleSeite. False (nothing happens)
    // when no installed printer has that name.
    bool DruckerWaehlen(const QString &name);
    // The page buttons: false when the page does not exist (yet).
    bool Seite(int neueSeite);
    // The zoom choice: rescales a composed page, then marks it stale.
    void ZoomGewaehlt();
    void SetSichtbar(bool sichtbar) { m_sichtbar = sichtbar; }
    bool Sichtbar() const { return m_sichtbar; }
    // Unloading: parameters and column definitions are dropped.
    void Entladen();

    std::function<void()> EnableSeitenButtons;   // a page was discovered
    std::function<void()> NachRender;            // scale the page image into the preview

    // --- state ---
    int AktuelleSeite = 1;
    int AnzahlSeiten = 1;
    std::shared_ptr<ReportDrucker> AktuellerDrucker;
    enum class Ziel { Vorschau, Drucker } AusgabeZiel = Ziel::Vorschau;
    int Ausrichtung = 1;
    bool SeitenbildAktuell = false;
    Recordset *RsBericht = nullptr;
    Recordset *RsAnwesenheit = nullptr;
    Recordset RsSummen;
    struct AdoFeld {
        QString FeldName, Bezeichnung;
        int Breite = 0;
        QString NumberFormat;
        int Align = 0;
    };
    QVector<AdoFeld> AdoFelder;

    // The page image (15 twips per pixel) and its size in twips.
    const QImage &Seitenbild() const { return m_seitenbild; }
    int SeitenbildBreite() const { return m_seitenW; }
    int SeitenbildHoehe() const { return m_seitenH; }
    // Heights the last preview composition found (twips).
    int HoeheBerichtKopf = 0, HoeheSeitenKopf = 0, HoeheDetails = 0, HoeheSeitenFuss = 0, HoeheBerichtFuss = 0;
    bool BerichtsfussGezeigt = false;            // the last composed page shows the report footer

    // Parameters in the order added.
    const QVector<QPair<QString, QString>> &Parameterliste() const { return m_parameter; }
    bool HatParameter(const QString &key) const;
    QString Parameter(const QString &key) const;   // raises BerichtFehler 5 when missing

    BerichtSektionen &Sektionen() { return *m_sektionen; }
    const BerichtEinstellungen &Einstellungen() const { return m_einst; }

private:
    void komponieren(int Seite);
    void zurueckspulen();

    std::unique_ptr<BerichtSektionen> m_sektionen;
    BerichtEinstellungen m_einst;
    QVector<QPair<QString, QString>> m_parameter;
    bool m_sichtbar = false;
    QImage m_seitenbild;
    int m_seitenW = 0, m_seitenH = 0;
    QImage m_bildBerichtKopf, m_bildSeitenKopf, m_bildDetails, m_bildSeitenFuss, m_bildBerichtFuss;
};
