#pragma once
// Small helpers shared by the cached domain objects: reading cached values with
// NULL read as empty, and binding texts so that an empty text is stored as "".

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace DomainUtil {

// A cached value as text; NULL (or a missing column) reads as "".
inline QString Text(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("");
    return v.toString();
}

// A cached value as a whole number; NULL, a missing column or a non-number reads as Default.
inline int Int(const QVariant &v, int Default = 0)
{
    if (!v.isValid() || v.isNull())
        return Default;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? qRound(d) : Default;
}

// A cached value as a decimal number; NULL or a non-number reads as Default.
inline double Double(const QVariant &v, double Default = 0.0)
{
    if (!v.isValid() || v.isNull())
        return Default;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : Default;
}

// A text to bind: never the null QString (which a driver would store as NULL).
inline QVariant Bind(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

} // namespace DomainUtil
