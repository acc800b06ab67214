#include "AllgEinstellungenService.h"

#include "Recordset.h"
#include "clsData.h"
#include "clsSettings.h"
#include "modAllgemein.h"
#include "modCheckValues.h"

#include <QStringList>

namespace AllgEinstellungen {

namespace {

// The nine options' rows, in a fixed order; the keys are bound.
QString OptionenSql()
{
    QStringList platz;
    for (int i = 0; i < Anzahl; ++i)
        platz << QStringLiteral("?");
    return QStringLiteral("select Bez, [Type], [Value] from SettingsQD where Bez in (") + platz.join(QLatin1Char(','))
        + QStringLiteral(") order by Bez, [Type], [Value]");
}

QVariantList OptionenParameter()
{
    QVariantList p;
    for (const QString &k : Schluessel)
        p << k;
    return p;
}

} // namespace

bool IstOptionsgruppe(int Index) { return Index == 3 || Index == 6; }

QString Bezeichnung()
{
    return Datenstand::Bezeichnung(QStringLiteral("Der Datensatz"), QStringLiteral("allgemeine Einstellungen"));
}

int Zustand(const QString &Wert, bool Optionsgruppe)
{
    qint64 v = 0;
    if (!modCheckValues::LeseGanzzahl(Wert, &v))
        return 0;
    const qint64 hoechster = Optionsgruppe ? 1 : 2;
    return (v >= 0 && v <= hoechster) ? static_cast<int>(v) : 0;
}

Werte Laden(clsData &db, const QString &IniDatei, Datenstand *Stand)
{
    Werte w;
    db.Connect();
    if (Stand)
        *Stand = Datenstand::Lesen(db, OptionenSql(), OptionenParameter());
    // Straight from the table, not from a copy that may lag another workstation's
    // change by a few seconds: the dialog shows at least what the stand holds.
    Recordset rs;
    if (db.GetQueryRecordset(OptionenSql(), OptionenParameter(), rs)) {
        for (int i = 0; i < Anzahl; ++i) {
            rs.setFilter(Recordset::Eq(QStringLiteral("Bez"), Schluessel[i]));
            const QString wert = rs.eof() ? QString() : clsData::GetStringValue(rs.field(QStringLiteral("Value")));
            rs.clearFilter();
            w.optionen[i] = Zustand(wert, IstOptionsgruppe(i));
        }
    }
    db.Disconnect();
    w.tablet = Zustand(modAllgemein::GetIniWert(IniDatei, QStringLiteral("Allgemein"), QStringLiteral("Tablet"),
                                                QString()),
                       false);
    return w;
}

Ergebnis Speichern(clsData &db, clsSettings &Settings, const Werte &W, const QString &IniDatei,
                   const Datenstand &Stand)
{
    Ergebnis r;
    const QString abschnitt = QStringLiteral("Allgemein"), schluessel = QStringLiteral("Tablet");
    const QString fehlt = QStringLiteral("\x01");   // what a missing key reads as
    const QString bisher = modAllgemein::GetIniWert(IniDatei, abschnitt, schluessel, fehlt);
    const auto tabletZurueck = [&] {
        if (bisher == fehlt)
            modAllgemein::LoescheIniWert(IniDatei, abschnitt, schluessel);
        else
            modAllgemein::SetIniWert(IniDatei, abschnitt, schluessel, bisher);
    };

    bool geschrieben = false;   // Tablet
    bool ok = false;
    {
        clsData::Transaction tx(db);
        if (!tx.ok())
            return r;
        const Datenstand::Befund b = Stand.Pruefen(db);
        if (b == Datenstand::Befund::Fehler)
            return r;
        if (b != Datenstand::Befund::Gleich) {
            r.veraltet = true;
            r.meldung = Datenstand::Meldung(b, Bezeichnung());
            return r;
        }
        // The workstation's file first: when it cannot be written, nothing is stored
        // anywhere (the shared options must not be saved beside a Tablet that was not).
        if (!modAllgemein::SetIniWert(IniDatei, abschnitt, schluessel, QString::number(W.tablet))) {
            r.meldung = modAllgemein::IniSchreibfehler(IniDatei);
            return r;
        }
        geschrieben = true;
        ok = true;
        for (int i = 0; i < Anzahl && ok; ++i)
            ok = Settings.SetSetting(Schluessel[i], 1, QString::number(W.optionen[i]));
        ok = ok && tx.commit();
    }
    if (!ok) {
        // Shown already (after the rollback); Tablet goes back to what it was, as the
        // dialog stays open.
        if (geschrieben)
            tabletZurueck();
        return r;
    }
    r.gespeichert = true;
    return r;
}

} // namespace AllgEinstellungen
