/*
 * Writes span entries as a "spanList" element and, in the other direction, gathers the complex
 * render descriptions out of an existing one. The two meet in the span value: collecting files
 * each render under a numbered internal key, and the writer passes a complexRender span's value to
 * renderOf to get the description back. Other values become attribute text.
 */
#include "VxCaptionSpanListWriter.h"

#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxCaptionDescriptionXml.h"
#include "VxCaptionSpanList.h"
#include "VxDescriptionValues.h"
#include "VxRewriteXmlElements.h"

namespace {

CVxString numberText(double value)
{
    return CVxString::number(value, 'g', 6);
}

// The "spanList" element of the description as text, both tags included; empty without one.
CVxString spanListText(const CVxString& description)
{
    const int start = description.indexOf(CVxLatin1String("<spanList"));
    if (start < 0)
        return CVxString();
    const CVxLatin1String closing("</spanList>");
    const int end = description.indexOf(closing, start);
    if (end < 0)
        return CVxString();
    // The end position is where the closing tag begins, so its size is added to keep the tag.
    return description.mid(start, end + closing.size() - start);
}

} // namespace

const CVxString& VxInternalComplexRenderPrefix()
{
    static const CVxString prefix = CVxString::fromLatin1("SDK:internalComplexRender");
    return prefix;
}

CVxString VxSpanValueText(const CVxVariant& value)
{
    switch (value.type()) {
    case CVxVariant::Bool:
        return CVxString::fromLatin1(value.toBool() ? "1" : "0");
    case CVxVariant::Int:
    case CVxVariant::UInt:
    case CVxVariant::LongLong:
    case CVxVariant::ULongLong:
        return CVxString::number(value.toLongLong());
    case CVxVariant::Float:
    case CVxVariant::Double:
        return numberText(value.toDouble());
    case CVxVariant::String:
        return value.toString();
    case CVxVariant::Color: {
        const SVxColor color = value.toColor();
        const float components[4] = { color.red, color.green, color.blue, color.alpha };
        return FormatFloat4String(components);
    }
    default:
        return CVxString();
    }
}

CVxString VxWriteSpanListFragment(
    const std::vector<SVxCaptionTextSpan>& spans, const std::function<CVxString(const CVxString& value)>& renderOf)
{
    if (spans.empty())
        return CVxString();
    CVxString fragment;
    CVxXmlStreamWriter writer(&fragment);
    writer.writeStartElement(CVxLatin1String("spanList"));
    for (const SVxCaptionTextSpan& span : spans) {
        writer.writeStartElement(CVxLatin1String("span"));
        writer.writeAttribute(CVxLatin1String("type"), captionSpanTypeName(span.type));
        writer.writeAttribute(CVxLatin1String("start"), CVxString::number(span.start));
        writer.writeAttribute(CVxLatin1String("end"), CVxString::number(span.end));
        // Attributes have to be written before any child, so the render is copied in after type,
        // start and end. It becomes a child element and the span gets no value attribute. A type
        // outside 0 to 13 is written with those three attributes alone.
        if (span.type == kVxComplexRenderSpan) {
            const CVxString render = renderOf(span.value.toString());
            if (!render.isEmpty())
                VxCopyXmlFragment(writer, render);
        } else if (span.type >= 0 && span.type < kVxComplexRenderSpan) {
            // A stored width of 1.5 is written as "3". An invalid value skips the doubling, which
            // would turn it into a number.
            const CVxString text = span.type == kVxOutlineWidthSpan && span.value.isValid()
                ? numberText(span.value.toDouble() * 2)
                : VxSpanValueText(span.value);
            writer.writeAttribute(captionSpanValueAttribute(span.type), text);
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return fragment;
}

void VxCollectComplexRenders(const CVxString& description, VxComplexRenderMap& map)
{
    const CVxString list = spanListText(description);
    if (list.isEmpty())
        return;
    CVxXmlStreamReader reader(VxReadableXmlText(list));
    if (!reader.readNextStartElement() || !(reader.name() == CVxLatin1String("spanList")))
        return;
    int counter = 0;
    // Each child must be skipped or read to its end; otherwise the next call would descend into it
    // instead of moving on to the next span.
    while (reader.readNextStartElement()) {
        if (!(reader.name() == CVxLatin1String("span"))) {
            reader.skipCurrentElement();
            continue;
        }
        const bool isRender = captionSpanTypeFromName(reader.attributes().value(CVxLatin1String("type")).toString())
            == kVxComplexRenderSpan;
        if (!isRender) {
            reader.skipCurrentElement();
            continue;
        }
        // The number advances even when the captured render turns out empty, so keys keep matching
        // the position among complexRender spans: with an empty second of three, the map gets
        // numbers 0 and 2.
        const CVxString key = VxInternalComplexRenderPrefix() + CVxString::number(counter++);
        const CVxString render = captureComplexRenderElement(reader);
        if (!render.isEmpty())
            map.emplace(key, render);
    }
}
