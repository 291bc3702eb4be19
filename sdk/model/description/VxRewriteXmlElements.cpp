/*
 * Copies XML text from a stream reader to a stream writer while a rule picks attribute changes for
 * each element written. The input is first cut at the first character XML forbids, and a fragment
 * is wrapped in a dummy root that is read but not written. A count of the elements written and
 * still open tells the dummy root's end from real ends, and shows at the end whether anything is
 * left to close. Comments only set the caller's marks.
 */
#include "VxRewriteXmlElements.h"

#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxXmlCharacterClasses.h"

namespace {

// Two passes give the order: first the attributes the rule did not name, then the replacements in
// the map's name order. With a, b and c present and b replaced, the output is a, c, b. A
// replacement for an attribute the element lacked is added.
void writeAttributes(CVxXmlStreamWriter& writer, const CVxXmlStreamAttributes& attributes,
    const VxXmlAttributeReplacements& replacements)
{
    for (int i = 0; i < attributes.size(); ++i) {
        // A null replacement counts as present too, so its attribute is skipped here and not
        // written below, which drops it.
        if (replacements.count(attributes.at(i).qualifiedName().toString()) == 0)
            writer.writeAttribute(attributes.at(i));
    }
    for (const auto& replacement : replacements) {
        if (!replacement.second.isNull())
            writer.writeAttribute(replacement.first, replacement.second);
    }
}

void noteComment(const CVxStringRef& comment, const SVxXmlCommentMarks& marks)
{
    // The constraint marker is also a karaoke comment like any other: it gives the karaoke mode.
    if (marks.hasConstraint && comment == CVxLatin1String(" hasConstraint "))
        *marks.hasConstraint = true;
    // Without the hasKaraoke output the mode is not filled either, even if it was asked for.
    if (!marks.hasKaraoke)
        return;
    // The blanks are part of the match; the same word without them is taken as a karaoke mode.
    if (comment == CVxLatin1String(" hasKaraoke "))
        *marks.hasKaraoke = true;
    else if (marks.karaokeMode)
        *marks.karaokeMode = comment.toString().trimmed();
}

// Cleared before reading, so that the marks tell about this text alone, also when it holds no
// comments.
void clearMarks(const SVxXmlCommentMarks& marks)
{
    if (marks.hasConstraint)
        *marks.hasConstraint = false;
    if (marks.hasKaraoke)
        *marks.hasKaraoke = false;
    if (marks.karaokeMode)
        *marks.karaokeMode = CVxString();
}

} // namespace

CVxString VxReadableXmlText(const CVxString& text)
{
    const CVxChar* units = text.unicode();
    for (int i = 0; i < text.size(); ++i) {
        const unsigned unit = units[i].unicode();
        // A high surrogate with a low one after it is one character, and both units are stepped
        // over. Units 0061 D83D DE00 0000 keep the first three; a surrogate without its partner
        // goes to the test below.
        const bool pair
            = (unit & 0xFC00) == 0xD800 && i + 1 < text.size() && (units[i + 1].unicode() & 0xFC00) == 0xDC00;
        if (pair)
            ++i;
        else if (!VxXmlIsChar(unit))
            return text.left(i);
    }
    return text;
}

CVxString VxWrapXmlFragment(const CVxString& fragment)
{
    // The text is cut before it is wrapped, so the closing tag is there even when the fragment
    // ends early.
    return CVxString::fromLatin1("<dummyRootElement>") + VxReadableXmlText(fragment)
        + CVxString::fromLatin1("</dummyRootElement>");
}

bool VxIsXmlFragmentRoot(const CVxStringRef& name)
{
    return name == CVxLatin1String("dummyRootElement");
}

CVxString VxRewriteXmlElements(const CVxString& text, bool isDocument, const VxXmlElementRule& rule,
    const std::function<void(const CVxStringRef& elementName)>& onEndElement)
{
    // The other options keep their defaults: no document start or end is written and no comment
    // marks are filled.
    SVxXmlRewriteOptions options;
    options.onEndElement = onEndElement;
    return VxRewriteXmlElements(text, isDocument, rule, options);
}

CVxString VxRewriteXmlElements(
    const CVxString& text, bool isDocument, const VxXmlElementRule& rule, const SVxXmlRewriteOptions& options)
{
    clearMarks(options.comments);
    const CVxString input = isDocument ? VxReadableXmlText(text) : VxWrapXmlFragment(text);
    CVxString result;
    CVxXmlStreamWriter writer(&result);
    CVxXmlStreamReader reader(input);
    // Elements written and not yet closed. For the fragment "<a/><b/>" it runs 0, 1, 0, 1, 0, and
    // the dummy root's end then finds 0.
    int depth = 0;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            break;
        if (token == CVxXmlStreamReader::StartDocument) {
            if (options.writeDocument)
                writer.writeStartDocument();
        } else if (token == CVxXmlStreamReader::EndDocument) {
            if (options.writeDocument) {
                writer.writeEndDocument();
                // The writer has ended the document, so the check after the loop must not do it
                // again.
                depth = 0;
            }
        } else if (token == CVxXmlStreamReader::Comment) {
            noteComment(reader.text(), options.comments);
        } else if (token == CVxXmlStreamReader::StartElement) {
            const CVxStringRef name = reader.qualifiedName();
            // Passed over without raising the depth, which is what lets its end tag be recognised
            // later.
            if (!isDocument && VxIsXmlFragmentRoot(name))
                continue;
            writer.writeStartElement(name.toString());
            ++depth;
            const CVxXmlStreamAttributes attributes = reader.attributes();
            // Fresh for each element, so one element's replacements do not carry over to the next.
            VxXmlAttributeReplacements replacements;
            rule(name, attributes, replacements);
            writeAttributes(writer, attributes, replacements);
        } else if (token == CVxXmlStreamReader::EndElement) {
            // The dummy root's end finds no element of ours open.
            if (depth > 0) {
                writer.writeEndElement();
                --depth;
                // Called after the end tag is written, with the depth already lowered.
                if (options.onEndElement)
                    options.onEndElement(reader.qualifiedName());
            }
        } else if (token == CVxXmlStreamReader::Characters) {
            writer.writeCharacters(reader.text().toString());
        }
    }
    // A fragment cut by a reading error is closed, so that the text it is spliced into stays whole.
    if (depth > 0)
        writer.writeEndDocument();
    return result;
}
