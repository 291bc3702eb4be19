#include "VxXmlChildElements_p.h"

#include "CVxXmlStreamReader.h"

void VxForEachChildElement(CVxXmlStreamReader& reader, const std::function<bool()>& visit)
{
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Children are consumed whole, so the first end tag is the element's own.
        if (token == CVxXmlStreamReader::EndElement)
            return;
        if (token == CVxXmlStreamReader::StartElement && !visit())
            return;
    }
}
