/*
 * Reads XML attributes as integers or booleans, with 0 or false for text that cannot be read.
 */
#include "VxGraphXmlValues_p.h"

std::int32_t GraphXmlInteger(const CVxXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const int value = attributes.value(CVxLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

bool GraphXmlBoolean(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const CVxStringRef text = attributes.value(CVxLatin1String(name));
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number != 0;
    // The size test turns the prefix match into a whole-word one: "TRUE" passes, "trueish" does
    // not.
    const auto is
        = [&text](CVxLatin1String word) { return text.size() == word.size() && text.startsWith(word, Vx::IgnoreCase); };
    return is(CVxLatin1String("true")) || is(CVxLatin1String("yes"));
}
