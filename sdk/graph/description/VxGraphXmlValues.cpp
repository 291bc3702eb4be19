#include "VxGraphXmlValues_p.h"

std::int32_t GraphXmlInteger(const CVxXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const int value = attributes.value(CVxLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

bool GraphXmlBoolean(const CVxXmlStreamAttributes& attributes, const char* name)
{
    const CVxString text = attributes.value(CVxLatin1String(name)).toString();
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number != 0;
    return text.compare(CVxLatin1String("true"), Vx::IgnoreCase) == 0
        || text.compare(CVxLatin1String("yes"), Vx::IgnoreCase) == 0;
}
