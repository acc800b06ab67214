#pragma once
// Test helper (header only): finds texts a window cannot show in full.
//
//   const QStringList probleme = TextPlatz::Pruefen(fenster);
//   QVERIFY2(probleme.isEmpty(), qPrintable(probleme.join('\n')));
//
// Checked in every visible child: a label's text (one line: its width; word
// wrap: its height) fits the label, and the part of the label that holds text
// does not run under a field or button beside it; a push or tool button's text
// fits between its borders; a check box's or option button's box and text fit
// its width; a group box's title fits its width; a list view's column head
// fits its column (hidden and zero-width columns aside); a text inside a group
// box starts below its title. TextPlatz::Foto saves the window as a PNG in
// ARTIFACT_DIR.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace TextPlatz {

inline QString ohneKuerzel(QString t)
{
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

inline QString name(const QWidget *w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const QWidget *f = w->window(); f && f != w)
        n = (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName())
            + QLatin1Char('.') + n;
    return n;
}

// Widest line of a (plain) text in the widget's font.
inline int textBreite(const QWidget *w, const QString &text)
{
    const QFontMetrics fm(w->font());
    int breite = 0;
    for (const QString &zeile : ohneKuerzel(text).split(QLatin1Char('\n')))
        breite = std::max(breite, fm.horizontalAdvance(zeile));
    return breite;
}

inline bool istEingabe(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty());
}

inline void pruefeLabel(const QLabel *l, QStringList &probleme)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    QString text = l->text();
    if (Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText) {
        QTextDocument d;
        d.setHtml(text);
        text = d.toPlainText();
    }
    const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm(l->font());
    if (l->wordWrap()) {
        const QRect noetig = fm.boundingRect(QRect(0, 0, cr.width(), 100000), Qt::TextWordWrap | int(l->alignment()),
                                             ohneKuerzel(text));
        if (noetig.height() > cr.height() || noetig.width() > cr.width())
            probleme << QStringLiteral("%1: Text \"%2\" braucht %3x%4 Pixel, hat %5x%6")
                            .arg(name(l), text)
                            .arg(noetig.width())
                            .arg(noetig.height())
                            .arg(cr.width())
                            .arg(cr.height());
        return;
    }
    const int breite = textBreite(l, text);
    const int hoehe = fm.height() * int(text.count(QLatin1Char('\n')) + 1);
    if (breite > cr.width() || hoehe > cr.height() + 2)
        probleme << QStringLiteral("%1: Text \"%2\" braucht %3x%4 Pixel, hat %5x%6")
                        .arg(name(l), text)
                        .arg(breite)
                        .arg(hoehe)
                        .arg(cr.width())
                        .arg(cr.height());
    // The part of the label that shows text, in the parent's coordinates.
    QRect textRect = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                         QSize(std::min(breite, cr.width()), std::min(hoehe, cr.height())), cr);
    textRect.translate(l->pos());
    if (!l->parentWidget())
        return;
    for (QObject *o : l->parentWidget()->children()) {
        auto *n = qobject_cast<QWidget *>(o);
        if (!n || n == l || !n->isVisibleTo(l->parentWidget()) || n->isWindow() || !istEingabe(n))
            continue;
        if (n->geometry().intersects(textRect)) {
            // A label lying behind (drawn before) a control is covered by it.
            probleme << QStringLiteral("%1: Text \"%2\" läuft unter %3").arg(name(l), text, name(n));
        }
    }
}

inline void pruefeKnopf(const QAbstractButton *b, QStringList &probleme)
{
    if (b->text().isEmpty())
        return;
    int noetig = 0;
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        noetig = b->sizeHint().width();
    } else {
        // Text and icon between the borders; the style's minimum width of a
        // dialog button does not count.
        QStyleOptionButton opt;
        opt.initFrom(b);
        const int rand = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b)
                         + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        noetig = textBreite(b, b->text()) + rand;
        if (!b->icon().isNull()) {
            const auto *tb = qobject_cast<const QToolButton *>(b);
            if (!tb || tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                noetig += b->iconSize().width() + 4;
        }
        // The label can still be read when only the margin is shorter.
        noetig -= b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
    }
    if (noetig > b->width())
        probleme << QStringLiteral("%1: Text \"%2\" braucht %3 Pixel, hat %4")
                        .arg(name(b), ohneKuerzel(b->text()))
                        .arg(noetig)
                        .arg(b->width());
}

inline void pruefeGruppe(const QGroupBox *g, QStringList &probleme)
{
    if (g->title().isEmpty())
        return;
    const int noetig = textBreite(g, g->title()) + 12;
    if (noetig > g->width())
        probleme << QStringLiteral("%1: Titel \"%2\" braucht %3 Pixel, hat %4")
                        .arg(name(g), ohneKuerzel(g->title()))
                        .arg(noetig)
                        .arg(g->width());
    // A text in the frame (label, text box, button) starts below its title and
    // the line of its border, not across them.
    const int oben = g->contentsRect().top();
    for (QObject *o : g->children()) {
        auto *k = qobject_cast<QWidget *>(o);
        const bool text = qobject_cast<QLabel *>(k) || qobject_cast<QAbstractButton *>(k)
                          || qobject_cast<QPlainTextEdit *>(k) || qobject_cast<QTextEdit *>(k)
                          || qobject_cast<QLineEdit *>(k);
        if (text && !k->isWindow() && k->isVisibleTo(g) && k->y() < oben)
            probleme << QStringLiteral("%1 reicht in den Titel von \"%2\": oben %3, Inhalt ab %4")
                            .arg(name(k), ohneKuerzel(g->title()))
                            .arg(k->y())
                            .arg(oben);
    }
}

inline void pruefeSpaltenkoepfe(const QTreeView *v, QStringList &probleme)
{
    const QHeaderView *h = v->header();
    if (!h || h->isHidden() || !v->model())
        return;
    const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
            continue;
        const QString text = v->model()->headerData(i, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const int noetig = h->fontMetrics().horizontalAdvance(text) + rand;
        if (noetig > h->sectionSize(i))
            probleme << QStringLiteral("%1: Spaltenkopf \"%2\" braucht %3 Pixel, hat %4")
                            .arg(name(v), text)
                            .arg(noetig)
                            .arg(h->sectionSize(i));
    }
}

inline QStringList Pruefen(QWidget *fenster)
{
    QStringList probleme;
    QList<QWidget *> alle = fenster->findChildren<QWidget *>();
    alle.prepend(fenster);
    for (QWidget *w : alle) {
        if (!w->isVisibleTo(fenster) && w != fenster)
            continue;
        if (w != fenster && w->isWindow())
            continue;   // menus, calendars: windows of their own
        if (auto *l = qobject_cast<QLabel *>(w))
            pruefeLabel(l, probleme);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            pruefeKnopf(b, probleme);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            pruefeGruppe(g, probleme);
        else if (auto *v = qobject_cast<QTreeView *>(w))
            pruefeSpaltenkoepfe(v, probleme);
    }
    return probleme;
}

// Saves the window's picture as ARTIFACT_DIR/<name>.png; the path, or empty.
inline QString Foto(QWidget *fenster, const QString &dateiname)
{
    const QString ordner = qEnvironmentVariable("ARTIFACT_DIR", QDir::tempPath());
    QDir().mkpath(ordner);
    const QString pfad = QDir(ordner).filePath(dateiname + QStringLiteral(".png"));
    QFile::remove(pfad);
    return fenster->grab().save(pfad) ? pfad : QString();
}

} // namespace TextPlatz
