/*
 * Copies an XML description token by token from a reader to a writer, while callbacks choose the
 * attributes of each start tag. The result is built in a local text and parsed once more before it
 * is handed over, so a failure in either pass leaves the caller's string as it was.
 * copyAttributesExcept helps a callback keep the attributes it does not replace.
 */
#include "VxDescriptionRewrite.h"

#include "CVxXmlStreamReader.h"

#include <algorithm>

namespace {

// The reader lets through some characters that XML forbids in names, which the writer drops: such a
// name may come out as another one, even as one its tag already holds.
bool readsBack(const CVxString& text)
{
    CVxXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return reader.error() == CVxXmlStreamReader::NoError;
}

} // namespace

bool rewriteDescription(
    const CVxString& description, const VxRewriteStartTag& startTag, const VxRewriteEndTag& endTag, CVxString& out)
{
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    if (!description.isEmpty()) {
        CVxXmlStreamReader reader(description);
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case CVxXmlStreamReader::StartElement:
                // Opened before the callback runs, because attributes can only be written while
                // the start tag is still open.
                writer.writeStartElement(reader.qualifiedName().toString());
                startTag(reader.qualifiedName(), reader.attributes(), writer);
                break;
            case CVxXmlStreamReader::EndElement:
                writer.writeEndElement();
                // The end-tag callback is optional; changeCaptionDescriptionDuration passes
                // nullptr for it.
                if (endTag)
                    endTag(reader.qualifiedName());
                break;
            case CVxXmlStreamReader::Characters:
                writer.writeCharacters(reader.text().toString());
                break;
            default:
                break;
            }
        }
        // The loop also ends when the reader meets an error, so reaching this point does not yet
        // mean the whole input was read.
        if (reader.error() != CVxXmlStreamReader::NoError)
            return false;
    }
    writer.writeEndDocument();
    // The declaration alone has no root element and would not read back, so an empty description
    // is exempt from the check.
    if (!description.isEmpty() && !readsBack(text))
        return false;
    out = text;
    return true;
}

void copyAttributesExcept(const CVxXmlStreamAttributes& attributes, std::initializer_list<CVxLatin1String> skipped,
    CVxXmlStreamWriter& writer)
{
    for (int i = 0; i < attributes.size(); ++i) {
        const CVxStringRef name = attributes.at(i).qualifiedName();
        if (std::none_of(skipped.begin(), skipped.end(), [&](const CVxLatin1String& s) { return name == s; }))
            writer.writeAttribute(attributes.at(i));
    }
}
