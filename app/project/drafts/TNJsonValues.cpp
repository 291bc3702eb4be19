/*
 * Reads JSON values leniently: a value of an unexpected kind gives zero or an empty string, not an
 * error.
 */
#include "TNJsonValues_p.h"

#include <cmath>

std::int64_t jsonInteger(const QJsonValue& value)
{
    const double number = value.toDouble();
    // 2^63: the first double beyond the range.
    if (!std::isfinite(number) || std::fabs(number) >= 9223372036854775808.0)
        return 0;
    // Truncates toward zero, so -2.7 gives -2; the range test above keeps the cast defined.
    return std::int64_t(number);
}

QString jsonString(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

QString jsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble())
        return QString::number(qint64(jsonInteger(value)));
    return QString();
}
