#pragma once

#include "CVxLatin1String.h"
#include "CVxStringRef.h"
#include "CVxVector3D.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamReader.h"

#include <cstdint>
#include <vector>

// The value syntax of "arscene" documents. An absent attribute reads as the empty text; names and
// keywords are matched exactly.

class CARSceneAttributes {
public:
    explicit CARSceneAttributes(const CVxXmlStreamAttributes& attributes)
        : m_attributes(attributes)
    {
    }

    CVxStringRef text(const char* name) const { return m_attributes.value(CVxLatin1String(name)); }
    // Empty text false; a decimal integer true unless 0; else "true" or "yes" in any case.
    bool boolean(const char* name) const;
    // Base 10, 32 bits; empty or malformed text 0.
    std::int32_t integer(const char* name) const;
    // A negative value as 0.
    std::int32_t count(const char* name) const;
    // 32 bits; empty, malformed or out of range text 0.
    float number(const char* name) const;
    // "x,y,z", empty parts dropped, missing components 0.
    CVxVector3D vector(const char* name) const;

private:
    CVxXmlStreamAttributes m_attributes;
};

std::int32_t ARSceneInteger(const CVxStringRef& text);
float ARSceneFloat(const CVxStringRef& text);
// The text's parts between separators, empty ones dropped.
std::vector<CVxStringRef> ARSceneList(const CVxStringRef& text, char separator);

// Runs readChild on every child element of the element the reader is on, until that element's end
// tag. readChild must consume its element whole (read or skip it), so the first end tag met is the
// parent's own.
template <typename ReadChild> void ARSceneChildren(CVxXmlStreamReader& reader, ReadChild readChild)
{
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::EndElement)
            return;
        if (token == CVxXmlStreamReader::StartElement)
            readChild();
    }
}

inline bool ARSceneIs(const CVxStringRef& text, const char* keyword)
{
    return text == CVxLatin1String(keyword);
}
