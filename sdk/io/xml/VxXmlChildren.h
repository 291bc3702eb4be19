#pragma once

#include "CVxXmlStreamReader.h"

// Runs readChild on every child element of the element the reader is on, until that element's end
// tag. readChild must consume its element whole (read or skip it), so the first end tag met is the
// parent's own.
template <typename ReadChild> void VxReadXmlChildren(CVxXmlStreamReader& reader, ReadChild readChild)
{
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::EndElement)
            return;
        if (token == CVxXmlStreamReader::StartElement)
            readChild();
    }
}
