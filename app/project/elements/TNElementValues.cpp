#include "TNElementValues_p.h"

#include "TNNumberText_p.h"

QString timeText(std::int64_t value)
{
    QString text;
    appendInteger(text, value);
    return text;
}

QString numberText(double value)
{
    QString text;
    appendNumber(text, value);
    return text;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool parseFlag(const QStringRef& text)
{
    if (text.isEmpty())
        return false;
    bool isInteger = false;
    const qlonglong integer = text.toLongLong(&isInteger, 10);
    if (isInteger)
        return integer != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString textAttribute(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toString();
}

std::int64_t timeAttribute(const QXmlStreamAttributes& attributes, const QString& name, std::int64_t absent)
{
    return attributes.hasAttribute(name) ? attributes.value(name).toLongLong(nullptr, 10) : absent;
}

int integerAttribute(const QXmlStreamAttributes& attributes, const QString& name, int absent)
{
    return attributes.hasAttribute(name) ? attributes.value(name).toInt(nullptr, 10) : absent;
}

float numberAttribute(const QXmlStreamAttributes& attributes, const QString& name, float absent)
{
    return attributes.hasAttribute(name) ? attributes.value(name).toFloat() : absent;
}

bool flagAttribute(const QXmlStreamAttributes& attributes, const QString& name, bool absent)
{
    return attributes.hasAttribute(name) ? parseFlag(attributes.value(name)) : absent;
}
