#include "Tagesjournal.h"

#include "Auftragsdaten.h"
#include "DomainUtil.h"
#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "modAllgemein.h"
#include "modCheckValues.h"

#include <QVariant>
#include <optional>
#include <span>

namespace Tagesjournal {

namespace {

clsData &db() { return *ObjData; }

const QString kAnw = QStringLiteral("QD_Anwesenheiten");
const QString kArb = QStringLiteral("QD_Arbeiten");
const QString kAnwKorr = QStringLiteral("QD_Anwesenheiten_Korrektur");
const QString kArbKorr = QStringLiteral("QD_Arbeiten_Korrektur");

QDateTime dt(const Recordset &rs, const char *name)
{
    return clsData::GetDateValue(rs.field(QLatin1String(name)));
}

QString hhmmss(const QDateTime &t) { return t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : QString(); }
QString hhmmss(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }
QString hhmm(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

QVariant wert(const QDateTime &t) { return t.isValid() ? QVariant(t) : QVariant(); }

// Field list where a later value of the same column replaces the earlier one.
void setze(clsData::FieldValues &v, const QString &name, const QVariant &value)
{
    for (auto &p : v) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    v.append({name, value});
}

QVariant stunden(const QDateTime &von, const QDateTime &bis)
{
    if (!von.isValid() || !bis.isValid())
        return QVariant();
    return Buchungen::StundenAusMinuten(Buchungen::MinutenZwischen(von, bis)).toVariant();
}

bool lese(const QString &sql, Recordset &rs) { return db().GetQueryRecordset(sql, rs); }

// The day's flex-time values; all 0 when they cannot be computed.
Buchungen::FlexzeitWerte flexWerte(int ma, const QDate &tag, bool *ok = nullptr)
{
    Buchungen::FlexzeitWerte w;
    const bool r = modAllgemein::GetFlexzeitTag(ma, tag, w);
    if (ok)
        *ok = r;
    return w;
}

// Moves and logs the account for one day when the day's values after the change
// can be computed. False only after a failed write.
bool bucheTag(int ma, const QDate &tag, Buchungen::FlexzeitWerte vorher, int aType, int benutzerID)
{
    bool ok = false;
    const Buchungen::FlexzeitWerte nachher = flexWerte(ma, tag, &ok);
    if (!ok)
        return true;
    // The stored balance before the move is the one the booking left untouched.
    vorher.Kontostand = nachher.Kontostand;
    return Buchungen::BucheFlexzeit(ma, tag, vorher, nachher, aType, benutzerID, true);
}

QVariant dmsCommand(QVariantList args)
{
    if (!ObjDMS)
        return QVariant(true);
    return ObjDMS->CommandProc(args);
}

} // namespace

// --- columns ------------------------------------------------------------------

QStringList Spaltenkoepfe()
{
    return {QStringLiteral("Art>"),    QStringLiteral("LfdNr"),           QStringLiteral("Status"),
            QStringLiteral("Aktion"),  QStringLiteral("Von"),             QStringLiteral("Bis"),
            QStringLiteral("Stunden"), QStringLiteral("Zusatzbemerkung"), QStringLiteral("ggf. Bemerkung")};
}

int SpaltenAusrichtung(int spalte)
{
    switch (spalte) {
    case ColArt:
    case ColLfdNr:
    case ColAktion:
    case ColZusatzbemerkung:
        return 0;
    case ColVon:
    case ColBis:
        return 1;
    case ColStunden:
        return 2;
    default:
        return -1;
    }
}

QColor Zeile::Hintergrund() const
{
    if (storniert)
        return FarbeStorniert();
    if (art != Art::Arbeit)
        return FarbeKommtGeht();
    return QColor();
}

QColor Zeile::Textfarbe(int spalte) const
{
    if (storniert)
        return QColor(Qt::black);
    if (hinweis && spalte == ColBemerkung)
        return FarbeHinweis();
    return QColor();
}

QString StundenText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return QString::number(Currency::fromVariant(v).toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QTime ZeitAusText(const QString &text)
{
    if (!modCheckValues::IsZeitGueltig(text.trimmed()))
        return QTime();
    QTime t;
    if (!modCheckValues::KonvertiereDatumZeit(text.trimmed(), nullptr, &t))
        return QTime();
    return t;
}

QString AddSekunden(const QString &zeit, const QString &sekunden)
{
    if (zeit.count(QLatin1Char(':')) <= 1)
        return zeit + QLatin1Char(':') + sekunden;
    return zeit;
}

// --- day view -------------------------------------------------------------------

bool LadeSchichtkopf(int ma, const QDate &tag, Schichtkopf &kopf)
{
    kopf = Schichtkopf();
    Buchungen::Tagesplan plan;
    if (!Buchungen::LadeTagesplan(ma, tag, plan))
        return false;
    if (plan.gefunden) {
        kopf.Schicht = plan.Bez;
        if (!plan.AVon.isEmpty())
            kopf.Von = plan.AVon + QStringLiteral(" Uhr");
        if (!plan.ABis.isEmpty())
            kopf.Bis = plan.ABis + QStringLiteral(" Uhr");
        QStringList p;
        for (int i = 0; i < 3; ++i)
            if (plan.Pausen.vorhanden(i))
                p << plan.Pausen.Von[i] + QStringLiteral(" - ") + plan.Pausen.Bis[i] + QStringLiteral(" Uhr");
        kopf.Pausen = p.join(QStringLiteral(", "));
    }
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select DatumVon, DatumBis, ZeitVon, ZeitBis, Grund from AusfallzeitenQD "
                                               "where MitarbeiterID=%1 and DatumVon<=%2 and DatumBis>=%2 "
                                               "order by DatumVon, ZeitVon")
                                    .arg(ma)
                                    .arg(db().GetSQLDatum(tag)),
                                rs))
        return false;
    QStringList zeilen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QDateTime von = dt(rs, "DatumVon"), bis = dt(rs, "DatumBis");
        const QDateTime zv = dt(rs, "ZeitVon"), zb = dt(rs, "ZeitBis");
        const QString grund = clsData::GetStringValue(rs.field(QStringLiteral("Grund")));
        if (zv.isValid() && zb.isValid())
            zeilen << QStringLiteral("am %1 von %2 bis %3 Uhr Grund:%4")
                          .arg(von.date().toString(QStringLiteral("dd.MM.yy")), Buchungen::ZeitText(zv),
                               Buchungen::ZeitText(zb), grund);
        else
            zeilen << QStringLiteral("vom %1 bis %2 Grund:%3")
                          .arg(von.date().toString(QStringLiteral("dd.MM.yy")),
                               bis.date().toString(QStringLiteral("dd.MM.yy")), grund);
    }
    kopf.Ausfallzeiten = zeilen.join(QStringLiteral("\r\n"));
    return true;
}

namespace {

// The booking's stand: what the day view shows of it and a correction writes (its
// day and employee too, which a correction moving it to another day changes). The
// day view's own reads give these columns first, so that each booking takes its
// stand from the rows read for the grid, with no read of its own.
const QString kStandAnw =
    QStringLiteral("select MitarbeiterID, Datum, Von, Bis, Status from QD_Anwesenheiten where LfdNr=?");
const QString kStandArb = QStringLiteral(
    "select MitarbeiterID, Datum, Von, Bis, Status, Taetigkeit, Zusatz1, Zusatz2 from QD_Arbeiten where LfdNr=?");
constexpr int kStandSpaltenAnw = 5;
constexpr int kStandSpaltenArb = 8;

// "von 07:00 bis 12:00 Uhr", "ab 13:00 Uhr" for an open booking.
QString zeitraum(const QDateTime &von, const QDateTime &bis)
{
    if (!bis.isValid())
        return QStringLiteral("ab %1 Uhr").arg(Buchungen::ZeitText(von));
    return QStringLiteral("von %1 bis %2 Uhr").arg(Buchungen::ZeitText(von), Buchungen::ZeitText(bis));
}

// The stand of booking `key` in the current row of `rs`, read by the day view
// ("select LfdNr, <the stand's columns>, ...": they start at column 1), or by the
// stand's own query (at column 0).
Buchungsstand buchungsstand(bool anwesenheit, int key, const Recordset &rs, int erste)
{
    QVector<QVariant> zeile;
    for (int c = erste; c < erste + (anwesenheit ? kStandSpaltenAnw : kStandSpaltenArb); ++c)
        zeile << rs.value(c);
    Buchungsstand b;
    b.Stand = Datenstand::Aus(anwesenheit ? kStandAnw : kStandArb, {key}, {zeile});
    b.Felder.Datum = modCheckValues::DatumText(dt(rs, "Datum").date());
    b.Felder.Von = Buchungen::ZeitText(dt(rs, "Von"));
    b.Felder.Bis = Buchungen::ZeitText(dt(rs, "Bis"));
    if (!anwesenheit) {
        b.Felder.Taetigkeit = clsData::GetStringValue(rs.field(QStringLiteral("Taetigkeit")));
        b.Felder.Zusatz1 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz1")));
        b.Felder.Zusatz2 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz2")));
    }
    b.storniert = clsData::GetIntValue(rs.field(QStringLiteral("Status")), 0) == 9;
    const QString zeit = zeitraum(dt(rs, "Von"), dt(rs, "Bis"));
    b.Was = anwesenheit ? QStringLiteral("Die Schicht ") + zeit
                        : Datenstand::Bezeichnung(QStringLiteral("Die Tätigkeit"), b.Felder.Taetigkeit)
                              + QLatin1Char(' ') + zeit;
    return b;
}

Zeile arbeitsZeile(const Recordset &w)
{
    Zeile z;
    z.art = Zeile::Art::Arbeit;
    z.Text[ColArt] = QStringLiteral("1");
    z.Text[ColLfdNr] = clsData::GetStringValue(w.field(QStringLiteral("LfdNr")));
    z.Text[ColStatus] = clsData::GetStringValue(w.field(QStringLiteral("Status")));
    z.Text[ColAktion] = clsData::GetStringValue(w.field(QStringLiteral("Taetigkeit")));
    z.Text[ColVon] = Buchungen::ZeitText(dt(w, "Von"));
    const QDateTime bis = dt(w, "Bis");
    z.Text[ColBis] = Buchungen::ZeitText(bis);
    if (bis.isValid())
        z.Text[ColStunden] = StundenText(w.value(QStringLiteral("Stunden")));
    const QString z1 = clsData::GetStringValue(w.field(QStringLiteral("Zusatz1"))).trimmed();
    const QString z2 = clsData::GetStringValue(w.field(QStringLiteral("Zusatz2"))).trimmed();
    QString zusatz = z1;
    if (!z2.isEmpty())
        zusatz += (zusatz.isEmpty() ? QString() : QStringLiteral(", ")) + z2;
    z.Text[ColZusatzbemerkung] = zusatz;
    if (!bis.isValid()) {
        z.Text[ColBemerkung] = QStringLiteral("Tätigkeitsende nicht gebucht");
        z.hinweis = true;
    }
    z.storniert = clsData::GetIntValue(w.field(QStringLiteral("Status")), 0) == 9;
    z.Geladen = buchungsstand(false, clsData::GetIntValue(w.field(QStringLiteral("LfdNr")), 0), w, 1);
    return z;
}

void storniere(Zeile &z)
{
    if (z.storniert)
        z.Text[ColBemerkung] = QStringLiteral("storniert");
}

} // namespace

bool LadeZeilen(int ma, const QDate &tag, QVector<Zeile> &zeilen)
{
    zeilen.clear();
    Recordset anw, arb;
    const QString datum = db().GetSQLDatum(tag);
    if (!lese(QStringLiteral("select LfdNr, MitarbeiterID, Datum, Von, Bis, Status, StundenOhnePause from "
                             "QD_Anwesenheiten where MitarbeiterID=%1 and Datum=%2 order by Datum, Von, Bis")
                  .arg(ma)
                  .arg(datum),
              anw))
        return false;
    if (!lese(QStringLiteral("select LfdNr, MitarbeiterID, Datum, Von, Bis, Status, Taetigkeit, Zusatz1, Zusatz2, "
                             "Stunden from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 order by Datum, Von")
                  .arg(ma)
                  .arg(datum),
              arb))
        return false;
    arb.moveFirst();
    auto arbeitBis = [&](const QDateTime &ende) {
        while (!arb.eof() && (!ende.isValid() || dt(arb, "Von") < ende)) {
            Zeile z = arbeitsZeile(arb);
            storniere(z);
            zeilen << z;
            arb.moveNext();
        }
    };

    if (anw.recordCount() == 0) {
        Zeile z;
        z.art = Zeile::Art::Platzhalter;
        z.Text[ColArt] = QStringLiteral("0");
        z.Text[ColLfdNr] = QStringLiteral("0");
        z.Text[ColAktion] = QStringLiteral("kommt/geht");
        z.Text[ColBemerkung] = QStringLiteral("nicht gebucht");
        z.hinweis = true;
        zeilen << z;
    }
    for (anw.moveFirst(); !anw.eof(); anw.moveNext()) {
        const QString lfd = clsData::GetStringValue(anw.field(QStringLiteral("LfdNr")));
        const bool storno = clsData::GetIntValue(anw.field(QStringLiteral("Status")), 0) == 9;
        const QDateTime bis = dt(anw, "Bis");
        const Buchungsstand stand = buchungsstand(true, lfd.toInt(), anw, 1);
        Zeile k;
        k.art = Zeile::Art::Kommt;
        k.Text[ColArt] = QStringLiteral("0");
        k.Text[ColLfdNr] = lfd;
        k.Text[ColStatus] = QStringLiteral("0");
        k.Text[ColAktion] = QStringLiteral("kommt");
        k.Text[ColVon] = Buchungen::ZeitText(dt(anw, "Von"));
        k.storniert = storno;
        k.Geladen = stand;
        storniere(k);
        zeilen << k;

        arbeitBis(bis);

        Zeile g;
        g.art = Zeile::Art::Geht;
        g.Text[ColArt] = QStringLiteral("0");
        g.Text[ColLfdNr] = lfd;
        g.Text[ColAktion] = QStringLiteral("geht");
        g.Text[ColBis] = Buchungen::ZeitText(bis);
        if (bis.isValid()) {
            g.Text[ColStunden] = StundenText(anw.value(QStringLiteral("StundenOhnePause")));
        } else {
            g.Text[ColBemerkung] = QStringLiteral("Schichtende nicht gebucht");
            g.hinweis = true;
        }
        g.storniert = storno;
        g.Geladen = stand;
        storniere(g);
        zeilen << g;
    }
    // Work after the last closed attendance, or on a day without attendance: listed
    // too, so that it can be corrected or cancelled.
    arbeitBis(QDateTime());
    return true;
}

QString Tagesstand(const QVector<Zeile> &zeilen)
{
    QStringList stand;
    for (const Zeile &z : zeilen) {
        QStringList texte;
        texte << QString::number(int(z.art)) << QString::number(int(z.storniert));
        for (const QString &t : z.Text)
            texte << t;
        stand << texte.join(QChar(0x1F));
    }
    return stand.join(QChar(0x1E));
}

// --- lists ------------------------------------------------------------------------

bool LadeAktionen(QVector<Aktion> &aktionen)
{
    aktionen.clear();
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from Taetigkeiten where Typ=2 order by Nr"), rs))
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Aktion a;
        a.Nr = clsData::GetIntValue(rs.field(QStringLiteral("Nr")), 0);
        a.Bezeichnung = clsData::GetStringValue(rs.field(QStringLiteral("Bezeichnung")));
        a.Produktiv = clsData::GetIntValue(rs.field(QStringLiteral("Produktiv")), 0);
        a.Pausenzeit = clsData::GetIntValue(rs.field(QStringLiteral("Pausenzeit")), 0);
        a.Zusatz1 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz1")));
        a.Zusatz2 = clsData::GetStringValue(rs.field(QStringLiteral("Zusatz2")));
        a.Zusatz2Pflichtfeld = rs.value(QStringLiteral("Zusatz2Pflichtfeld"));
        aktionen << a;
    }
    return true;
}

bool LadeKorrekturgruende(QStringList &gruende)
{
    gruende.clear();
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select * from KorrekturBemerkungen"), rs))
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Bem")))
            gruende << rs.value(QStringLiteral("Bem")).toString();
    return true;
}

bool LadeBuchungsstand(bool anwesenheit, int lfdNr, Buchungsstand &b)
{
    b = Buchungsstand();
    Recordset rs;
    if (!db().GetQueryRecordset(anwesenheit ? kStandAnw : kStandArb, {lfdNr}, rs))
        return false;
    if (!rs.eof())
        b = buchungsstand(anwesenheit, lfdNr, rs, 0);
    return true;
}

bool EintragAusRaster(bool anwesenheit, int lfdNr, const QString &tag, const Buchungsstand *imRaster, Buchungsstand &b)
{
    if (!LadeBuchungsstand(anwesenheit, lfdNr, b) || !b.Stand.Gefunden() || !imRaster)
        return false;
    Buchungsfelder gezeigt = b.Felder;
    gezeigt.Datum = tag;
    gezeigt.Von = imRaster->Felder.Von;
    gezeigt.Bis = imRaster->Felder.Bis;
    if (b.Felder != gezeigt)
        b = *imRaster;
    b.Felder = gezeigt;
    return true;
}

// --- saving ---------------------------------------------------------------------

namespace {
// A message of the save or the cancel; one raised inside the write transaction is
// shown once it has ended.
void meldeUeber(const std::function<void(const QString &)> &meldung, const QString &t)
{
    if (meldung)
        modAllgemein::Melden([meldung, t] { meldung(t); });
}

const QString kKorrekturStorniert =
    QStringLiteral("An dieser Aktion können keine Änderungen vorgenommen werden, da Sie storniert wurde.");

// The refusal of a correction of a cancelled booking: the program's own words where
// the window showed the booking cancelled already; one that another workstation
// cancelled after the window showed it is named as such.
QString korrekturStorniert(const Buchungsstand &g)
{
    if (g.Stand.IstLeer() || g.storniert)
        return kKorrekturStorniert;
    return g.Was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz storniert. Ihre Änderungen wurden "
                                  "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand.");
}
const QString kBereitsStorniert = QStringLiteral("Dieser Eintrag wurde bereits storniert.");
// Where clause of a write to the booking "LfdNr=?" that leaves it alone once it is
// cancelled (a row without status counts as not cancelled, as the checks read it).
const QString kNichtStorniert = QStringLiteral("LfdNr=? and (Status is null or Status<>9)");

// Whether the booking `key` of `tabelle` may still be changed. One gone or
// cancelled meanwhile (another workstation) is refused with Veraltet: the common
// message for a record that no longer exists, `storniert` for a cancelled one.
// Fehler after a database error (reported); none when it may be changed. `E` is
// the result type of the save or of the cancellation.
template <typename E>
std::optional<E> pruefeStand(const QString &tabelle, int key, const std::function<void(const QString &)> &meldung,
                             const QString &storniert)
{
    Recordset rs;
    if (!db().GetQueryRecordset(QStringLiteral("select Status from %1 where LfdNr=%2").arg(tabelle).arg(key), rs))
        return E::Fehler;
    if (rs.eof()) {
        DomainUtil::ShowKeinAktuellerDatensatz();
        return E::Veraltet;
    }
    if (clsData::GetIntValue(rs.field(QStringLiteral("Status")), 0) == 9) {
        meldeUeber(meldung, storniert);
        return E::Veraltet;
    }
    return std::nullopt;
}
} // namespace

void Speichern::melde(const QString &t) const { meldeUeber(m_meldung, t); }

// Read inside the write transaction, after the refusal: when the day as stored is
// not the day the window shows, the user was refused because of a booking he cannot
// see (another workstation's), and the window has to show the day anew. When it is
// the same day, the refusal is about his input, which he keeps to correct it.
Ergebnis Speichern::abgelehnt(const Eingabe &e, const QDate &tag) const
{
    if (e.Tagesstand.isEmpty())
        return Ergebnis::Abgelehnt;
    QVector<Zeile> gespeichert;
    if (!LadeZeilen(e.MitarbeiterID, tag, gespeichert))
        return Ergebnis::Abgelehnt;
    return Tagesstand(gespeichert) == e.Tagesstand ? Ergebnis::Abgelehnt : Ergebnis::TagGeaendert;
}

const Aktion *Speichern::aktion(int nr) const
{
    for (const Aktion &a : m_aktionen)
        if (a.Nr == nr)
            return &a;
    return nullptr;
}

QString Speichern::Pruefen(const Eingabe &e) const
{
    if (e.MitarbeiterID <= 0)
        return QStringLiteral("Bitte wählen Sie einen Mitarbeiter.");
    if (!modCheckValues::IsDatum(e.DatumText))
        return QStringLiteral("Bitte geben Sie ein gültiges Datum ein.");
    if (!modCheckValues::IsZeitGueltig(e.ZeitVon.trimmed()))
        return QStringLiteral("Bitte geben Sie eine gültige Zeit im Feld 'Zeit von' ein.");
    const bool mitEnde = !e.ZeitBis.trimmed().isEmpty();
    if (mitEnde && !modCheckValues::IsZeitGueltig(e.ZeitBis.trimmed()))
        return QStringLiteral("Bitte geben Sie eine gültige Zeit im Feld 'Zeit bis' ein.");
    if (mitEnde && hhmmss(ZeitAusText(e.ZeitVon)) > hhmmss(ZeitAusText(e.ZeitBis)))
        return QStringLiteral("Das Feld 'Zeit von' muss einen Wert kleiner als dem Feld 'Zeit bis' enthalten.");
    if (e.Bemerkung.trimmed().isEmpty())
        return QStringLiteral("Bitte begründen Sie, warum Sie eine Korrektur oder einen Nachtrag vornehmen mussten.");
    if (e.Bemerkung.size() > MaxBemerkung)
        return QStringLiteral("Der Grund der Korrektur darf höchstens %1 Zeichen lang sein.").arg(MaxBemerkung);
    if (!e.AktionGewaehlt)
        return QStringLiteral("Bitte wählen Sie eine Aktion.");
    if (e.ZusatzSichtbar && e.Zusatz1Sichtbar && e.Zusatz1.trimmed().isEmpty())
        return QStringLiteral("Bitte füllen Sie das Feld '") + e.Zusatz1Caption + QStringLiteral("' aus.");
    if (e.ZusatzSichtbar && e.Zusatz2Sichtbar && e.Zusatz2.trimmed().isEmpty() && e.Zusatz2Pflicht == 1)
        return QStringLiteral("Bitte füllen Sie das Feld '") + e.Zusatz2Caption + QStringLiteral("' aus.");
    if (e.AktionNr != -1)
        return Buchungen::ZusatzZuLang(e.Zusatz1, e.Zusatz1Caption, e.Zusatz2, e.Zusatz2Caption);
    return QString();
}

Ergebnis Speichern::Ausfuehren(Eingabe &e)
{
    // A loaded booking that is cancelled (or gone) is refused before any input check.
    if (e.Key > 0 && e.AktionGewaehlt) {
        if (const auto r = pruefeStand<Ergebnis>(e.AktionNr == -1 ? kAnw : kArb, e.Key, m_meldung,
                                                 korrekturStorniert(e.Geladen)))
            return *r;
    }
    const QString meldung = Pruefen(e);
    if (!meldung.isEmpty()) {
        melde(meldung);
        return Ergebnis::Abgelehnt;
    }
    const QDate tag = modCheckValues::TextToDatum(e.DatumText);
    db().Connect();
    const QDateTime jetzt = Buchungen::Jetzt();
    if (ObjDMS) {
        const QVariant antwort = dmsCommand({QStringLiteral("Durchgang_BeforeSave"), e.AktionText, e.Zusatz1, e.Zusatz2});
        if (!clsDMS::AnswerIsTrue(antwort)) {
            db().Disconnect();
            return Ergebnis::Abgelehnt;
        }
    }
    const Ergebnis r = e.AktionNr == -1 ? anwesenheit(e, tag, jetzt) : arbeit(e, tag, jetzt);
    db().Disconnect();
    return r;
}

namespace {

// The booking a correction starts from: its stored values, the Orig columns of a
// correction record still to be created, and whether that record exists.
struct Ausgangsstand {
    QDate Datum;
    QDateTime Von, Bis;
    int MitarbeiterID = 0;
    int Pause = 0;
    bool korrVorhanden = false;
    bool fehlt = false;          // the booking is gone
    clsData::FieldValues orig;
};

// Reads the booking `key` of `tabelle` (its Orig columns from `origSpalten`) and
// looks for its correction record. False after a database error or when the
// booking no longer exists (both reported).
bool ladeAusgangsstand(const QString &tabelle, const QString &korrTabelle, int key,
                       std::initializer_list<const char *> origSpalten, Ausgangsstand &a)
{
    Recordset rs;
    if (!lese(QStringLiteral("select * from %1 where LfdNr=%2").arg(tabelle).arg(key), rs))
        return false;
    if (rs.eof()) {
        DomainUtil::ShowKeinAktuellerDatensatz();
        a.fehlt = true;
        return false;
    }
    a.Datum = dt(rs, "Datum").date();
    a.Von = dt(rs, "Von");
    a.Bis = dt(rs, "Bis");
    a.MitarbeiterID = clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), a.MitarbeiterID);
    if (rs.hasField(QStringLiteral("Pause")))
        a.Pause = clsData::GetIntValue(rs.field(QStringLiteral("Pause")), 0);
    for (const char *c : origSpalten)
        a.orig.append({QStringLiteral("Orig") + QLatin1String(c), rs.value(QLatin1String(c))});
    Recordset k;
    if (!lese(QStringLiteral("select KorrLfdNr from %1 where KorrLfdNr=%2").arg(korrTabelle).arg(key), k))
        return false;
    a.korrVorhanden = !k.eof();
    return true;
}

// Inside the write transaction, before anything is written: the loaded booking
// `key` (0 = a new entry) is still there and not cancelled, as another workstation
// may have changed it since the input checks. The refusal (message raised), or
// none when it may be corrected.
std::optional<Ergebnis> nichtKorrigierbar(const QString &tabelle, const Eingabe &e,
                                          const std::function<void(const QString &)> &meldung)
{
    if (e.Key <= 0)
        return std::nullopt;
    return pruefeStand<Ergebnis>(tabelle, e.Key, meldung, korrekturStorniert(e.Geladen));
}

// Inside the write transaction: the loaded booking `g` as stored now. Gleich when
// it is stored as the window showed it, or when nothing was shown to compare (a new
// entry); Fehler after a read error (reported); else the finding, with nothing said.
Datenstand::Befund vergleiche(const Buchungsstand &g)
{
    if (g.Stand.IstLeer())
        return Datenstand::Befund::Gleich;
    return g.Stand.Pruefen(db());
}

// The same, and when another workstation changed or deleted it, the booking as
// stored now in `gespeichert` (its stand empty when it is gone), which the refusal
// names and shows.
Datenstand::Befund vergleiche(const Buchungsstand &g, bool anwesenheit, int key, Buchungsstand &gespeichert)
{
    const Datenstand::Befund b = vergleiche(g);
    if (b == Datenstand::Befund::Gleich || b == Datenstand::Befund::Fehler)
        return b;
    return LadeBuchungsstand(anwesenheit, key, gespeichert) ? b : Datenstand::Befund::Fehler;
}

// A field of the input frame as a message names it: the extra fields by their
// captions ("&Auftragsnummer:" is "Auftragsnummer").
QString feldName(Feld f, const Eingabe &e)
{
    // A lone "&" marks the caption's shortcut key, "&&" stands for "&".
    const auto beschriftung = [](const QString &t, const QString &sonst) {
        QString name;
        for (int i = 0; i < t.size(); ++i) {
            if (t.at(i) == QLatin1Char('&') && ++i >= t.size())
                break;
            name += t.at(i);
        }
        name = name.trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        name = name.trimmed();
        return name.isEmpty() ? sonst : name;
    };
    switch (f) {
    case Feld::Datum:
        return QStringLiteral("Datum");
    case Feld::Von:
        return QStringLiteral("Zeit von");
    case Feld::Bis:
        return QStringLiteral("Zeit bis");
    case Feld::Taetigkeit:
        return QStringLiteral("Aktion");
    case Feld::Zusatz1:
        return beschriftung(e.Zusatz1Caption, QStringLiteral("Zusatzfeld 1"));
    case Feld::Zusatz2:
        return beschriftung(e.Zusatz2Caption, QStringLiteral("Zusatzfeld 2"));
    default:
        return QString();
    }
}

constexpr Feld kFelder[] = {Feld::Datum, Feld::Von, Feld::Bis, Feld::Taetigkeit, Feld::Zusatz1, Feld::Zusatz2};

QString &feld(Buchungsfelder &f, Feld welches)
{
    switch (welches) {
    case Feld::Datum:
        return f.Datum;
    case Feld::Von:
        return f.Von;
    case Feld::Bis:
        return f.Bis;
    case Feld::Taetigkeit:
        return f.Taetigkeit;
    case Feld::Zusatz1:
        return f.Zusatz1;
    default:
        return f.Zusatz2;
    }
}
const QString &feld(const Buchungsfelder &f, Feld welches) { return feld(const_cast<Buchungsfelder &>(f), welches); }

bool gleicherWert(Feld welches, const QString &a, const QString &b)
{
    if (welches == Feld::Datum) {
        const QDate da = modCheckValues::TextToDatum(a), db = modCheckValues::TextToDatum(b);
        if (da.isValid() && db.isValid())
            return da == db;
        return a.trimmed() == b.trimmed();
    }
    if (welches == Feld::Von || welches == Feld::Bis) {
        const QTime ta = ZeitAusText(a), tb = ZeitAusText(b);
        if (ta.isValid() && tb.isValid())
            return ta == tb;
        return a.trimmed() == b.trimmed();
    }
    return a == b;
}

// "am 08.12.2026", "Zeit von 12:30", "Auftragsnummer „100235“", "Zeit bis leer".
QString feldMitWert(Feld welches, const QString &wert, const Eingabe &e)
{
    if (welches == Feld::Datum && !wert.isEmpty())
        return QStringLiteral("am ") + wert;
    QString w;
    if (wert.isEmpty())
        w = QStringLiteral("leer");
    else if (welches == Feld::Von || welches == Feld::Bis)
        w = wert;
    else
        w = QStringLiteral("„") + wert + QStringLiteral("“");
    return feldName(welches, e) + QLatin1Char(' ') + w;
}

// " Angezeigt war: am 05.03.2024, Zeit bis 11:00; gespeichert ist jetzt: am 04.03.2024,
// Zeit bis 11:15." for those of `felder` in which the booking as the window showed it
// and as stored now differ; "" when none does.
QString angezeigtUndGespeichert(const Buchungsfelder &gezeigt, const Buchungsfelder &gespeichert, const Eingabe &e,
                                std::span<const Feld> felder = kFelder)
{
    QStringList war, ist;
    for (const Feld f : felder) {
        if (!gleicherWert(f, feld(gezeigt, f), feld(gespeichert, f))) {
            war << feldMitWert(f, feld(gezeigt, f), e);
            ist << feldMitWert(f, feld(gespeichert, f), e);
        }
    }
    if (war.isEmpty())
        return QString();
    return QStringLiteral(" Angezeigt war: ") + war.join(QStringLiteral(", ")) + QStringLiteral("; gespeichert ist jetzt: ")
         + ist.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// The refusal of a correction of a booking another workstation changed meanwhile:
// what the window showed and what is stored now, field by field (the day first),
// and which fields the entry keeps as the user typed them (`e.Eigene`). `eigenerTag`:
// the day the user chose himself, which the journal keeps showing, when the booking
// is stored on another day; "" when the journal moves to the booking as stored.
QString meldungGeaendert(const Eingabe &e, const Buchungsstand &gezeigt, const Buchungsstand &gespeichert,
                         const QString &eigenerTag)
{
    QString text = eigenerTag.isEmpty()
        ? Datenstand::Meldung(Datenstand::Befund::Geaendert, gezeigt.Was)
        : gezeigt.Was
              + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen wurden nicht "
                               "gespeichert; das Tagesjournal zeigt weiter den von Ihnen gewählten Tag (%1), "
                               "gespeichert ist die Buchung am %2.")
                    .arg(eigenerTag, gespeichert.Felder.Datum);
    text += angezeigtUndGespeichert(gezeigt.Felder, gespeichert.Felder, e);
    QStringList eigene;
    for (const Feld f : kFelder)
        if (e.Eigene.hat(f))
            eigene << feldName(f, e);
    if (eigene.isEmpty())
        text += QStringLiteral(" Die Eingabe zeigt jetzt die gespeicherten Werte; Ihr Grund der Korrektur ist erhalten "
                               "geblieben.");
    else
        text += QStringLiteral(" Die Eingabe enthält weiter Ihre Änderungen (") + eigene.join(QStringLiteral(", "))
              + QStringLiteral("), alle anderen Felder zeigen die gespeicherten Werte. Wenn Sie erneut speichern, werden "
                               "Ihre Änderungen auf die gespeicherte Buchung geschrieben.");
    return text;
}

// After nichtKorrigierbar: a loaded booking another workstation changed meanwhile
// is refused, so that the save never silently undoes that correction. The entry
// then keeps only what the user typed and shows the stored booking in every other
// field (its day too, unless he chose another day himself), and the stored booking
// is what the next save compares with. None when it is unchanged, or for a new entry.
std::optional<Ergebnis> geaendert(Eingabe &e, const std::function<void(const QString &)> &meldung)
{
    if (e.Key <= 0)
        return std::nullopt;
    Buchungsstand gespeichert;
    const Datenstand::Befund b = vergleiche(e.Geladen, e.AktionNr == -1, e.Key, gespeichert);
    if (b == Datenstand::Befund::Gleich)
        return std::nullopt;
    if (b == Datenstand::Befund::Fehler)
        return Ergebnis::Fehler;
    if (b == Datenstand::Befund::Geloescht || !gespeichert.Stand.Gefunden()) {
        meldeUeber(meldung, Datenstand::Meldung(Datenstand::Befund::Geloescht, e.Geladen.Was));
        return Ergebnis::Veraltet;
    }
    const Buchungsfelder zusammen =
        Zusammenfuehren(e.Geladen.Felder, e.Felder(), gespeichert.Felder, e.Eigene, &e.ErsteAenderung);
    // A day the user chose himself stays the journal's day.
    const bool eigenerTag = e.Eigene.hat(Feld::Datum) && !gleicherWert(Feld::Datum, zusammen.Datum, gespeichert.Felder.Datum);
    meldeUeber(meldung, meldungGeaendert(e, e.Geladen, gespeichert, eigenerTag ? zusammen.Datum : QString()));
    e.DatumText = zusammen.Datum;
    e.ZeitVon = zusammen.Von;
    e.ZeitBis = zusammen.Bis;
    if (e.AktionNr != -1) {
        e.AktionText = zusammen.Taetigkeit;
        e.Zusatz1 = zusammen.Zusatz1;
        e.Zusatz2 = zusammen.Zusatz2;
    }
    e.Geladen = gespeichert;
    return Ergebnis::Geaendert;
}

// Inserts a row under the next key; the key, or 0 after a failure.
int neueZeile(const QString &tabelle, clsData::FieldValues werte)
{
    const int key = int(db().NextKey(tabelle, QStringLiteral("LfdNr")));
    if (key <= 0)
        return 0;
    werte.prepend({QStringLiteral("LfdNr"), key});
    return db().InsertRow(tabelle, werte) ? key : 0;
}

// One time of a booking ("Von" or "Bis") with its user and change time, in the
// booking row and in the correction record's Korr columns.
void setzeZeit(clsData::FieldValues &zeile, clsData::FieldValues &korr, const QString &spalte, const QVariant &wert,
               const QString &benutzer, const QDateTime &jetzt)
{
    setze(korr, QStringLiteral("Korr") + spalte, wert);
    setze(korr, QStringLiteral("Korr") + spalte + QStringLiteral("ModUser"), DomainUtil::Bind(benutzer));
    setze(korr, QStringLiteral("Korr") + spalte + QStringLiteral("ModDatum"), jetzt);
    setze(zeile, spalte, wert);
    setze(zeile, spalte + QStringLiteral("ModUser"), DomainUtil::Bind(benutzer));
    setze(zeile, spalte + QStringLiteral("ModDatum"), jetzt);
}

// Stores the booking's changes, then its correction record: updated when it
// exists, else created with the Orig columns. A booking cancelled meanwhile is not
// changed: Veraltet (message raised), and the caller's transaction rolls back.
Ergebnis speichereMitKorrektur(const QString &tabelle, const QString &korrTabelle, int key,
                               const clsData::FieldValues &zeile, const clsData::FieldValues &korr,
                               const Ausgangsstand &a, const Eingabe &e,
                               const std::function<void(const QString &)> &meldung)
{
    if (!zeile.isEmpty()) {
        if (!db().UpdateRows(tabelle, zeile, kNichtStorniert, {key}))
            return Ergebnis::Fehler;
        if (db().RowsAffected() == 0) {
            meldeUeber(meldung, korrekturStorniert(e.Geladen));
            return Ergebnis::Veraltet;
        }
    }
    bool ok;
    if (a.korrVorhanden) {
        ok = korr.isEmpty() || db().UpdateRows(korrTabelle, korr, QStringLiteral("KorrLfdNr=?"), {key});
    } else {
        clsData::FieldValues neu = {{QStringLiteral("KorrLfdNr"), key}};
        neu += a.orig;
        neu += korr;
        ok = db().InsertRow(korrTabelle, neu);
    }
    return ok ? Ergebnis::Gespeichert : Ergebnis::Fehler;
}

// The flex-time values before a change: of the journal day, and of the day a
// correction moves the booking away from.
struct FlexVorher {
    Buchungen::FlexzeitWerte tag, altTag;
};

FlexVorher flexVorher(int ma, const QDate &tag, bool verschoben, const Ausgangsstand &a)
{
    FlexVorher v;
    v.tag = flexWerte(ma, tag);
    if (verschoben)
        v.altTag = flexWerte(a.MitarbeiterID, a.Datum);
    return v;
}

// Moves and logs the account of the journal day and of the day left behind.
bool bucheTage(int ma, const QDate &tag, bool verschoben, const Ausgangsstand &a, const FlexVorher &v, int aType,
               int benutzerID)
{
    if (!bucheTag(ma, tag, v.tag, aType, benutzerID))
        return false;
    return !verschoben || bucheTag(a.MitarbeiterID, a.Datum, v.altTag, aType, benutzerID);
}

} // namespace

Buchungsfelder Zusammenfuehren(const Buchungsfelder &geladen, const Buchungsfelder &eingabe,
                               const Buchungsfelder &gespeichert, Getippt &eigene, Feld *erste)
{
    Buchungsfelder zusammen = gespeichert;
    if (erste)
        *erste = Feld::Keins;
    for (const Feld f : kFelder) {
        if (!eigene.hat(f) && gleicherWert(f, feld(geladen, f), feld(eingabe, f)))
            continue;
        eigene.setze(f);
        feld(zusammen, f) = feld(eingabe, f);
        if (erste && *erste == Feld::Keins)
            *erste = f;
    }
    return zusammen;
}

Ergebnis Speichern::anwesenheit(Eingabe &e, const QDate &tag, const QDateTime &jetzt)
{
    const QTime tVon = ZeitAusText(e.ZeitVon);
    const bool mitEnde = !e.ZeitBis.trimmed().isEmpty();
    const QTime tBis = mitEnde ? ZeitAusText(e.ZeitBis) : QTime();

    // The checks read the day's rows inside the transaction that writes, so that no
    // terminal or other journal can open or move a shift between them and the write.
    clsData::Transaction tx(db());
    if (!tx.ok() || !Buchungen::SperreMitarbeiter(e.MitarbeiterID))
        return Ergebnis::Fehler;
    if (const auto r = nichtKorrigierbar(kAnw, e, m_meldung))
        return *r;
    if (const auto r = geaendert(e, m_meldung))
        return *r;

    // 1. The other shifts of the day.
    Recordset andere;
    if (!lese(QStringLiteral("select LfdNr, Von, Bis from QD_Anwesenheiten where MitarbeiterID=%1 and Datum=%2 "
                             "and LfdNr<>%3 and Status<>9")
                  .arg(e.MitarbeiterID)
                  .arg(db().GetSQLDatum(tag))
                  .arg(e.Key),
              andere))
        return Ergebnis::Fehler;
    for (andere.moveFirst(); !andere.eof(); andere.moveNext()) {
        const QDateTime bis = dt(andere, "Bis");
        if (!bis.isValid()) {
            melde(QStringLiteral("Diese Schicht kann nicht gespeichert, da noch offene Schichten existieren."));
            return abgelehnt(e, tag);
        }
        if (Buchungen::ZeitText(bis) > hhmm(tVon)
            && (!mitEnde || Buchungen::ZeitText(dt(andere, "Von")) < hhmm(tBis))) {
            melde(QStringLiteral(
                "Diese Schicht kann nicht gespeichert, da sich die Zeit mit einer anderen Schichtzeit überschneidet."));
            return abgelehnt(e, tag);
        }
    }

    // 2. The row and its correction record.
    int key = e.Key;
    Ausgangsstand alt;
    alt.MitarbeiterID = e.MitarbeiterID;
    if (key > 0
        && !ladeAusgangsstand(kAnw, kAnwKorr, key, {"Von", "VonModUser", "VonModDatum", "Bis", "BisModUser", "BisModDatum"},
                              alt))
        return alt.fehlt ? Ergebnis::Veraltet : Ergebnis::Fehler;
    const bool verschoben = key > 0 && alt.Datum != tag;

    // Flex-time values before the change (of the day the booking leaves as well).
    const FlexVorher vorher = flexVorher(e.MitarbeiterID, tag, verschoben, alt);

    if (key <= 0) {
        key = neueZeile(kAnw, {{QStringLiteral("MitarbeiterID"), e.MitarbeiterID},
                               {QStringLiteral("Datum"), tag},
                               {QStringLiteral("Status"), 0}});
        if (key <= 0)
            return Ergebnis::Fehler;
        alt.Datum = tag;
    }

    // 3. The changes.
    const QDateTime neuVon(tag, ZeitAusText(AddSekunden(e.ZeitVon.trimmed(), QStringLiteral("00"))));
    const QDateTime neuBis = mitEnde ? QDateTime(tag, ZeitAusText(AddSekunden(e.ZeitBis.trimmed(), QStringLiteral("59"))))
                                     : QDateTime();
    clsData::FieldValues anw, korr;
    auto start = [&] {
        setzeZeit(anw, korr, QStringLiteral("Von"), neuVon, e.BenutzerName, jetzt);
        setze(korr, QStringLiteral("Bemerkung"), e.Bemerkung);
    };
    auto ende = [&] {
        setzeZeit(anw, korr, QStringLiteral("Bis"), wert(neuBis), e.BenutzerName, jetzt);
        setze(korr, QStringLiteral("Bemerkung"), e.Bemerkung);
    };
    QDateTime vonJetzt = alt.Von, bisJetzt = alt.Bis;
    if (verschoben) {
        setze(anw, QStringLiteral("Datum"), tag);
        start();
        ende();
        vonJetzt = neuVon;
        bisJetzt = neuBis;
    } else {
        if (hhmmss(alt.Von) != hhmmss(tVon)) {
            start();
            vonJetzt = neuVon;
        }
        if (!mitEnde || hhmmss(alt.Bis) != hhmmss(tBis)) {
            ende();
            bisJetzt = neuBis;
        }
    }
    if (!anw.isEmpty())
        setze(anw, QStringLiteral("Stunden"), stunden(vonJetzt, bisJetzt));

    // 4. Store the row, then the correction record.
    if (const Ergebnis r = speichereMitKorrektur(kAnw, kAnwKorr, key, anw, korr, alt, e, m_meldung);
        r != Ergebnis::Gespeichert)
        return r;

    // 6. Hours without pause, then the account of the day (and of the day left).
    modAllgemein::UpdateStundenOhnePause(key);
    if (!bucheTage(e.MitarbeiterID, tag, verschoben, alt, vorher, 1, e.BenutzerID))
        return Ergebnis::Fehler;
    if (!tx.commit())
        return Ergebnis::Fehler;
    // Only a committed row is the entry's booking: after a rollback the entry stays
    // as typed and can be saved again.
    e.Key = key;
    return Ergebnis::Gespeichert;
}

Ergebnis Speichern::arbeit(Eingabe &e, const QDate &tag, const QDateTime &jetzt)
{
    const QTime tVon = ZeitAusText(e.ZeitVon);
    const bool mitEnde = !e.ZeitBis.trimmed().isEmpty();
    const QTime tBis = mitEnde ? ZeitAusText(e.ZeitBis) : QTime();
    const QDateTime neuVon(tag, tVon);
    const QDateTime neuBis = mitEnde ? QDateTime(tag, tBis) : QDateTime();

    // The checks read inside the transaction that writes (as for a shift).
    auto tx = std::make_unique<clsData::Transaction>(db());
    if (!tx->ok() || !Buchungen::SperreMitarbeiter(e.MitarbeiterID))
        return Ergebnis::Fehler;
    if (const auto r = nichtKorrigierbar(kArb, e, m_meldung))
        return *r;
    if (const auto r = geaendert(e, m_meldung))
        return *r;

    // 1. Overlap and shift, for a completed booking.
    if (mitEnde) {
        QString meldung;
        Recordset rs;
        // The start counts by its minute: it overlaps work that ends after that minute
        // began, and lies inside a shift that began in that minute (a start typed or
        // kept as "07:58" is stored at 07:58:00, the shift clocked at 07:58:42).
        const QDateTime von59(tag, QTime(tVon.hour(), tVon.minute(), 59));
        if (!lese(QStringLiteral("select count(*) as Anzahl from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 "
                                 "and LfdNr<>%3 and Status<>9 and Von<%4 and Bis>%5")
                      .arg(e.MitarbeiterID)
                      .arg(db().GetSQLDatum(tag))
                      .arg(e.Key)
                      .arg(db().GetSQLDatumZeit(neuBis), db().GetSQLDatumZeit(von59)),
                  rs))
            return Ergebnis::Fehler;
        if (!rs.eof() && rs.value(0).toInt() > 0)
            meldung = QStringLiteral(
                "Diese Tätigkeit kann nicht gespeichert werden, da sich die Zeit mit einer anderen Tätigkeit überschneidet.");
        if (tag < Buchungen::Heute()) {
            Recordset s;
            if (!lese(QStringLiteral("select count(*) as Anzahl from QD_Anwesenheiten where Status<>9 and "
                                     "MitarbeiterID=%1 and Datum=%2 and Von<=%3 and (Bis is null or Bis>=%4)")
                          .arg(e.MitarbeiterID)
                          .arg(db().GetSQLDatum(tag))
                          .arg(db().GetSQLDatumZeit(von59), db().GetSQLDatumZeit(neuBis)),
                      s))
                return Ergebnis::Fehler;
            if (s.eof() || s.value(0).toInt() == 0)
                meldung = QStringLiteral("Diese Tätigkeit kann nicht gespeichert werden, da Sie außerhalb der "
                                         "Schichtzeit des Mitarbeiters liegt.");
        }
        if (!meldung.isEmpty()) {
            melde(meldung);
            return abgelehnt(e, tag);
        }
    }

    // 2. The action.
    const Aktion *a = aktion(e.AktionNr);
    const int produktiv = a ? a->Produktiv : 0;
    const int pausenzeit = a ? a->Pausenzeit : 0;

    // 3. The row and its correction record.
    int key = e.Key;
    Ausgangsstand alt;
    alt.MitarbeiterID = e.MitarbeiterID;
    if (key > 0
        && !ladeAusgangsstand(kArb, kArbKorr, key,
                              {"Von", "VonModUser", "VonModDatum", "Bis", "BisModUser", "BisModDatum", "Taetigkeit",
                               "Zusatz1", "Zusatz2"},
                              alt))
        return alt.fehlt ? Ergebnis::Veraltet : Ergebnis::Fehler;
    const bool verschoben = key > 0 && alt.Datum != tag;
    const FlexVorher vorher = flexVorher(e.MitarbeiterID, tag, verschoben, alt);

    if (key <= 0) {
        key = neueZeile(kArb, {{QStringLiteral("MitarbeiterID"), e.MitarbeiterID},
                               {QStringLiteral("Datum"), tag},
                               {QStringLiteral("Status"), 0},
                               {QStringLiteral("StatusModUser"), DomainUtil::Bind(e.BenutzerName)},
                               {QStringLiteral("StatusModDatum"), jetzt},
                               {QStringLiteral("Produktiv"), produktiv},
                               {QStringLiteral("Pause"), pausenzeit}});
        if (key <= 0)
            return Ergebnis::Fehler;
        alt.Datum = tag;
    }

    // 4. The changes.
    const QVariant z1 = verschoben ? QVariant(e.Zusatz1) : clsData::SetStringValue(e.Zusatz1);
    const QVariant z2 = verschoben ? QVariant(e.Zusatz2) : clsData::SetStringValue(e.Zusatz2);
    clsData::FieldValues arb, korr;
    auto texte = [&] {
        setze(korr, QStringLiteral("Bemerkung"), e.Bemerkung);
        setze(korr, QStringLiteral("KorrTaetigkeit"), DomainUtil::Bind(e.AktionText));
        setze(korr, QStringLiteral("KorrZusatz1"), z1);
        setze(korr, QStringLiteral("KorrZusatz2"), z2);
        setze(arb, QStringLiteral("Taetigkeit"), DomainUtil::Bind(e.AktionText));
        setze(arb, QStringLiteral("Zusatz1"), z1);
        setze(arb, QStringLiteral("Zusatz2"), z2);
    };
    auto start = [&] {
        setzeZeit(arb, korr, QStringLiteral("Von"), neuVon, e.BenutzerName, jetzt);
        texte();
    };
    auto ende = [&] {
        setzeZeit(arb, korr, QStringLiteral("Bis"), wert(neuBis), e.BenutzerName, jetzt);
        texte();
    };
    QDateTime vonJetzt = alt.Von, bisJetzt = alt.Bis;
    bool zeitGeaendert = false;
    if (verschoben) {
        setze(arb, QStringLiteral("Datum"), tag);
        start();
        ende();
        vonJetzt = neuVon;
        bisJetzt = neuBis;
        zeitGeaendert = true;
    } else {
        if (hhmmss(alt.Von) != hhmmss(tVon)) {
            start();
            vonJetzt = neuVon;
            zeitGeaendert = true;
        }
        const bool endeAendert = mitEnde ? hhmmss(alt.Bis) != hhmmss(tBis) : alt.Bis.isValid();
        if (endeAendert) {
            ende();
            bisJetzt = neuBis;
            zeitGeaendert = true;
        }
        if (!zeitGeaendert) {
            texte();
            setze(korr, QStringLiteral("KorrOtherModUser"), DomainUtil::Bind(e.BenutzerName));
            setze(korr, QStringLiteral("KorrOtherModDatum"), jetzt);
        }
    }
    if (zeitGeaendert)
        setze(arb, QStringLiteral("Stunden"), stunden(vonJetzt, bisJetzt));

    // 5. Store the booking, then the correction record.
    if (const Ergebnis r = speichereMitKorrektur(kArb, kArbKorr, key, arb, korr, alt, e, m_meldung);
        r != Ergebnis::Gespeichert)
        return r;
    // The entry takes the booking's key once the booking is committed (below), never
    // before: after a rollback it stays as typed and can be saved again.

    // 7. Order work refreshes the order's data once the booking is committed: its
    // look-ups in the scheduling application's tables report their own failures
    // and must not undo the booking.
    const QString name = a ? a->Bezeichnung : QString();
    const bool auftrag = name == QLatin1String("Auftragsarbeit") || name == QLatin1String("Auftrag komplett");
    const auto auftragsdaten = [&] {
        if (auftrag)
            modAllgemein::UpdateAuftragsInfo(name, e.Zusatz1);
    };

    // 8. The dealer system's after-save hook sits between the booking and the
    // account: the booking is committed before it is asked.
    if (ObjDMS) {
        // The booking as this save wrote it, read before the commit lets another
        // workstation change it: what the entry compares with after a veto.
        Buchungsstand geschrieben;
        if (!LadeBuchungsstand(false, key, geschrieben))
            return Ergebnis::Fehler;
        if (!tx->commit())
            return Ergebnis::Fehler;
        e.Key = key;
        auftragsdaten();
        const QVariant antwort = dmsCommand(
            {QStringLiteral("TagesJournal_TaetigkeitBegin_AfterSave"), name, e.Zusatz1, e.Zusatz2});
        if (!clsDMS::AnswerIsTrue(antwort)) {
            e.Geladen = geschrieben;
            e.Eigene = Getippt();
            e.ErsteAenderung = Feld::Keins;
            return Ergebnis::Veto;
        }
        tx = std::make_unique<clsData::Transaction>(db());
        if (!tx->ok())
            return Ergebnis::Fehler;
    }

    // 9. Hours without pause of the attendance holding the pause, before and after.
    if (pausenzeit == 1 || alt.Pause == 1) {
        if (alt.Bis.isValid() && alt.Von.isValid())
            modAllgemein::UpdateStundenOhnePauseByZeit(alt.MitarbeiterID, alt.Datum, alt.Von, alt.Bis);
        if (mitEnde)
            modAllgemein::UpdateStundenOhnePauseByZeit(e.MitarbeiterID, tag, vonJetzt, bisJetzt);
    }

    if (!bucheTage(e.MitarbeiterID, tag, verschoben, alt, vorher, 2, e.BenutzerID))
        return Ergebnis::Fehler;
    if (!tx->commit())
        return Ergebnis::Fehler;
    e.Key = key;
    if (!ObjDMS)
        auftragsdaten();
    return Ergebnis::Gespeichert;
}

// --- cancelling -------------------------------------------------------------------

void Storno::melde(const QString &t) const { meldeUeber(m_meldung, t); }

std::optional<Storno::Ergebnis> Storno::nichtStornierbar(const QString &tabelle, int key) const
{
    return pruefeStand<Ergebnis>(tabelle, key, m_meldung, kBereitsStorniert);
}

Storno::Ergebnis Storno::Ausfuehren(int key, int art, int ma, const QString &datumText, const QString &benutzer,
                                    int benutzerID)
{
    if (key <= 0 || art == 0) {
        melde(QStringLiteral("Sie haben keine Tätigkeit gewählt"));
        return Ergebnis::Abgelehnt;
    }
    if (art == -2)
        return Ergebnis::Nichts;
    // Whether it is cancelled already is read from its table (and again inside the
    // write transaction, after the reason is asked).
    if (const auto r = nichtStornierbar(art == -1 ? kAnw : kArb, key))
        return *r;
    const QDate tag = modCheckValues::TextToDatum(datumText);
    if (!tag.isValid()) {
        melde(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."));
        return Ergebnis::Abgelehnt;
    }
    return art == -1 ? anwesenheit(key, ma, tag, benutzer, benutzerID)
                     : arbeit(key, ma, tag, benutzer, benutzerID);
}

namespace {
const QString kTaetigkeitenInSchicht = QStringLiteral(
    "Dieser Eintrag kann nicht storniert werden, da es gestempelte Tätigkeiten innerhalb der Zeit dieses Eintrages gibt.");

// The work bookings (not cancelled) inside the time of shift `key`, on the shift's
// day; an open shift ends at 23:59. `ma` and `datum` become the shift's employee and
// day. -1 after a database error (reported).
int taetigkeitenInSchicht(int key, int &ma, QDate &datum)
{
    Recordset rs;
    if (!lese(QStringLiteral("select MitarbeiterID, Datum, Von, Bis from QD_Anwesenheiten where LfdNr=%1").arg(key), rs))
        return -1;
    QString von, bis;
    if (!rs.eof()) {
        von = Buchungen::ZeitText(dt(rs, "Von"));
        bis = Buchungen::ZeitText(dt(rs, "Bis"));
        ma = clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), ma);
        if (dt(rs, "Datum").isValid())
            datum = dt(rs, "Datum").date();
    }
    if (!modCheckValues::IsZeitGueltig(von))
        return 0;
    if (!modCheckValues::IsZeitGueltig(bis))
        bis = QStringLiteral("23:59");
    Recordset w;
    if (!lese(QStringLiteral("select Von, Bis from QD_Arbeiten where MitarbeiterID=%1 and Datum=%2 and Status<>9")
                  .arg(ma)
                  .arg(db().GetSQLDatum(datum)),
              w))
        return -1;
    int anzahl = 0;
    for (w.moveFirst(); !w.eof(); w.moveNext()) {
        const QString wv = Buchungen::ZeitText(dt(w, "Von"));
        const QString wb = w.isNull(QStringLiteral("Bis")) ? QStringLiteral("23:59") : Buchungen::ZeitText(dt(w, "Bis"));
        if (wv < bis && wb >= von)
            ++anzahl;
    }
    return anzahl;
}
} // namespace

std::optional<Storno::Ergebnis> Storno::geaendert(bool anwesenheit, int key, const QDate &journaltag)
{
    Buchungsstand gespeichert;
    const Datenstand::Befund b = vergleiche(m_geladen, anwesenheit, key, gespeichert);
    switch (b) {
    case Datenstand::Befund::Gleich:
        return std::nullopt;
    case Datenstand::Befund::Fehler:
        return Ergebnis::Fehler;
    default: {
        // The window empties the entry and shows the booking as stored, on the day it
        // is stored on now, whatever day the journal showed (the user may have chosen
        // another one after loading it): the user looks at it and cancels it again
        // where it should still go.
        const QString gespeichertAm =
            b == Datenstand::Befund::Geaendert && gespeichert.Stand.Gefunden() ? gespeichert.Felder.Datum : QString();
        m_gespeicherterTag = !gespeichertAm.isEmpty() && modCheckValues::TextToDatum(gespeichertAm) != journaltag
            ? gespeichertAm
            : QString();
        // The message names the day when it is another than the one the booking was
        // shown on.
        const bool verschoben =
            !gespeichertAm.isEmpty() && !gleicherWert(Feld::Datum, gespeichertAm, m_geladen.Felder.Datum);
        Buchungsfelder amTag = m_geladen.Felder;
        amTag.Datum = gespeichertAm;
        constexpr Feld nurTag[] = {Feld::Datum};
        melde(Datenstand::Meldung(b, m_geladen.Was, Datenstand::Vorgang::Stornieren)
              + (verschoben ? angezeigtUndGespeichert(m_geladen.Felder, amTag, Eingabe(), nurTag) : QString())
              + (b == Datenstand::Befund::Geaendert
                     ? QStringLiteral(" Bitte prüfen Sie die Buchung und stornieren Sie sie erneut, wenn sie "
                                      "trotzdem entfallen soll.")
                     : QString()));
        return Ergebnis::Veraltet;
    }
    }
}

Storno::Ergebnis Storno::anwesenheit(int key, int ma, const QDate &tag, const QString &benutzer, int benutzerID)
{
    db().Connect();
    const QDateTime jetzt = Buchungen::Jetzt();
    QDate datum = tag;
    const int anzahl = taetigkeitenInSchicht(key, ma, datum);
    db().Disconnect();
    if (anzahl < 0)
        return Ergebnis::Fehler;
    if (anzahl > 0) {
        melde(kTaetigkeitenInSchicht);
        return Ergebnis::Abgelehnt;
    }
    QString grund;
    const bool bestaetigt = m_begruendung && m_begruendung(grund);

    db().Connect();
    Ergebnis r = bestaetigt ? Ergebnis::Storniert : Ergebnis::Abgebrochen;
    {
        clsData::Transaction tx(db());
        if (!tx.ok()) {
            db().Disconnect();
            return Ergebnis::Fehler;
        }
        // Another workstation may have cancelled, deleted or changed it, or booked work
        // inside it, while the reason was asked: refused, nothing written.
        std::optional<Ergebnis> veraltet;
        if (bestaetigt) {
            veraltet = nichtStornierbar(kAnw, key);
            if (!veraltet)
                veraltet = geaendert(true, key, tag);
            if (!veraltet) {
                const int jetztDarin = taetigkeitenInSchicht(key, ma, datum);
                if (jetztDarin < 0) {
                    veraltet = Ergebnis::Fehler;
                } else if (jetztDarin > 0) {
                    melde(kTaetigkeitenInSchicht);
                    veraltet = Ergebnis::Veraltet;
                }
            }
        }
        if (veraltet) {
            r = *veraltet;
        } else {
            const Buchungen::FlexzeitWerte vorher = flexWerte(ma, datum);
            bool ok = true;
            if (bestaetigt) {
                ok = db().UpdateRows(kAnw, {{QStringLiteral("Status"), 9},
                                            {QStringLiteral("StatusModUser"), DomainUtil::Bind(benutzer)},
                                            {QStringLiteral("StatusModDatum"), jetzt},
                                            {QStringLiteral("StatusBemerkung"), grund.left(MaxBemerkung)}},
                                     kNichtStorniert, {key});
                if (ok && db().RowsAffected() == 0) {
                    melde(kBereitsStorniert);
                    r = Ergebnis::Veraltet;
                }
            }
            // The account step runs after an abort too; the day's values are then unchanged.
            if (r != Ergebnis::Veraltet) {
                ok = ok && bucheTag(ma, datum, vorher, 1, benutzerID) && tx.commit();
                if (!ok)
                    r = Ergebnis::Fehler;
            }
        }
    }
    db().Disconnect();
    return r;
}

Storno::Ergebnis Storno::arbeit(int key, int ma, const QDate &tag, const QString &benutzer, int benutzerID)
{
    QString grund;
    if (!m_begruendung || !m_begruendung(grund))
        return Ergebnis::Abgebrochen;
    db().Connect();
    Ergebnis r = Ergebnis::Storniert;
    {
        clsData::Transaction tx(db());
        const auto fehler = [&] {
            r = Ergebnis::Fehler;
        };
        Recordset rs;
        // Another workstation may have cancelled, deleted or changed it (since the
        // window showed it, the reason's question included): refused, nothing written.
        if (!tx.ok() || !lese(QStringLiteral("select * from QD_Arbeiten where LfdNr=%1").arg(key), rs)) {
            fehler();
        } else if (rs.eof()) {
            DomainUtil::ShowKeinAktuellerDatensatz();
            r = Ergebnis::Veraltet;
        } else if (clsData::GetIntValue(rs.field(QStringLiteral("Status")), 0) == 9) {
            melde(kBereitsStorniert);
            r = Ergebnis::Veraltet;
        } else if (const auto g = geaendert(false, key, tag)) {
            r = *g;
        } else {
            ma = clsData::GetIntValue(rs.field(QStringLiteral("MitarbeiterID")), ma);
            const QDate datum = dt(rs, "Datum").isValid() ? dt(rs, "Datum").date() : tag;
            const QDateTime von = dt(rs, "Von");
            const QDateTime bisEcht = dt(rs, "Bis");
            const QDateTime bis = bisEcht.isValid() ? bisEcht : von;
            const QString taetigkeit = clsData::GetStringValue(rs.field(QStringLiteral("Taetigkeit")));
            const int pause = clsData::GetIntValue(rs.field(QStringLiteral("Pause")), 0);
            const Buchungen::FlexzeitWerte vorher = flexWerte(ma, datum);
            bool ok = db().UpdateRows(kArb, {{QStringLiteral("Status"), 9},
                                             {QStringLiteral("StatusModUser"), DomainUtil::Bind(benutzer)},
                                             {QStringLiteral("StatusModDatum"), Buchungen::Jetzt()},
                                             {QStringLiteral("StatusBemerkung"), grund.left(MaxBemerkung)}},
                                      kNichtStorniert, {key});
            if (ok && db().RowsAffected() == 0) {
                melde(kBereitsStorniert);
                r = Ergebnis::Veraltet;
            } else if (ok) {
                for (const Aktion &a : m_aktionen) {
                    if (a.Bezeichnung == taetigkeit) {
                        if (a.Pausenzeit == 1)
                            modAllgemein::UpdateStundenOhnePauseByZeit(ma, datum, von, bis);
                        break;
                    }
                }
                if (pause == 1) {
                    Recordset anw;
                    ok = lese(QStringLiteral("select LfdNr, Von, Bis from QD_Anwesenheiten where MitarbeiterID=%1 "
                                             "and Datum=%2")
                                  .arg(ma)
                                  .arg(db().GetSQLDatum(datum)),
                              anw);
                    for (anw.moveFirst(); ok && !anw.eof(); anw.moveNext()) {
                        const QDateTime av = dt(anw, "Von"), ab = dt(anw, "Bis");
                        if (ab.isValid() && av <= von && (!bisEcht.isValid() || ab >= bisEcht)) {
                            modAllgemein::UpdateStundenOhnePause(anw.value(QStringLiteral("LfdNr")).toInt());
                            break;
                        }
                    }
                }
            }
            if (r != Ergebnis::Veraltet) {
                ok = ok && bucheTag(ma, datum, vorher, 2, benutzerID) && tx.commit();
                if (!ok)
                    fehler();
            }
        }
    }
    db().Disconnect();
    return r;
}

} // namespace Tagesjournal
