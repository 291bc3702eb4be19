/*
 * Turns values into attribute texts and back. The number readers share one path: a null text means
 * the attribute is absent and gives the caller's default, while a text that fails to parse gives 0
 * through numberOrZero, which notes the change. Flags, package ids, points and colours have rules
 * of their own, and the last three report through their result whether they touched the output.
 */
#include "TNElementValues_p.h"

#include "CVxPointF.h"
#include "CVxXmlStreamReader.h"
#include "SVxColor.h"
#include "TNNumberText_p.h"
#include "TNReadChanges_p.h"
#include "TNSingleName.h"
#include "TNXmlText_p.h"

namespace {

// A number that does not parse reads as 0, and the read says so.
template <typename Number> Number numberOrZero(const char* name, QStringView text, Number value, bool parsed)
{
    // The caller's default plays no part here: a damaged value becomes 0 even where an absent one
    // would give something else.
    if (parsed)
        return value;
    noteReadChange("the %s \"%s\" is no number; 0 is taken", name, text.toUtf8().constData());
    return Number(0);
}

} // namespace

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

bool parseFlag(QStringView text)
{
    if (text.isEmpty())
        return false;
    bool isInteger = false;
    // The integer form is tried first: "2" is true and "0" false. Whatever is not an integer has
    // to be one of the two words, so "on" is false.
    const qlonglong integer = text.toLongLong(&isInteger, 10);
    if (isInteger)
        return integer != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString textAttribute(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return attributeText(attributes, name).toString();
}

std::int64_t timeAttribute(const CVxXmlStreamAttributes& attributes, const char* name, std::int64_t absent)
{
    const QStringView text = attributeText(attributes, name);
    // Null, not empty, marks absence: an attribute present with an empty text goes on to the
    // parser, fails there and is noted as 0.
    if (text.isNull())
        return absent;
    bool parsed = false;
    const qlonglong value = text.toLongLong(&parsed, 10);
    return numberOrZero(name, text, std::int64_t(value), parsed);
}

int integerAttribute(const CVxXmlStreamAttributes& attributes, const char* name, int absent)
{
    const QStringView text = attributeText(attributes, name);
    if (text.isNull())
        return absent;
    bool parsed = false;
    // Fails for a fraction such as "1.5" and for a number past the range of int, such as
    // "4294967296"; both then read as 0.
    const int value = text.toInt(&parsed, 10);
    return numberOrZero(name, text, value, parsed);
}

float numberAttribute(const CVxXmlStreamAttributes& attributes, const char* name, float absent)
{
    const QStringView text = attributeText(attributes, name);
    if (text.isNull())
        return absent;
    bool parsed = false;
    const float value = text.toFloat(&parsed);
    return numberOrZero(name, text, value, parsed);
}

bool flagAttribute(const CVxXmlStreamAttributes& attributes, const char* name, bool absent)
{
    const QStringView text = attributeText(attributes, name);
    // An unknown word reads as false without a note, unlike a damaged number.
    return text.isNull() ? absent : parseFlag(text);
}

bool hasAttribute(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return attributes.hasAttribute(CVxLatin1String(name));
}

bool packageIdAttribute(const CVxXmlStreamAttributes& attributes, const char* name, QString* id)
{
    if (!hasAttribute(attributes, name))
        return false;
    const QString text = textAttribute(attributes, name);
    // An empty id is let through before the name test, so callers must expect true together with
    // an empty id.
    if (!text.isEmpty() && !isSingleName(text))
        return false;
    *id = text;
    return true;
}

bool pointAttribute(const CVxXmlStreamAttributes& attributes, const char* x, const char* y, CVxPointF* point)
{
    // Half a point would mix a saved coordinate with a default one. A coordinate that is present
    // but does not parse still counts, as 0.
    if (!hasAttribute(attributes, x) || !hasAttribute(attributes, y))
        return false;
    *point = CVxPointF { numberAttribute(attributes, x), numberAttribute(attributes, y) };
    return true;
}

QString colorText(const SVxColor& color)
{
    // Opaque orange with half green gives "1,0.5,0,1", the four parts colorAttribute asks for.
    return numberText(color.red) + QLatin1Char(',') + numberText(color.green) + QLatin1Char(',')
        + numberText(color.blue) + QLatin1Char(',') + numberText(color.alpha);
}

bool colorAttribute(const CVxXmlStreamAttributes& attributes, const char* name, SVxColor* color)
{
    const QStringView text = attributeText(attributes, name);
    if (text.isNull())
        return false;
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    // "1,0.5,0" has three parts and is refused. Within four parts, one that does not parse reads
    // as 0, and no note is made.
    if (parts.size() != 4)
        return false;
    *color = SVxColor { parts[0].toFloat(), parts[1].toFloat(), parts[2].toFloat(),
        parts[3].toFloat() };
    return true;
}
