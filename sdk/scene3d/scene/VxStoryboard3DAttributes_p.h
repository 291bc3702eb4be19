#pragma once

#include "CVxStringRef.h"
#include "CVxXmlStreamAttributes.h"

#include <cstdint>

class CVxXmlStreamReader;

// Reading the attributes of "storyboard3d" elements. Present means the attribute exists, even
// with an empty value. Numbers are read the same in every locale; one that does not parse is 0.

inline CVxStringRef VxStoryboard3DAttribute(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(CVxLatin1String(name));
}

double VxStoryboard3DReal(const CVxStringRef& text);
std::int32_t VxStoryboard3DInteger(const CVxStringRef& text);

// The element's "id" into id; an empty one is logged ("Id is empty!") and its element skipped,
// and the answer is false.
bool VxStoryboard3DReadId(CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CVxString* id);
