/*
 * Builds the flex-time log of Berechnen from one joined query. Each log entry in the range becomes
 * one print line holding the day, the hour values formatted by Stunden, the changer and the
 * change-type code from Code. A guard object releases the database connection on every return. The
 * finished row set is positioned on its first line and then stored in the result together with the
 * report parameters.
 */
#include "FlexzeitProtokollAuswertung.h"

#include "Objects.h"
#include "clsData.h"

namespace FlexzeitProtokollAuswertung {

QString Code(const QVariant &aType)
{
    static const char *const codes[] = {"SB", "TS", "TP", "ME", "AG", "AE", "MW", "MS"};
    // Null, non-numeric and out-of-range types all print as a single blank, so the code cell is
    // never empty.
    if (aType.isNull() || !aType.isValid())
        return QStringLiteral(" ");
    bool ok = false;
    const int t = aType.toInt(&ok);
    if (!ok || t < 0 || t > 7)
        return QStringLiteral(" ");
    return QString::fromLatin1(codes[t]);
}

QString Stunden(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    // The stored single-precision value, rounded to two places like the display.
    const float f = v.toFloat();
    QString s = QString::number(double(f), 'f', 2);
    // Rounding a small negative value such as -0.004 gives "-0.00", which is shown as "0,00"
    // instead.
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {
QVariant text(const QString &s) { return QVariant(s); }
QString datum(const QVariant &v) { return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")); }
} // namespace

bool Berechnen(int mitarbeiterID, const QString &mitarbeiterText, const QDate &von, const QDate &bis,
               Sortierung sort, Ergebnis &aus)
{
    if (!ObjData)
        return false;
    clsData &db = *ObjData;
    db.Connect();
    struct Freigabe {
        clsData &db;
        ~Freigabe() { db.Disconnect(); }
    } freigabe{db};

    // Every entry of the range, the changer's name parts joined in code.
    const QString sql =
        QStringLiteral("select a.MitarbeiterID, a.Datum, a.AlterStand, a.AlteStunden, a.NeuerKontostand, "
                       "a.NeueStunden, a.SollStunden, a.IstStunden, a.AType, a.ModDatum, a.ModUser, "
                       "c.Nachname as CNachname, c.Vorname as CVorname "
                       "from (dbo.FlexzeitProtokoll a inner join dbo.Mitarbeiter b on b.MitarbeiterID = a.MitarbeiterID) "
                       "left join dbo.Mitarbeiter c on c.MitarbeiterID = a.ModUser "
                       "where a.Datum >= %1 and a.Datum <= %2 and a.MitarbeiterID = %3 "
                       "order by b.Nachname collate Deutsch, b.Vorname collate Deutsch, %4")
            .arg(db.GetSQLDatum(von), db.GetSQLDatum(bis), QString::number(mitarbeiterID),
                 sort == Sortierung::BetroffenesDatum ? QStringLiteral("a.Datum, a.ModDatum")
                                                      : QStringLiteral("a.ModDatum"));
    // The inner join keeps only entries of an existing employee. The left join keeps entries whose
    // changer has no employee row; those carry null name parts. BetroffenesDatum sorts by day and
    // then by time of change, the other choice by time of change only.
    Recordset rs;
    if (!db.GetQueryRecordset(sql, rs))
        return false;   // reported by the database layer

    auto zeilen = std::make_shared<Recordset>();
    // ZeilenTyp plus Spalte1 to Spalte10, eleven fields in all.
    QStringList felder{QStringLiteral("ZeilenTyp")};
    for (int k = 1; k <= 10; ++k)
        felder << QStringLiteral("Spalte%1").arg(k);
    zeilen->open(felder);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant nach = rs.value(QStringLiteral("CNachname")), vor = rs.value(QStringLiteral("CVorname"));
        QVariant spalte8;   // no value when a name part has none
        // Both name parts are needed. The cell then reads "Nachname, Vorname - " followed by the
        // change time as dd.MM.yyyy HH:mm:ss.
        if (!nach.isNull() && nach.isValid() && !vor.isNull() && vor.isValid())
            spalte8 = nach.toString() + QStringLiteral(", ") + vor.toString() + QStringLiteral(" - ")
                      + rs.value(QStringLiteral("ModDatum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // Turns each hour field into text through Stunden, giving empty text when the stored value
        // is null.
        auto stunden = [&](const char *f) {
            const QVariant v = rs.value(QString::fromLatin1(f));
            return v.isNull() || !v.isValid() ? text(QString()) : text(Stunden(v));
        };
        // Spalte1 is the day, 2 AlteStunden, 3 AlterStand, 4 NeueStunden, 5 NeuerKontostand, 6
        // SollStunden, 7 IstStunden, 8 the changer, 9 the code and 10 a blank. ZeilenTyp is always
        // 1.
        zeilen->appendRow({1, text(datum(rs.value(QStringLiteral("Datum")))), stunden("AlteStunden"),
                           stunden("AlterStand"), stunden("NeueStunden"), stunden("NeuerKontostand"),
                           stunden("SollStunden"), stunden("IstStunden"), spalte8,
                           text(Code(rs.value(QStringLiteral("AType")))), text(QStringLiteral(" "))});
    }
    // The row set is handed out positioned on its first line.
    zeilen->moveFirst();
    aus.Zeilen = zeilen;
    aus.Parameter = {{QStringLiteral("DatumVon"), von.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("DatumBis"), bis.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("Mitarbeiter"), mitarbeiterText}};
    return true;
}

} // namespace FlexzeitProtokollAuswertung
