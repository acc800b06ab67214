#pragma once
// Hours as fixed point with four decimal places: a 64-bit count of ten-thousandths
// of an hour, so sums of planned and absent hours add up without drift.

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <cmath>

class Currency {
public:
    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    // Rounded half away from zero to four decimals.
    static Currency fromDouble(double hours)
    {
        return fromRaw(static_cast<qint64>(std::llround(hours * 10000.0)));
    }
    static constexpr Currency fromInt(qint64 hours) { return fromRaw(hours * 10000); }
    // A database value; NULL or a non-number gives Default.
    static Currency fromVariant(const QVariant &v) { return fromVariant(v, fromRaw(0)); }
    static Currency fromVariant(const QVariant &v, Currency Default)
    {
        if (!v.isValid() || v.isNull())
            return Default;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? fromDouble(d) : Default;
    }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    // Bound to SQL as a decimal number.
    QVariant toVariant() const { return QVariant(toDouble()); }

    // "#0.00" with the decimal comma of the German regional settings.
    QString format() const
    {
        const qint64 hundredths = (m_raw >= 0 ? (m_raw + 50) : (m_raw - 50)) / 100;
        const qint64 a = hundredths < 0 ? -hundredths : hundredths;
        return QStringLiteral("%1%2,%3")
            .arg(hundredths < 0 ? QStringLiteral("-") : QString())
            .arg(a / 100)
            .arg(a % 100, 2, 10, QLatin1Char('0'));
    }

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr bool operator==(const Currency &o) const = default;
    constexpr auto operator<=>(const Currency &o) const = default;

private:
    qint64 m_raw = 0;
};
