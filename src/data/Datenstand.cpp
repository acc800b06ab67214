/*
 * Keeps the rows that one or more queries gave at the load as a list of parts, each holding its
 * SQL, its parameters and its rows. Pruefen later reruns every part's query and compares the rows
 * cell by cell. The first part stands for the record itself, and only it can report a deletion.
 * Every read goes through lesen, which replaces its output only on success. A failed read in Dazu
 * empties the whole stand. The message helpers only build German texts from a Bezeichnung and
 * touch no database.
 */
#include "Datenstand.h"

#include "clsData.h"

#include <QDateTime>

namespace {

// Values as the database gave them: the same stored value always reads back in the
// same type, so a plain comparison suffices; texts compare with regard to letter
// case (a name typed anew in capitals is a change).
bool gleich(const QVariant &a, const QVariant &b)
{
    // A missing QVariant and an SQL NULL count alike. Two of them are equal; one of them against a
    // real value is a change.
    const bool na = !a.isValid() || a.isNull();
    const bool nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb;
    // A text never equals a value of another type, so "5" against 5 is a change. QString == is
    // case-sensitive, so "Lack" against "LACK" differs as well.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    // Date-times compare by toDateTime only when both sides are date-times; a date-time against
    // any other type is a change.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.typeId() == b.typeId() && a.toDateTime() == b.toDateTime();
    return a == b;
}

// Rows compare in order, cell by cell. A different row count or row width is a change at once, and
// so are the same rows in another order.
bool gleicheZeilen(const QVector<QVector<QVariant>> &x, const QVector<QVector<QVariant>> &y)
{
    if (x.size() != y.size())
        return false;
    for (int r = 0; r < x.size(); ++r) {
        if (x.at(r).size() != y.at(r).size())
            return false;
        for (int c = 0; c < x.at(r).size(); ++c)
            if (!gleich(x.at(r).at(c), y.at(r).at(c)))
                return false;
    }
    return true;
}

} // namespace

// The output is cleared and refilled only after GetQueryRecordset succeeded; on a failed read it
// stays as it was and the answer is false.
bool Datenstand::lesen(clsData &db, const QString &sql, const QVariantList &params,
                       QVector<QVector<QVariant>> &zeilen)
{
    Recordset rs;
    if (!db.GetQueryRecordset(sql, params, rs))
        return false;
    zeilen.clear();
    zeilen.reserve(rs.rawRowCount());
    for (int r = 0; r < rs.rawRowCount(); ++r)
        zeilen.append(rs.rawRow(r));
    return true;
}

// After a read error Dazu has left the stand empty, so the stand returned is IstLeer, and Pruefen
// answers Gleich for it.
Datenstand Datenstand::Lesen(clsData &db, const QString &sql, const QVariantList &params)
{
    Datenstand s;
    s.Dazu(db, sql, params);
    return s;
}

// Nothing is read here: the given rows become the first part as they are, and Pruefen compares the
// next read of sql against them.
Datenstand Datenstand::Aus(const QString &sql, const QVariantList &params, const QVector<QVector<QVariant>> &zeilen)
{
    Datenstand s;
    s.m_teile.append(Teil{sql, params, zeilen});
    return s;
}

// A failed read clears every earlier part too, so a stand is either complete or empty, never
// partly loaded.
bool Datenstand::Dazu(clsData &db, const QString &sql, const QVariantList &params)
{
    Teil t{sql, params, {}};
    if (!lesen(db, sql, params, t.zeilen)) {
        m_teile.clear();
        return false;
    }
    m_teile.append(t);
    return true;
}

Datenstand::Befund Datenstand::Pruefen(clsData &db) const
{
    bool geaendert = false;
    for (int i = 0; i < m_teile.size(); ++i) {
        const Teil &t = m_teile.at(i);
        QVector<QVector<QVariant>> jetzt;
        // A read error ends the check with Fehler at once, whatever the earlier parts showed.
        if (!lesen(db, t.sql, t.params, jetzt))
            return Befund::Fehler;
        // Only the first part reports a deletion, and it returns before later parts are read. A
        // later part that turns empty only counts as a change.
        if (i == 0 && !t.zeilen.isEmpty() && jetzt.isEmpty())
            return Befund::Geloescht;
        if (!gleicheZeilen(t.zeilen, jetzt))
            geaendert = true;
    }
    // With no parts the loop never runs, so an empty stand answers Gleich.
    return geaendert ? Befund::Geaendert : Befund::Gleich;
}

// ("Der Ausfallgrund", "Urlaub") gives Der Ausfallgrund „Urlaub“. An empty first argument gives
// "Der Datensatz", and a blank name gives the subject alone.
QString Datenstand::Bezeichnung(const QString &artikelUndArt, const QString &name)
{
    const QString art = artikelUndArt.isEmpty() ? QStringLiteral("Der Datensatz") : artikelUndArt;
    if (name.trimmed().isEmpty())
        return art;
    return art + QStringLiteral(" „") + name + QStringLiteral("“");
}

QString Datenstand::Meldung(Befund befund, const QString &was, Vorgang vorgang)
{
    const bool loeschen = vorgang == Vorgang::Loeschen;
    switch (befund) {
    case Befund::Geaendert:
        if (vorgang == Vorgang::Stornieren)
            return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts "
                                        "storniert; angezeigt wird jetzt der gespeicherte Stand.");
        return was + (loeschen ? QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde "
                                                "nichts gelöscht; angezeigt wird jetzt der gespeicherte Stand.")
                               : QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre "
                                                "Änderungen wurden nicht gespeichert; angezeigt wird jetzt der "
                                                "gespeicherte Stand."));
    case Befund::Geloescht:
        // Loeschen and Stornieren share the short text. Only Speichern adds that the user's
        // changes were not stored.
        return was + (vorgang != Vorgang::Speichern
                          ? QStringLiteral(" wurde bereits an einem anderen Arbeitsplatz gelöscht.")
                          : QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre "
                                           "Änderungen wurden nicht gespeichert."));
    // Gleich and Fehler give an empty text, since there is no refusal to explain.
    default:
        return QString();
    }
}

QString Datenstand::MeldungAuswahlGeloescht(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz gelöscht.");
}

QString Datenstand::MeldungVerweisGeloescht(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz gelöscht und kann nicht mehr "
                                "gewählt werden. Es wurde nichts gespeichert.");
}

QString Datenstand::MeldungVerweisUmbenannt(const QString &was, const QString &nameJetzt)
{
    // A blank current name leaves out the parenthesis, so the text says only that the record was
    // changed.
    const QString umbenannt =
        nameJetzt.trimmed().isEmpty() ? QString() : QStringLiteral(" (umbenannt in „") + nameJetzt + QStringLiteral("“)");
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert") + umbenannt
        + QStringLiteral(". Es wurde nichts gespeichert; bitte wählen Sie erneut aus der Liste.");
}

Datenstand::Befund Datenstand::Verweis(clsData &db, const QString &sql, const QVariantList &params)
{
    QVector<QVector<QVariant>> zeilen;
    if (!lesen(db, sql, params, zeilen))
        return Befund::Fehler;
    // Any number of rows counts as present; only zero rows count as deleted.
    return zeilen.isEmpty() ? Befund::Geloescht : Befund::Gleich;
}

Datenstand::Befund Datenstand::VerweisMitName(clsData &db, const QString &tabelle, const QString &schluessel,
                                              const QVariant &id, const QString &spalte, const QVariant &name,
                                              QString *nameJetzt)
{
    // The usual case in one look; the second only to tell a rename from a deletion.
    const Befund b = Verweis(db, QStringLiteral("select %1 from %2 where %1=? and %3=?").arg(schluessel, tabelle, spalte),
                             {id, name});
    // Gleich and Fehler from the first look are final; only a miss needs the second query.
    if (b != Befund::Geloescht)
        return b;
    QVector<QVector<QVariant>> zeilen;
    // With AusfallGruende, AusfallID and Bez this reads "select Bez from AusfallGruende where
    // AusfallID=?", so the key alone decides between a rename and a deletion.
    if (!lesen(db, QStringLiteral("select %3 from %2 where %1=?").arg(schluessel, tabelle, spalte), {id}, zeilen))
        return Befund::Fehler;
    if (zeilen.isEmpty())
        return Befund::Geloescht;
    if (nameJetzt)
        *nameJetzt = zeilen.first().value(0).toString();
    return Befund::Geaendert;
}
