#include "Beschaeftigung.h"

#include "clsData.h"

namespace Beschaeftigung {

namespace {
// The date of a stored value; invalid for an empty one.
QDate Tag(const QVariant &v)
{
    return clsData::GetDateValue(Field{true, QString(), v}).date();
}
} // namespace

bool AmTag(const QVariant &Von, const QVariant &Bis, const QDate &Datum)
{
    const QDate von = Tag(Von), bis = Tag(Bis);
    return (!von.isValid() || von <= Datum) && (!bis.isValid() || Datum <= bis);
}

} // namespace Beschaeftigung
