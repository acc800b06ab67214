/*
 * Holds the replaceable source of "today" in a function-local static, reads stored validity bounds
 * as dates through clsData's date parsing, and builds the refusal text for a model ended at
 * another workstation.
 */
#include "Arbeitszeit.h"

#include "clsData.h"

namespace Arbeitszeit {

namespace {
HeuteFunktion &heuteFunktion()
{
    static HeuteFunktion f;
    return f;
}
} // namespace

void SetHeute(HeuteFunktion heute)
{
    heuteFunktion() = std::move(heute);
}

QDate Heute()
{
    const HeuteFunktion &f = heuteFunktion();
    // An empty function, the state before any SetHeute or after an empty one, falls back to the
    // workstation's current date.
    return f ? f() : QDate::currentDate();
}

QDate Datum(const QVariant &Wert)
{
    const QDateTime dt = clsData::GetDateValue(Field{true, QString(), Wert});
    return dt.isValid() ? dt.date() : QDate();
}

QString MeldungModellBeendet(const QString &was)
{
    return was + QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz beendet und kann hier nicht mehr "
                                "gewählt werden. Es wurde nichts gespeichert.");
}

} // namespace Arbeitszeit
