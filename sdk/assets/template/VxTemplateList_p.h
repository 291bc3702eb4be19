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

// Walks every token up to the first end tag named endName, handing each start tag to visitStart:
// elements it leaves alone are walked into rather than skipped, so what they hold still counts.
template <typename VisitStart>
void VxWalkTemplateElement(CVxXmlStreamReader& reader, const char* endName, VisitStart visitStart)
{
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String(endName))
            return;
        if (token == CVxXmlStreamReader::StartElement)
            visitStart();
    }
}
