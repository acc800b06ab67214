/*
 * Implements the report engine: helpers the sections use to read parameters and fields, four
 * setting presets, and clsBericht, which composes one preview page into an image and prints every
 * page. The preview path runs DrawPreview into komponieren. komponieren renders each section into
 * its own picture, asks the details for page Seite, adds one page to AnzahlSeiten when the rows
 * did not end, and copies the pictures into m_seitenbild. Drucken walks printer sheets and raises
 * the last sheet number whenever the details or the report footer overflow. Both paths rewind the
 * recordsets before walking rows, and both show any BerichtFehler through melde.
 */
#include "clsBericht.h"

#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <QPainter>
#include <exception>

using Zeichnen::Runden;

// ---------------------------------------------------------------- sections

QString BerichtSektionen::Parameter(const QString &key) const
{
    // Without an engine attached (the clsBericht constructor sets Bericht), the lookup fails with
    // the same error 5 that the engine raises for an unknown key.
    if (!Bericht)
        throw BerichtFehler{5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")};
    return Bericht->Parameter(key);
}

// Null when no engine is attached; the engine's own pointer is also null until SetRecordset is
// called.
Recordset *BerichtSektionen::RsBericht() const { return Bericht ? Bericht->RsBericht : nullptr; }
Recordset *BerichtSektionen::RsAnwesenheit() const { return Bericht ? Bericht->RsAnwesenheit : nullptr; }

QVariant BerichtSektionen::Feld(const Recordset &rs, const QString &name)
{
    // The field is looked up by name on the current row; a missing field throws 3265 with the name
    // appended, so sections only ever see BerichtFehler.
    const Field f = rs.field(name);
    if (!f.exists)
        throw BerichtFehler{3265, QStringLiteral("Das Element wurde nicht in der Auflistung gefunden, die dem angeforderten Namen oder dem angeforderten Ordinalwert entspricht. (%1)").arg(name)};
    return f.value;
}

QString BerichtSektionen::FeldText(const Recordset &rs, const QString &name)
{
    const QVariant v = Feld(rs, name);
    // Null or invalid values become an empty string instead of the text form of a null variant.
    return IstNull(v) ? QString() : v.toString();
}

// Pages count from 1 and every row takes b twips; a row that would end below MaxHeight1 opens a
// new page at StartY. Example: with StartY 0, b 300 and MaxHeight1 1000, rows sit at 0, 300 and
// 600, and the fourth would end at 1200, so it opens page 2; with Seite 2, rows 4 to 6 are drawn
// at 0, 300 and 600.
void BerichtSektionen::ZeilenLaufen(int b, int StartY, int &UsedHeight, int MaxHeight1, int Seite,
                                    bool &DrawComplete, bool &Gezeichnet,
                                    const std::function<void(int, bool, bool)> &zeile) const
{
    DrawComplete = false;
    Gezeichnet = false;
    Recordset *rs = RsBericht();
    // No recordset or no rows means complete with height 0 and nothing drawn, so no page is added
    // for an empty report.
    if (!rs || rs->isEmpty()) {
        DrawComplete = true;
        UsedHeight = 0;
        return;
    }
    int p = 1;
    int y = StartY;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        bool eroeffnet = false;
        if (y + b > MaxHeight1) {
            // A break after page Seite ends the walk with DrawComplete still false, which tells
            // the engine that another page follows; UsedHeight is the height filled on page Seite.
            if (p >= Seite) {
                UsedHeight = y - StartY;
                return;
            }
            ++p;
            y = StartY;
            eroeffnet = true;
        }
        // The callback also runs for rows of earlier pages (aufSeite false), so a section can lay
        // them out or sum them without drawing.
        zeile(y, p == Seite, eroeffnet);
        if (p == Seite)
            Gezeichnet = true;
        y += b;
    }
    DrawComplete = true;
    // When the rows ran out before page Seite, that page is empty and reports height 0.
    UsedHeight = p == Seite ? y - StartY : 0;
}

// ---------------------------------------------------------------- settings

BerichtEinstellungen BerichtEinstellungen::Auswertung()
{
    BerichtEinstellungen e;
    e.GezeichnetMelden = true;
    e.Vorschau = VorschauFuss::NachDetailsPlatziert;
    e.Letztes = LetztesBlatt::BerichtsfussUnterZeilen;
    e.JedesBlattZurueckspulen = false;
    return e;
}

// Differs from Tagesjournal only in rewinding RsBericht before every printed sheet.
BerichtEinstellungen BerichtEinstellungen::Auftragsinfo()
{
    BerichtEinstellungen e;
    e.Vorschau = VorschauFuss::VorDetailsNichtPlatziert;
    e.Letztes = LetztesBlatt::FuesseAmSeitenende;
    e.JedesBlattZurueckspulen = true;
    return e;
}

BerichtEinstellungen BerichtEinstellungen::Tagesjournal()
{
    BerichtEinstellungen e;
    e.Vorschau = VorschauFuss::VorDetailsNichtPlatziert;
    e.Letztes = LetztesBlatt::FuesseAmSeitenende;
    return e;
}

// The only preset whose preview copies the page footer below the rows (seitenfussUnterDetails in
// komponieren).
BerichtEinstellungen BerichtEinstellungen::SollIst()
{
    BerichtEinstellungen e;
    e.Vorschau = VorschauFuss::NachDetailsSeitenfussPlatziert;
    e.Letztes = LetztesBlatt::FuesseAmSeitenende;
    return e;
}

// ---------------------------------------------------------------- engine

namespace {

// Takes the shared connection for a render and releases exactly what it took.
struct Verbindung {
    // Records whether Connect succeeded; the destructor runs on every exit from DrawPreview,
    // including the early returns after an error.
    bool genommen = false;
    Verbindung()
    {
        if (ObjData)
            genommen = ObjData->Connect();
    }
    ~Verbindung()
    {
        if (genommen)
            ObjData->Disconnect();
    }
};

// The error number and text go to the program's common error display.
void melde(const BerichtFehler &e) { modAllgemein::ShowFehler(e.Nummer, e.Text); }

// Draws one section into its picture (at the screen's 15 twips per pixel).
template <typename Fn>
void inBild(QImage &bild, int w, int h, Fn fn)
{
    QPainter p(&bild);
    // 1440 twips make an inch, so 1440 / TwipsProPixel is the picture's pixels per inch.
    PainterZiel ziel(p, 1440.0 / Zeichenziel::TwipsProPixel, w, h, true);
    fn(ziel);
}

// Converts twips to whole pixels through Runden; for example, 1500 twips give 100 pixels at 15
// twips per pixel.
int pixel(double twips) { return static_cast<int>(Runden(twips / Zeichenziel::TwipsProPixel)); }

} // namespace

clsBericht::clsBericht(std::unique_ptr<BerichtSektionen> sektionen, BerichtEinstellungen einstellungen)
    : m_sektionen(std::move(sektionen)), m_einst(einstellungen)
{
    // The sections reach parameters and recordsets through this back pointer, which stays valid
    // because the engine owns the sections.
    m_sektionen->Bericht = this;
    // RsSummen starts as an open recordset with the columns Bez and Summe.
    RsSummen.open({QStringLiteral("Bez"), QStringLiteral("Summe")});
}

clsBericht::~clsBericht() = default;

void clsBericht::AddParameter(const QString &Paramname, const QString &ParamValue)
{
    // Keys compare without letter case, so adding "datum" after "Datum" throws 457.
    if (HatParameter(Paramname))
        throw BerichtFehler{457, QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet")};
    // A vector of pairs keeps the order that Parameterliste exposes; lookups scan it linearly.
    m_parameter.append({Paramname, ParamValue});
}

bool clsBericht::HatParameter(const QString &key) const
{
    for (const auto &p : m_parameter)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString clsBericht::Parameter(const QString &key) const
{
    for (const auto &p : m_parameter)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    // Reached only when no key matched, letter case ignored.
    throw BerichtFehler{5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")};
}

void clsBericht::AddAdoField(const QString &FeldName, const QString &Bezeichnung, int Breite,
                             const QString &NumberFormat, int Align)
{
    AdoFelder.append({FeldName, Bezeichnung, Breite, NumberFormat, Align});
}

void clsBericht::Entladen()
{
    // The recordset pointers, the printer and the page state are kept; only parameters and column
    // definitions go.
    while (!m_parameter.isEmpty())
        m_parameter.removeLast();
    AdoFelder.clear();
}

void clsBericht::zurueckspulen()
{
    // Only recordsets that exist and have rows are moved, so an unset or empty recordset is left
    // alone.
    if (RsBericht && RsBericht->recordCount() > 0)
        RsBericht->moveFirst();
    if (RsAnwesenheit && RsAnwesenheit->recordCount() > 0)
        RsAnwesenheit->moveFirst();
}

bool clsBericht::DruckerWaehlen(const QString &name)
{
    const auto anbieter = Druckerwahl::Anbieter();
    // With no printer provider installed or an empty name, nothing changes.
    if (!anbieter || name.isEmpty())
        return false;
    // Printer names must match exactly, letter case included, unlike parameter keys.
    for (const QString &n : anbieter->Namen()) {
        if (n == name) {
            auto d = anbieter->Drucker(n);
            if (!d)
                return false;
            AktuellerDrucker = d;
            AusgabeZiel = Ziel::Vorschau;
            // Clearing SeitenbildAktuell before DrawPreview makes it compose anew at the new
            // printer's page size.
            SeitenbildAktuell = false;
            DrawPreview(AktuelleSeite);
            return true;
        }
    }
    return false;
}

bool clsBericht::Seite(int neueSeite)
{
    // Pages beyond AnzahlSeiten are refused; a later page becomes reachable only after a render of
    // the current last page finds that the rows continue.
    if (neueSeite < 1 || neueSeite > AnzahlSeiten || neueSeite == AktuelleSeite)
        return false;
    AktuelleSeite = neueSeite;
    SeitenbildAktuell = false;
    if (EnableSeitenButtons)
        EnableSeitenButtons();
    AusgabeZiel = Ziel::Vorschau;
    DrawPreview(AktuelleSeite);
    return true;
}

void clsBericht::ZoomGewaehlt()
{
    AusgabeZiel = Ziel::Vorschau;
    DrawPreview(AktuelleSeite);
    // A page that is still current is not composed again by DrawPreview; it only runs NachRender.
    SeitenbildAktuell = false;
}

void clsBericht::DrawPreview(int Seite)
{
    // An invisible window does not connect, rewind or render.
    if (!m_sichtbar)
        return;
    Verbindung verbindung;
    // Rewinding before each composition lets DrawDetails walk from the first row up to page Seite,
    // as the section contract asks.
    zurueckspulen();
    if (!SeitenbildAktuell) {
        // Without a printer there is no page size, so nothing is composed and NachRender is not
        // called.
        if (!AktuellerDrucker)
            return;
        try {
            komponieren(Seite);
        } catch (const BerichtFehler &e) {
            // A failure in any section other than the details ends the render with one message and
            // no NachRender, and SeitenbildAktuell stays false.
            melde(e);
            return;
        } catch (const std::exception &e) {
            // Other standard exceptions are shown under number 440 with their what() text.
            melde(BerichtFehler{440, QString::fromLocal8Bit(e.what())});
            return;
        }
    }
    if (NachRender)
        NachRender();
}

void clsBericht::komponieren(int Seite)
{
    const int W = AktuellerDrucker->Width();
    const int H = AktuellerDrucker->Height();
    // Every picture gets at least 1×1 pixel, even for a zero-sized page.
    const QSize px(std::max(1, pixel(W)), std::max(1, pixel(H)));
    for (QImage *bild : {&m_seitenbild, &m_bildBerichtKopf, &m_bildSeitenKopf, &m_bildDetails, &m_bildSeitenFuss,
                         &m_bildBerichtFuss}) {
        // Pictures are allocated anew only when the page size changed; otherwise they are reused.
        if (bild->size() != px) {
            *bild = QImage(px, QImage::Format_RGB32);
            bild->fill(Qt::white);
        }
    }
    m_seitenW = W;
    m_seitenH = H;
    BerichtSektionen &s = *m_sektionen;

    // Each section draws at StartY 0 in its own picture, and the lambda returns the UsedHeight it
    // reported, in twips.
    auto sektion = [&](QImage &bild, auto fn) {
        int startY = 0, used = 0;
        inBild(bild, W, H, [&](Zeichenziel &t) { fn(t, startY, used); });
        return used;
    };
    HoeheBerichtKopf = sektion(m_bildBerichtKopf, [&](Zeichenziel &t, int &y, int &u) { s.DrawBerichtKopf(t, y, u); });
    HoeheSeitenKopf = sektion(m_bildSeitenKopf, [&](Zeichenziel &t, int &y, int &u) { s.DrawSeitenKopf(t, y, u); });
    HoeheSeitenFuss = sektion(m_bildSeitenFuss, [&](Zeichenziel &t, int &y, int &u) { s.DrawSeitenFuss(t, y, u); });
    const auto fussVor = BerichtEinstellungen::VorschauFuss::VorDetailsNichtPlatziert;
    // Only VorDetailsNichtPlatziert draws the report footer here, before the details; this picture
    // is never copied onto the page.
    if (m_einst.Vorschau == fussVor)
        HoeheBerichtFuss = sektion(m_bildBerichtFuss,
                                   [&](Zeichenziel &t, int &y, int &u) { s.DrawBerichtFuss(t, y, u, false); });

    // Sets the room for rows on the first page (report header counted) and on later pages, each 20
    // twips short. Example: H 16838 with headers of 1000 and 500 and a footer of 400 gives max1
    // 14918 and max2 15918.
    int max1 = static_cast<int>(Runden(double(H) - (HoeheBerichtKopf + HoeheSeitenKopf + HoeheSeitenFuss) - 20));
    const int max2 = static_cast<int>(Runden(double(H) - (HoeheSeitenKopf + HoeheSeitenFuss) - 20));
    // Headers and footer taller than the page would leave negative room, so max1 is clamped to 0.
    if (max1 < 0)
        max1 = 0;

    // The details.
    m_bildDetails.fill(Qt::white);
    bool komplett = false, gezeichnet = false;
    int usedD = 0;
    bool detailFehler = false;
    {
        QPainter p(&m_bildDetails);
        PainterZiel ziel(p, 1440.0 / Zeichenziel::TwipsProPixel, W, H, true);
        int startY = 0;
        try {
            s.DrawDetails(ziel, startY, usedD, max1, max2, Seite, komplett, gezeichnet);
        } catch (const BerichtFehler &e) {
            // The rows drawn so far stay; the page counts as complete, so no page is
            // added for a row that fails on every render.
            melde(e);
            detailFehler = true;
        }
    }
    // After a failure, HoeheDetails takes the whole first-page room max1, and the report footer is
    // not placed on this render.
    if (detailFehler) {
        komplett = true;
        gezeichnet = false;
        usedD = max1;
    }
    HoeheDetails = usedD;

    // The report footer after the details.
    BerichtsfussGezeigt = false;
    bool seitenfussUnterDetails = false;
    switch (m_einst.Vorschau) {
    case BerichtEinstellungen::VorschauFuss::NachDetailsPlatziert:
        if (komplett && !detailFehler) {
            int hF = sektion(m_bildBerichtFuss, [&](Zeichenziel &t, int &y, int &u) { s.DrawBerichtFuss(t, y, u, true); });
            // The footer is first only measured. When rows plus footer overflow max1 on the last
            // known page that drew rows, a page is added instead of drawing the footer. Example:
            // usedD 14000 plus hF 1200 exceeds max1 14918.
            if (usedD + hF > max1 && Seite == AnzahlSeiten && gezeichnet) {
                ++AnzahlSeiten;
                if (EnableSeitenButtons)
                    EnableSeitenButtons();
            } else if (Seite == AnzahlSeiten) {
                HoeheBerichtFuss = sektion(m_bildBerichtFuss,
                                           [&](Zeichenziel &t, int &y, int &u) { s.DrawBerichtFuss(t, y, u, false); });
                BerichtsfussGezeigt = true;
            }
        }
        break;
    case BerichtEinstellungen::VorschauFuss::NachDetailsSeitenfussPlatziert:
        // Drawn after the details but never copied; the page footer goes under the rows instead.
        HoeheBerichtFuss = sektion(m_bildBerichtFuss, [&](Zeichenziel &t, int &y, int &u) { s.DrawBerichtFuss(t, y, u, false); });
        seitenfussUnterDetails = true;
        break;
    case BerichtEinstellungen::VorschauFuss::VorDetailsNichtPlatziert:
        break;
    }

    // Page discovery.
    if (!komplett && Seite >= AnzahlSeiten) {
        ++AnzahlSeiten;
        if (EnableSeitenButtons)
            EnableSeitenButtons();
    }

    // Composition: page header at the top, the rows one pixel below it, then the
    // report footer or the page footer where the report places it.
    const double t = Zeichenziel::TwipsProPixel;
    m_seitenbild.fill(Qt::white);
    {
        QPainter p(&m_seitenbild);
        // Copies the top hoehe twips of a section picture, plus one pixel in each direction, to
        // pixel column 1 at the given pixel row.
        auto kopie = [&](const QImage &quelle, int hoehe, int yPixel) {
            const QRect q(0, 0, static_cast<int>(Runden(W / t + 1)), static_cast<int>(Runden(hoehe / t + 1)));
            p.drawImage(QPoint(1, yPixel), quelle, q);
        };
        kopie(m_bildSeitenKopf, HoeheSeitenKopf, pixel(1));
        // a and b are running bottoms in twips, each adding one pixel (t twips) of gap; for
        // example, a 600-twip header gives a = 615, so the details start at pixel Runden(616 / 15)
        // = 41.
        const double a = static_cast<double>(Runden(HoeheSeitenKopf + t));
        kopie(m_bildDetails, HoeheDetails, static_cast<int>(Runden((a + 1) / t)));
        const double b = static_cast<double>(Runden(HoeheDetails + a + t));
        if (BerichtsfussGezeigt)
            kopie(m_bildBerichtFuss, HoeheBerichtFuss, static_cast<int>(Runden((b + 1) / t)));
        else if (seitenfussUnterDetails)
            kopie(m_bildSeitenFuss, HoeheSeitenFuss, static_cast<int>(Runden((b + 1) / t)));

        // The four Line calls trace a frame from the top left corner, kept one or two printer
        // pixels inside the right and bottom edges.
        PainterZiel rahmen(p, 1440.0 / t, W, H, true);
        const double pX = AktuellerDrucker->TwipsPerPixelX();
        const double pY = AktuellerDrucker->TwipsPerPixelY();
        rahmen.CurrentX = 0;
        rahmen.CurrentY = 0;
        rahmen.Line(W - pX, 0);
        rahmen.Line(W - 2 * pX, H - 2 * pY);
        rahmen.Line(0, H - 2 * pY);
        rahmen.Line(0, 0);
    }
    // Only a composition that ran to its end marks the page image current.
    SeitenbildAktuell = true;
}

bool clsBericht::Drucken()
{
    if (!AktuellerDrucker)
        return false;
    ReportDrucker &d = *AktuellerDrucker;
    // The chosen printer also becomes the program's printer before the document begins.
    Druckerwahl::SetProgrammDrucker(d.DeviceName());
    AusgabeZiel = Ziel::Drucker;

    QString fehler;
    // A BeginDoc failure without error text returns false with no message; any text is shown as
    // error 482.
    if (!d.BeginDoc(&fehler)) {
        if (!fehler.isEmpty())
            melde(BerichtFehler{482, fehler});
        return false;
    }
    BerichtSektionen &s = *m_sektionen;
    const bool unterZeilen = m_einst.Letztes == BerichtEinstellungen::LetztesBlatt::BerichtsfussUnterZeilen;
    try {
        const int P = d.Height();
        const int W = d.Width();
        // The footers are measured once, each on a picture of its own.
        QImage hilfsbild(QSize(std::max(1, pixel(W)), std::max(1, pixel(P))), QImage::Format_RGB32);
        hilfsbild.fill(Qt::white);
        int hSF = 0, hBF = 0;
        {
            int y = 0;
            inBild(hilfsbild, W, P, [&](Zeichenziel &t) { s.DrawSeitenFuss(t, y, hSF); });
            y = 0;
            inBild(hilfsbild, W, P, [&](Zeichenziel &t) { s.DrawBerichtFuss(t, y, hBF, false); });
        }
        // Rewound after measuring, so the first sheet's details start at the first row.
        zurueckspulen();

        // letzte is the last sheet known so far; it grows when the details or the report footer
        // overflow, and the loop ends once seite passes it.
        int seite = 1, letzte = 1, hBK = 0;
        while (seite <= letzte) {
            // Details that never report completion would add sheets forever, so past 100000 sheets
            // the print aborts with error 482.
            if (seite > 100000)
                throw BerichtFehler{482, QStringLiteral("Der Bericht endet nicht.")};
            Zeichenziel &blatt = d.Blatt();
            int startY = 0, used = 0;
            // Only the first sheet carries the report header, and its height hBK stays in max1 on
            // every sheet.
            if (seite == 1) {
                s.DrawBerichtKopf(blatt, startY, used);
                hBK = used;
                startY += used;
            }
            used = 0;
            s.DrawSeitenKopf(blatt, startY, used);
            const int hSK = used;
            startY += used;
            // Unlike the preview, no 20-twip margin is kept; StartY is already absolute, below the
            // headers.
            int max1 = static_cast<int>(Runden(double(P) - (hSK + hBK + hSF)));
            const int max2 = static_cast<int>(Runden(double(P) - (hSK + hSF)));
            if (max1 < 0)
                max1 = 0;
            // With JedesBlattZurueckspulen, each later sheet walks RsBericht from its first row
            // again.
            if (m_einst.JedesBlattZurueckspulen && seite > 1 && RsBericht && RsBericht->recordCount() > 0)
                RsBericht->moveFirst();
            // komplett starts true, so a details section that never sets it counts as complete.
            bool komplett = true, gezeichnet = false;
            used = 0;
            s.DrawDetails(blatt, startY, used, max1, max2, seite, komplett, gezeichnet);
            startY += used;
            if (!komplett && seite >= letzte)
                ++letzte;
            // A report footer that does not fit below the last rows goes on a sheet
            // of its own, below the page header.
            if (unterZeilen && komplett && seite == letzte && gezeichnet && startY + hBF > P - hSF)
                ++letzte;

            // On any sheet but the last, the page footer is pushed down to its band at P - hSF,
            // then a new sheet starts.
            if (seite < letzte) {
                const int y = static_cast<int>(Runden(double(P) - hSF));
                if (startY < y)
                    startY = y;
                used = 0;
                s.DrawSeitenFuss(blatt, startY, used);
                if (!d.NewPage(&fehler))
                    throw BerichtFehler{482, fehler};
            } else if (unterZeilen) {
                used = 0;
                s.DrawBerichtFuss(blatt, startY, used, false);
                startY += used;
                used = 0;
                s.DrawSeitenFuss(blatt, startY, used);
                startY += used;
            } else {
                // FuesseAmSeitenende: the page footer starts at P - hSF - hBF, or lower if the
                // rows reach further, and the report footer follows it; for example, P 16838, hSF
                // 400 and hBF 800 give 15638.
                const int y = static_cast<int>(Runden(double(P) - hSF - hBF));
                if (startY < y)
                    startY = y;
                used = 0;
                s.DrawSeitenFuss(blatt, startY, used);
                startY += used;
                used = 0;
                s.DrawBerichtFuss(blatt, startY, used, false);
                startY += used;
            }
            ++seite;
        }
    } catch (const BerichtFehler &e) {
        // Any failure after BeginDoc aborts the document before the message is shown.
        d.AbortDoc();
        melde(e);
        return false;
    } catch (const std::exception &e) {
        d.AbortDoc();
        melde(BerichtFehler{440, QString::fromLocal8Bit(e.what())});
        return false;
    }
    // An EndDoc failure is shown as 482, and the print counts as failed.
    if (!d.EndDoc(&fehler)) {
        melde(BerichtFehler{482, fehler});
        return false;
    }
    return true;
}
