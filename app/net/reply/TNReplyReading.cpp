#include "TNReplyReading_p.h"

#include "TNNetUtils.h"

#include <QVariant>

#include <cmath>
#include <limits>

template <typename Integer> Integer truncatedNumber(double number)
{
    if (std::isnan(number))
        return 0;
    const double whole = std::trunc(number);
    if (whole <= double(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (whole >= double(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return Integer(whole);
}

template int truncatedNumber<int>(double);
template qint64 truncatedNumber<qint64>(double);

int integerValue(const QJsonValue& value)
{
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

void readString(const QJsonObject& object, const char* key, QString& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        field = value.toString();
}

void readAnyAsString(const QJsonObject& object, const char* key, QString& field)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd())
        field = it.value().toString();
}

void readInteger(const QJsonObject& object, const char* key, int& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        field = integerValue(value);
}

void readInteger(const QJsonObject& object, const char* key, qint64& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        field = integerValue(value);
}

void readTruncated(const QJsonObject& object, const char* key, int& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        field = truncatedNumber<int>(value.toDouble());
}

void readTruncated(const QJsonObject& object, const char* key, qint64& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return;
    // An integer arrives whole, also beyond the 53 bits that a double keeps.
    const QVariant exact = value.toVariant();
    field = exact.type() == QVariant::LongLong ? exact.toLongLong() : truncatedNumber<qint64>(value.toDouble());
}

void readNumericString(const QJsonObject& object, const char* key, int& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        field = truncatedNumber<int>(value.toString().toDouble());
}

void readBoolean(const QJsonObject& object, const char* key, bool& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isBool())
        field = value.toBool();
}

QString textForm(const QJsonObject& object, const char* key)
{
    return valueAsString(object, QLatin1String(key));
}

QJsonObject objectOf(const QJsonValue& value)
{
    return value.toObject();
}
