#pragma once

#include "CVxLatin1String.h"
#include "CVxProjObject.h"
#include "CVxString.h"
#include "CVxXmlStreamWriter.h"

// What the template writers share. Numbers and booleans as template files carry them: C-locale
// text, reals with up to six significant digits.

inline CVxString VxTemplateReal(double value)
{
    return CVxString::number(value, 'g', 6);
}

inline CVxString VxTemplateInteger(long long value)
{
    return CVxString::number(value);
}

inline CVxString VxTemplateBoolean(bool value)
{
    return CVxString(value ? "true" : "false");
}

// The four components joined by ",".
inline CVxString VxTemplateFour(const float* values)
{
    CVxString text;
    for (int i = 0; i < 4; ++i)
        text += (i ? CVxString(",") : CVxString()) + VxTemplateReal(values[i]);
    return text;
}

inline CVxString VxTemplateAttachment(const CVxProjObject& object, const char* key)
{
    return object.getTemplateAttachment(CVxString(key));
}

inline void VxWriteTemplateAttributeIfSet(CVxXmlStreamWriter& writer, const char* name, const CVxString& value)
{
    if (!value.isEmpty())
        writer.writeAttribute(CVxLatin1String(name), value);
}

// The names of the footage types, by their numbers.
inline const char* const kVxTemplateFootageTypes[] = { "videoImage", "video", "image", "audio", "freezeFrame" };
