#pragma once
// Hand-built row sets of the evaluation reports and the order information, and
// paging a report's preview to its last page.
#include "Recordset.h"
#include "clsBericht.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <memory>

namespace BerichtZeilen {

inline std::shared_ptr<Recordset> Stempelzeiten()
{
    auto rs = std::make_shared<Recordset>();
    rs->open({"ZeilenTyp", "Spalte1", "Spalte2", "Spalte3", "Spalte4", "Spalte5", "Spalte6", "Stunden", "Soll",
              "Ist", "Diff"});
    return rs;
}
// A day of the punch times: header, kommt, the activities (name, hours; a negative
// hour figure is a cancelled activity, 0 a running one), geht, separator 9.
inline void StempelTag(Recordset &rs, const QString &tag, double soll, double ist,
                       const QVector<QPair<QString, double>> &taetigkeiten)
{
    auto f = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
    const QVariant diff = soll != 0 ? QVariant(ist - soll) : QVariant();
    rs.appendRow({1, tag, "Soll: " + f(soll), "Ist: " + f(ist), "Diff.: " + (soll != 0 ? f(ist - soll) : " - "), "",
                  {}, {}, soll, ist, diff});
    rs.appendRow({2, "", "07:00", "", "kommt", "", {}, {}, {}, {}, {}});
    for (const auto &t : taetigkeiten) {
        const bool laeuft = t.second == 0;
        const double h = std::abs(t.second);
        rs.appendRow({t.second < 0 ? 5 : 4, "", "08:00", laeuft ? "" : "09:00", t.first, laeuft ? "" : f(h),
                      laeuft ? QVariant() : QVariant(t.first), laeuft ? QVariant() : QVariant(h), {}, {}, {}});
    }
    rs.appendRow({3, "", "", "16:00", "geht", f(ist), {}, ist, {}, {}, {}});
    rs.appendRow({9, "", "", "", "", "", {}, {}, {}, {}, {}});
}

inline std::shared_ptr<Recordset> Auftragsinfo()
{
    auto rs = std::make_shared<Recordset>();
    rs->open({"Vorname", "Nachname", "Von", "Bis", "Stunden"});
    return rs;
}
inline void Buchung(Recordset &rs, const QVariant &vorname, const QString &nachname, const QDateTime &von,
                    const QVariant &bis, const QVariant &stunden)
{
    rs.appendRow({vorname, nachname, von, bis, stunden});
}
inline void AuftragsParameter(clsBericht &b, bool aw, const QString &faktor = QStringLiteral("1,5"),
                              const QString &format = QStringLiteral("0.0"))
{
    b.AddParameter("Auftragsnummer", "4711");
    b.AddParameter("ISTGesamt", "3,50");
    b.AddParameter("SOLLGesamt", "4,00");
    b.AddParameter("Garantieauftrag", "Ja");
    b.AddParameter("AuftragKomplett", "Nein");
    b.AddParameter("UseAW", aw ? "1" : "0");
    b.AddParameter("ISTGesamtAW", aw ? "5,3" : "");
    b.AddParameter("SOLLGesamtAW", aw ? "6,0" : "");
    b.AddParameter("AWFaktor", aw ? faktor : "0");
    b.AddParameter("AWFaktorFormat", aw ? format : "");
}

// The row height of Arial 10 on painted targets (preview and paper).
inline int Zeilenhoehe()
{
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    PainterZiel z(p, 96, 150, 150, true);
    z.FontName = QStringLiteral("Arial");
    z.FontSize = 10;
    return Zeichnen::RundenInt(z.TextHeight(QStringLiteral("Wj")));
}

// Pages the preview forward until no further page becomes known; the page count.
inline int VorschauSeiten(clsBericht &b)
{
    while (b.Seite(b.AktuelleSeite + 1)) {
    }
    return b.AnzahlSeiten;
}

} // namespace BerichtZeilen
