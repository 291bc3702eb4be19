#pragma once

#include "CVxXmlStreamReader.h"
#include "SVxColor.h"
#include "VxDescriptionValues.h"

// Small readers the caption description files share.

// Reads up to the first start element; false when the input ends or breaks before one.
inline bool VxReadToFirstStartElement(CVxXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

// A colour text: four comma-separated floats red, green, blue, alpha.
template <typename Text> SVxColor VxParseColorText(const Text& text)
{
    const CVxVector4D v = ParseFloat4String(text);
    return { v.x, v.y, v.z, v.w };
}
