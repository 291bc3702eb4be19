/*
 * Reads booleans and comma-separated floats from text and writes them back. The whole-string
 * overloads wrap their argument in a reference and pass it to the reference overloads, which do
 * the parsing.
 */
#include "VxDescriptionValues.h"

#include "CVxLatin1String.h"

#include <vector>

namespace {

CVxStringRef wholeOf(const CVxString& text)
{
    // Built from the address of text, so text must outlive the reference; the callers use it only
    // within their own call.
    return CVxStringRef(&text, 0, text.size());
}

// The first `count` comma-separated numbers of text into components; the rest stay 0.
void parseFloats(const CVxStringRef& text, float* components, int count)
{
    const std::vector<CVxStringRef> parts = text.split(CVxChar(','), CVxString::DropEmpty);
    for (int i = 0; i < count && i < int(parts.size()); ++i) {
        bool ok = false;
        const float value = parts[std::size_t(i)].toFloat(&ok);
        components[i] = ok ? value : 0.0f;
    }
}

} // namespace

bool ParseBooleanString(const CVxString& text)
{
    return ParseBooleanString(wholeOf(text));
}

bool ParseBooleanString(const CVxStringRef& text)
{
    if (text.isEmpty())
        return false;
    // The integer test comes first: "2" is true and "0" false here, and only a text toInt rejects
    // is compared with the words.
    bool isInteger = false;
    const int number = text.toInt(&isInteger, 10);
    if (isInteger)
        return number != 0;
    const CVxString word = text.toString();
    return word.compare(CVxLatin1String("true"), Vx::IgnoreCase) == 0
        || word.compare(CVxLatin1String("yes"), Vx::IgnoreCase) == 0;
}

CVxString FormatBooleanString(bool value)
{
    return CVxString(CVxLatin1String(value ? "true" : "false"));
}

CVxVector4D ParseFloat4String(const CVxString& text)
{
    return ParseFloat4String(wholeOf(text));
}

CVxVector4D ParseFloat4String(const CVxStringRef& text)
{
    // The zero fill supplies the missing components, since parseFloats stops at the last part and
    // leaves the rest untouched.
    float components[4] = {};
    parseFloats(text, components, 4);
    return { components[0], components[1], components[2], components[3] };
}

CVxVector3D ParseFloat3String(const CVxString& text)
{
    return ParseFloat3String(wholeOf(text));
}

CVxVector3D ParseFloat3String(const CVxStringRef& text)
{
    float components[3] = {};
    parseFloats(text, components, 3);
    return { components[0], components[1], components[2] };
}

CVxPointF ParseFloat2String(const CVxStringRef& text)
{
    float components[2] = {};
    parseFloats(text, components, 2);
    return { components[0], components[1] };
}

CVxString FormatFloat4String(const float value[4])
{
    // Made once; arg works on copies.
    static const CVxString kPattern(CVxLatin1String("%1,%2,%3,%4"));
    CVxString text = kPattern;
    // Each pass fills the lowest marker left, so the components land in order.
    for (int i = 0; i < 4; ++i)
        text = text.arg(double(value[i]), 0, 'g', 6, CVxChar(' '));
    return text;
}
