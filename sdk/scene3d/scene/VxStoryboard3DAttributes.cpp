/*
 * Turns the attribute texts of "storyboard3d" elements into numbers and ids. Both number readers
 * try a strict, locale-free parse first and give whatever it refuses to the string's own
 * conversion, so the quick path alone never settles that a text is bad.
 */
#include "VxStoryboard3DAttributes_p.h"

#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"

#include <charconv>

namespace {

// Descriptions write plain numbers: those go straight through from_chars on a small copy, and
// anything else (spaces, a '+', long or non-Latin texts) through the string's own conversion.
constexpr int kStoryboard3DNumberBuffer = 48;

template <typename T> bool storyboard3DFastNumber(const CVxStringRef& text, T* value)
{
    const int size = text.size();
    if (size == 0 || size > kStoryboard3DNumberBuffer)
        return false;
    char buffer[kStoryboard3DNumberBuffer];
    const CVxChar* units = text.unicode();
    for (int i = 0; i < size; ++i) {
        const unsigned short unit = units[i].unicode();
        // The cast to char would cut a larger unit to its low byte and could make a digit of it:
        // 0x0131 would become 0x31, '1'.
        if (unit >= 0x80)
            return false;
        buffer[i] = char(unit);
    }
    const auto [stop, error] = std::from_chars(buffer, buffer + size, *value);
    // from_chars stops at the first character it cannot use, so "12px" stops after two and is
    // refused here.
    return error == std::errc() && stop == buffer + size;
}

} // namespace

double VxStoryboard3DReal(const CVxStringRef& text)
{
    double value = 0;
    if (storyboard3DFastNumber(text, &value))
        return value;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok ? value : 0;
}

std::int32_t VxStoryboard3DInteger(const CVxStringRef& text)
{
    std::int32_t value = 0;
    if (storyboard3DFastNumber(text, &value))
        return value;
    bool ok = false;
    value = text.toInt(&ok);
    return ok ? value : 0;
}

bool VxStoryboard3DReadId(CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CVxString* id)
{
    *id = VxStoryboard3DAttribute(attributes, "id").toString();
    if (!id->isEmpty())
        return true;
    CVxMessageLogger().error("Id is empty!");
    // Moves the reader past the element's content, which the caller would otherwise read as its
    // own.
    reader.skipCurrentElement();
    return false;
}
