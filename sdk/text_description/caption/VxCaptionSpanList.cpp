/*
 * Turns the span list of a caption description into SVxCaptionTextSpan values. One table ties a
 * span type's code to its word and value attribute, and both the name functions and the span
 * reader go through it. readCaptionSpanList cuts the list out of the description and gives it a
 * reader, readCaptionSpans walks the spans, and a complexRender span has its child copied out as
 * XML, parsed and prepared for the font height. One forward-only reader is passed down this chain,
 * so each step must leave it where the next expects it.
 */
#include "VxCaptionSpanList.h"

#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxCaptionXml_p.h"
#include "VxComplexRenderFactory.h"
#include "VxComplexRenderReader.h"
#include "VxDescriptionValues.h"

#include <iterator>

namespace {

// The index of the complexRender row in kSpanTypes; it has to follow when that row moves.
constexpr int kComplexRenderSpan = 13;

struct SSpanType {
    const char* word;
    const char* valueAttribute;
};

// A type's code is its index in this table, so the order is fixed: the cases of spanValue and
// kComplexRenderSpan depend on it. Word and attribute differ only for normalText, whose value sits
// in outlineWidth.
const SSpanType kSpanTypes[] = {
    { "fontSizeRatio", "fontSizeRatio" },
    { "color", "color" },
    { "outlineColor", "outlineColor" },
    { "outlineWidth", "outlineWidth" },
    { "fontFamily", "fontFamily" },
    { "weight", "weight" },
    { "italic", "italic" },
    { "underline", "underline" },
    { "opacity", "opacity" },
    { "bodyOpacity", "bodyOpacity" },
    { "outlineOpacity", "outlineOpacity" },
    { "shadowOpacity", "shadowOpacity" },
    { "normalText", "outlineWidth" },
    { "complexRender", "complexRender" },
};
constexpr int kSpanTypeCount = int(std::size(kSpanTypes));

bool isStart(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.tokenType() == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String(name);
}

bool isEnd(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.tokenType() == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String(name);
}

// An absent or empty attribute gives no value.
CVxVariant spanValue(int type, const CVxStringRef& text)
{
    if (text.isEmpty())
        return CVxVariant();
    switch (type) {
    case 0:
    case 12:
        return CVxVariant(text.toFloat());
    // An outlineWidth of 6 is stored as 3 here, while normalText, which reads the same attribute,
    // keeps the full 6.
    case 3:
        return CVxVariant(text.toFloat() / 2);
    case 1:
    case 2:
        return CVxVariant(VxParseColorText(text));
    case 5:
        return CVxVariant(text.toInt(nullptr, 10));
    case 6:
    case 7:
        return CVxVariant(ParseBooleanString(text));
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
        return CVxVariant(text.toString());
    default:
        return CVxVariant();
    }
}

// The span's render, captured from inside the span and prepared for the font height; null when
// there is none or it does not parse.
CVxRefPtr<CVxStoryboardCaptionComplexRender> readSpanRender(CVxXmlStreamReader& reader, float fontHeight)
{
    const CVxString xml = captureComplexRenderElement(reader);
    if (xml.isEmpty())
        return nullptr;
    const CVxRefPtr<CVxStoryboardCaptionComplexRender> parsed = ParseComplexRenderDescription(xml);
    return PrepareComplexRender(parsed.get(), fontHeight);
}

void readSpan(CVxXmlStreamReader& reader, float fontHeight, int& renderCount, std::vector<SVxCaptionTextSpan>& spans)
{
    // Taken before the reader moves, since the attributes belong to the start tag it stands on
    // now.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    SVxCaptionTextSpan span;
    span.type = captionSpanTypeFromName(attributes.value(CVxLatin1String("type")).toString());
    span.start = attributes.value(CVxLatin1String("start")).toInt(nullptr, 10);
    span.end = attributes.value(CVxLatin1String("end")).toInt(nullptr, 10);
    if (span.type != kComplexRenderSpan) {
        // An unknown type word has the code -1 and no value attribute; its span is still appended,
        // with an invalid value.
        span.value = spanValue(span.type, attributes.value(captionSpanValueAttribute(span.type)));
        spans.push_back(std::move(span));
        return;
    }
    // Reads on through the span's content and leaves the reader on the span's end tag, so the list
    // walk continues with the next span.
    span.complexRender = readSpanRender(reader, fontHeight);
    if (!span.complexRender) {
        CVxMessageLogger().info() << "Create complex reader error!";
        return;
    }
    // The counter advances only for renders that were kept: if the second of three fails, the
    // other two are numbered 0 and 1.
    span.value = CVxVariant(CVxString::fromLatin1("SDK:internalComplexRender") + CVxString::number(renderCount++));
    spans.push_back(std::move(span));
}

} // namespace

CVxString captionSpanTypeName(int type)
{
    if (type < 0 || type >= kSpanTypeCount)
        return CVxString();
    return CVxString::fromLatin1(kSpanTypes[type].word);
}

int captionSpanTypeFromName(const CVxString& word)
{
    for (int type = 0; type < kSpanTypeCount; ++type) {
        if (word == CVxLatin1String(kSpanTypes[type].word))
            return type;
    }
    return -1;
}

CVxString captionSpanValueAttribute(int type)
{
    if (type < 0 || type >= kSpanTypeCount)
        return CVxString();
    return CVxString::fromLatin1(kSpanTypes[type].valueAttribute);
}

void readCaptionSpanList(const CVxString& description, float fontHeight, std::vector<SVxCaptionTextSpan>& spans)
{
    // A plain text search, so the rest of the description need not be parsed to reach the list. A
    // list without a closing tag adds nothing.
    const int start = description.indexOf(CVxLatin1String("<spanList"));
    if (start < 0)
        return;
    static const CVxLatin1String kClosing("</spanList>");
    const int end = description.indexOf(kClosing, start);
    if (end < 0)
        return;
    // The cut includes the closing tag, which is 11 characters long: a list starting at 100 whose
    // closing tag starts at 400 gives 311 characters.
    CVxXmlStreamReader reader(description.mid(start, end + kClosing.size() - start));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (isStart(reader, "spanList")) {
            readCaptionSpans(reader, fontHeight, spans);
            return;
        }
        // The search matched only the beginning of a name, so the element found may be another one
        // with a longer name.
        reader.skipCurrentElement();
    }
}

void readCaptionSpans(CVxXmlStreamReader& reader, float fontHeight, std::vector<SVxCaptionTextSpan>& spans)
{
    // Numbering starts again at 0 for each list, so the generated names are unique only within one
    // list.
    int renderCount = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (isEnd(reader, "spanList"))
            return;
        if (reader.tokenType() != CVxXmlStreamReader::StartElement)
            continue;
        if (isStart(reader, "span"))
            readSpan(reader, fontHeight, renderCount, spans);
        else
            reader.skipCurrentElement();
    }
}

CVxString captureComplexRenderElement(CVxXmlStreamReader& reader)
{
    CVxString xml;
    CVxXmlStreamWriter writer(&xml);
    // Depth inside the element the reader stood on, and inside the captured render (0: not in it).
    int depth = 0;
    int renderDepth = 0;
    bool captured = false;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::StartElement) {
            ++depth;
            // Only the first render is taken. Another complexRender nested in it is copied as
            // ordinary content, because renderDepth is no longer 0.
            if (renderDepth == 0 && !captured && reader.name() == CVxLatin1String("complexRender"))
                renderDepth = depth;
            if (renderDepth > 0) {
                writer.writeStartElement(reader.qualifiedName().toString());
                writer.writeAttributes(reader.attributes());
            }
        } else if (token == CVxXmlStreamReader::EndElement) {
            // Every element opened since the call has been closed again, so this end tag belongs
            // to the element the reader started on.
            if (depth == 0)
                break;
            // Written before renderDepth is cleared below, so that the render's own closing tag is
            // part of the copy.
            if (renderDepth > 0)
                writer.writeEndElement();
            // Compared before depth is lowered: a render directly inside the span opens at depth 1
            // and its end tag is met at depth 1, while a layer within it ends at depth 2 and
            // leaves the capture running.
            if (depth == renderDepth) {
                renderDepth = 0;
                captured = true;
            }
            --depth;
        } else if (token == CVxXmlStreamReader::Characters && renderDepth > 0) {
            writer.writeCharacters(reader.text().toString());
        }
    }
    return xml;
}
