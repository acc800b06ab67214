/*
 * Collects cells, formats, column widths, row heights, merged ranges and pictures in memory;
 * nothing touches libxlsxwriter until Save. Save creates one library format per distinct Format
 * and writes in a fixed order: widths, heights, merges, the remaining cells, pictures, then the
 * page set-up. The first failing call skips the later steps, but the workbook is still closed.
 * NeueDatei reserves a unique file in a per-user private folder, and SaveAndOpen chains it with
 * Save and Open, removing the file again when writing fails. Open goes through a static opener
 * that can be replaced; an empty one falls back to the desktop's default application.
 */
#include "Workbook.h"

#include "Fehlertexte.h"
#include "Objects.h"
#include "clsData.h"
#include "modAllgemein.h"
#include "modMeldungen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <QTemporaryFile>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

// A function-local static, created on first use. Empty means the desktop opener.
Workbook::Opener &opener()
{
    static Workbook::Opener o;
    return o;
}

bool oeffneMitDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// A private folder of this user under the temporary folder: created 0700, and
// used only when it is a real directory owned by us that nobody else may enter.
QString privaterOrdner(QString *error)
{
    // The numeric user id in the name keeps users apart. EEXIST is accepted because the folder
    // outlives a run, and the lstat check below then decides whether it may be used.
    const QString pfad = QDir(QDir::tempPath()).filePath(QStringLiteral("quandro-%1").arg(::getuid()));
    const QByteArray p = QFile::encodeName(pfad);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("Der Ordner '%1' konnte nicht angelegt werden.").arg(pfad);
        return QString();
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at this path fails S_ISDIR. Any group or
    // other permission bit rejects the folder.
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0) {
        if (error)
            *error = QStringLiteral("Der Ordner '%1' ist nicht privat.").arg(pfad);
        return QString();
    }
    return pfad;
}

QString farbe(const QColor &c)
{
    // An invalid colour becomes an empty string, which keeps "no colour" distinct from any named
    // colour in the format key.
    return c.isValid() ? c.name() : QString();
}

// libxlsxwriter takes 0 for "no colour" and has its own value for black.
lxw_color_t lxwFarbe(const QColor &c)
{
    // The mask drops the alpha channel. Pure black would give 0, the library's "no colour", so it
    // is mapped to the library's black value.
    const lxw_color_t rgb = lxw_color_t(c.rgb() & LXW_COLOR_MASK);
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

// The paper of a page set-up: a page set-up without one is read as Letter by some
// spreadsheet programs, so it names the paper of the program's locale (A4, or
// Letter where the locale measures in US units).
uint8_t papier()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? 1 : 9;
}

QString schluessel(const Workbook::Format &f)
{
    // Joins every field of Format, so equal formats share one key and therefore one lxw_format in
    // Save.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8").arg(f.bold).arg(f.size).arg(f.fontName).arg(f.border)
        .arg(int(f.ausrichtung)).arg(farbe(f.fontColor), farbe(f.background)).arg(f.textWrap);
}

} // namespace

void Workbook::SetText(int row, int col, const QString &text)
{
    SetText(row, col, text, Format());
}

void Workbook::SetText(int row, int col, const QString &text, const Format &format)
{
    // operator[] creates the cell when it is absent. The border is OR-ed in, so text written after
    // SetBorders keeps its lines even when its Format has border false.
    Cell &c = m_cells[{row, col}];
    const bool rand = c.format.border;
    c.text = text;
    c.format = format;
    c.format.border = format.border || rand;
    c.written = true;
}

QString Workbook::Text(int row, int col) const
{
    // An unknown cell yields a default Cell, so its text is empty.
    return m_cells.value({row, col}).text;
}

void Workbook::SetFormat(int row, int col, const Format &format)
{
    // A new cell is stored with empty text and written false. An existing cell keeps its text, but
    // its whole format, border included, is replaced.
    const auto key = qMakePair(row, col);
    if (!m_cells.contains(key))
        m_cells.insert(key, Cell{QString(), format, false});
    else
        m_cells[key].format = format;
}

void Workbook::SetRowBold(int row, bool bold)
{
    // Only cells already stored are changed; cells written to the row later keep their own bold
    // flag.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it.key().first == row)
            it->format.bold = bold;
    }
}

void Workbook::SetBorders(int firstRow, int firstCol, int lastRow, int lastCol)
{
    // Both bounds are inclusive; a reversed range changes nothing. Missing cells are created blank
    // so that Save writes them with their lines.
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const auto key = qMakePair(r, c);
            if (!m_cells.contains(key))
                m_cells.insert(key, Cell{QString(), Format{}, false});
            m_cells[key].format.border = true;
        }
    }
}

void Workbook::AutoFitColumns()
{
    // Width is the text length in UTF-16 units, scaled by size over 11 and by 1.1 for bold, plus
    // 1.5. For example, 10 characters, bold, 14 pt: 10 × 14 / 11 = 12.73, × 1.1 = 14.0, + 1.5 =
    // 15.5. Columns with no text keep any width set before.
    QMap<int, double> breite;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it->text.isEmpty())
            continue;
        // Characters of the default 11-point font, widened for bold and larger
        // sizes, plus a little room on both sides.
        double w = it->text.size();
        if (it->format.size > 0)
            w *= it->format.size / 11.0;
        if (it->format.bold)
            w *= 1.1;
        w += 1.5;
        breite[it.key().second] = std::max(breite.value(it.key().second, 0.0), w);
    }
    for (auto it = breite.cbegin(); it != breite.cend(); ++it)
        m_widths[it.key()] = it.value();
}

double Workbook::Zeilenhoehe(double schriftgroesse)
{
    // A pixel at 96 dpi is 0.75 points; the small epsilon keeps exact multiples.
    return std::ceil(schriftgroesse * 1.25 / 0.75 - 1e-9) * 0.75;
}

void Workbook::SetColumnWidth(int col, double width)
{
    m_widths[col] = width;
}

bool Workbook::Save(const QString &path, QString *error) const
{
    // Never over the database file or one SQLite keeps beside it.
    if (ObjData && ObjData->IstDatenbankdatei(path)) {
        // Checked before workbook_new, so no file is created at that path.
        if (error)
            *error = Fehlertexte::NichtUeberDieDatenbank(path);
        return false;
    }
    const QByteArray datei = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(datei.constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("Die Arbeitsmappe konnte nicht angelegt werden.");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    QHash<QString, lxw_format *> formate;
    QList<QByteArray> fontNamen;   // kept alive until the workbook is closed
    auto formatFuer = [&](const Format &f) -> lxw_format * {
        // A Format with every field at its default uses the library's default format, and no
        // lxw_format is created for it.
        if (!f.bold && f.size <= 0 && f.fontName.isEmpty() && !f.border && f.ausrichtung == Ausrichtung::Standard
            && !f.fontColor.isValid() && !f.background.isValid() && !f.textWrap)
            return nullptr;
        const QString k = schluessel(f);
        if (lxw_format *x = formate.value(k))
            return x;
        lxw_format *x = workbook_add_format(wb);
        if (f.bold)
            format_set_bold(x);
        if (f.size > 0)
            format_set_font_size(x, f.size);
        if (!f.fontName.isEmpty()) {
            fontNamen << f.fontName.toUtf8();
            format_set_font_name(x, fontNamen.last().constData());
        }
        if (f.border)
            format_set_border(x, LXW_BORDER_THIN);
        if (f.ausrichtung == Ausrichtung::Zentriert)
            format_set_align(x, LXW_ALIGN_CENTER);
        if (f.fontColor.isValid())
            format_set_font_color(x, lxwFarbe(f.fontColor));
        if (f.background.isValid()) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, lxwFarbe(f.background));
        }
        if (f.textWrap)
            format_set_text_wrap(x);
        formate.insert(k, x);
        return x;
    };
    bool ok = ws != nullptr;
    // ok in each loop condition stops writing at the first failing call.
    for (auto it = m_widths.cbegin(); ok && it != m_widths.cend(); ++it)
        ok = worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr) == LXW_NO_ERROR;
    for (auto it = m_heights.cbegin(); ok && it != m_heights.cend(); ++it)
        ok = worksheet_set_row(ws, lxw_row_t(it.key()), it.value(), nullptr) == LXW_NO_ERROR;
    QSet<QPair<int, int>> verbunden;
    for (const Range &m : m_merges) {
        if (!ok)
            break;
        // The merged cell shows the top-left cell's text and format. Recording that corner lets
        // the cell loop skip it instead of writing it again.
        const Cell c = m_cells.value({m.firstRow, m.firstCol});
        ok = worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstCol), lxw_row_t(m.lastRow),
                                   lxw_col_t(m.lastCol), c.text.toUtf8().constData(), formatFuer(c.format))
            == LXW_NO_ERROR;
        verbunden.insert({m.firstRow, m.firstCol});
    }
    for (auto it = m_cells.cbegin(); ok && it != m_cells.cend(); ++it) {
        if (verbunden.contains(it.key()))
            continue;
        lxw_format *f = formatFuer(it->format);
        const auto row = lxw_row_t(it.key().first);
        const auto col = lxw_col_t(it.key().second);
        // An empty cell with no format has nothing to write and counts as success. A formatted one
        // is written blank so its borders or fill appear.
        if (it->text.isEmpty())
            ok = !f || worksheet_write_blank(ws, row, col, f) == LXW_NO_ERROR;
        else
            ok = worksheet_write_string(ws, row, col, it->text.toUtf8().constData(), f) == LXW_NO_ERROR;
    }
    for (const Image &b : m_images) {
        if (!ok)
            break;
        lxw_image_options opt{};
        // The library takes whole-pixel offsets, so they are rounded.
        opt.x_offset = int(std::lround(b.xOffset));
        opt.y_offset = int(std::lround(b.yOffset));
        opt.x_scale = b.xScale;
        opt.y_scale = b.yScale;
        ok = worksheet_insert_image_buffer_opt(ws, lxw_row_t(b.row), lxw_col_t(b.col),
                                               reinterpret_cast<const unsigned char *>(b.png.constData()),
                                               size_t(b.png.size()), &opt)
            == LXW_NO_ERROR;
    }
    if (ok && m_landscape)
        worksheet_set_landscape(ws);
    if (ok && m_fitToPageWidth)
        worksheet_fit_to_pages(ws, 1, 0);   // 0: as many pages tall as needed
    // Paper is named only when the sheet has a page set-up of its own.
    if (ok && (m_landscape || m_fitToPageWidth))
        worksheet_set_paper(ws, papier());
    // Always called, even after a failure, so the workbook is released. Either kind of failure
    // gives the same message.
    const lxw_error fehler = workbook_close(wb);
    if (!ok || fehler != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.").arg(path);
        return false;
    }
    return true;
}

QString Workbook::NeueDatei(const QString &baseName, QString *error)
{
    const QString ordner = privaterOrdner(error);
    if (ordner.isEmpty())
        return QString();
    // QTemporaryFile replaces XXXXXX with unique characters. With autoRemove off, the file stays
    // after the object is destroyed, so Save can write to that path.
    QTemporaryFile datei(QDir(ordner).filePath(baseName + QStringLiteral("-XXXXXX.xlsx")));
    datei.setAutoRemove(false);
    if (!datei.open()) {
        if (error)
            *error = QStringLiteral("In '%1' konnte keine Datei angelegt werden.").arg(ordner);
        return QString();
    }
    const QString pfad = datei.fileName();
    datei.close();
    return pfad;
}

QString Workbook::SaveAndOpen(const QString &baseName, QWidget *parent, bool nurFuerBenutzer) const
{
    QString fehler;
    const QString pfad = NeueDatei(baseName, &fehler);
    if (pfad.isEmpty() || !Save(pfad, &fehler)) {
        // Only the reserved, unwritten or partial file is removed; an empty path means nothing was
        // created.
        if (!pfad.isEmpty())
            QFile::remove(pfad);
        modAllgemein::ShowFehler(75, fehler);
        return QString();
    }
    if (nurFuerBenutzer)
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!Open(pfad))
        modMeldungen::MsgBox(QMessageBox::Information,
                             QStringLiteral("Die Arbeitsmappe wurde gespeichert, konnte aber nicht geöffnet werden:\r\n")
                                 + pfad,
                             QMessageBox::Ok, QMessageBox::NoButton, parent);
    // The path is returned even when opening failed, because the file was written.
    return pfad;
}

void Workbook::Merge(int firstRow, int firstCol, int lastRow, int lastCol)
{
    // Stored as given; the range is first used in Save.
    m_merges.append({firstRow, firstCol, lastRow, lastCol});
}

void Workbook::InsertImage(int row, int col, const QByteArray &png, double xOffset, double yOffset, double xScale,
                           double yScale)
{
    m_images.append({row, col, png, xOffset, yOffset, xScale, yScale});
}

bool Workbook::Open(const QString &path)
{
    const Opener &o = opener();
    // An empty opener means none was set, so the desktop opens the file.
    return o ? o(path) : oeffneMitDesktop(path);
}

Workbook::Opener Workbook::SetOpener(Opener o)
{
    // The previous opener is returned so a test can restore it afterwards.
    Opener alt = opener();
    opener() = std::move(o);
    return alt;
}
