#pragma once

// What the three lists of timeline items share: each list element is written only when the
// timeline holds an item of its kind, and read by adding each item its element describes.

#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

#include <functional>

// What the write gives, as a document of its own: an item's element read back into a copy of it.
template <typename Write> CVxByteArray writtenElement(Write write)
{
    CVxByteArray element;
    {
        CVxXmlStreamWriter writer(&element);
        write(writer);
    }
    return element;
}

template <typename Item>
void writeItemList(CVxXmlStreamWriter& writer, const char* listName, const Item* first,
    const std::function<const Item*(const Item*)>& next, void (*write)(CVxXmlStreamWriter&, const Item*))
{
    if (!first)
        return;
    writer.writeStartElement(CVxLatin1String(listName));
    for (const Item* item = first; item; item = next(item))
        write(writer, item);
    writer.writeEndElement();
}

// An element of another name, or one the timeline refuses to add, is passed over whole; apply
// reads the added item's element to its end.
template <typename Item>
void readItemList(CVxXmlStreamReader& reader, const char* elementName,
    const std::function<Item*(const CVxXmlStreamAttributes&)>& add,
    const std::function<void(const CVxXmlStreamAttributes&, Item&)>& apply)
{
    while (reader.readNextStartElement()) {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        Item* item = isElement(reader, elementName) ? add(attributes) : nullptr;
        if (item)
            apply(attributes, *item);
        else
            reader.skipCurrentElement();
    }
}
