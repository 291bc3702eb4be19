#pragma once

#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "VxXmlChildElements_p.h"

// The items named itemName of the list element the reader stands on, each read by readItem, which
// consumes its element whole; other children are skipped whole.
template <typename ReadItem> void VxReadTemplateList(CVxXmlStreamReader& reader, const char* itemName, ReadItem readItem)
{
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String(itemName))
            readItem();
        else
            reader.skipCurrentElement();
        return true;
    });
}
