/*
 * Edits caption description XML by streaming: a reader yields tokens and a writer copies, replaces
 * or sorts them into new text. The copying functions share a small guard that counts open elements
 * and closes the rest when it goes out of scope. A reading error therefore ends the copy early,
 * but with its elements closed. Text is written straight to the underlying writer, in step with
 * the guard's elements.
 */
#include "VxCaptionDescriptionXml.h"

#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxRewriteXmlElements.h"

namespace {

// A writer that closes what it opened, so that a copy cut by a reading error stays well formed.
class CBalancedWriter {
public:
    explicit CBalancedWriter(CVxXmlStreamWriter& writer)
        : m_writer(writer)
    {
    }
    ~CBalancedWriter()
    {
        while (m_depth > 0)
            end();
    }
    // A copy would carry the same depth and close the same elements a second time.
    CBalancedWriter(const CBalancedWriter&) = delete;
    CBalancedWriter& operator=(const CBalancedWriter&) = delete;

    void start(const CVxXmlStreamReader& reader)
    {
        m_writer.writeStartElement(reader.qualifiedName().toString());
        m_writer.writeAttributes(reader.attributes());
        ++m_depth;
    }
    // Closing with nothing open writes nothing.
    void end()
    {
        if (m_depth == 0)
            return;
        m_writer.writeEndElement();
        --m_depth;
    }
    int depth() const { return m_depth; }
    CVxXmlStreamWriter& writer() { return m_writer; }

private:
    // Held by reference, so the writer must outlive this object, whose destructor still writes to
    // it.
    CVxXmlStreamWriter& m_writer;
    int m_depth = 0;
};

} // namespace

CVxString VxReadCharAnimationDescAttribute(const CVxString& fragment, const char* attribute)
{
    CVxString value;
    // The rewriter serves only as a way to visit elements; its output is dropped. A later match
    // overwrites an earlier one, and without a match the value stays empty.
    VxRewriteXmlElements(fragment, false,
        [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements&) {
            if (name == CVxLatin1String("charAnimationDesc"))
                value = attributes.value(CVxLatin1String(attribute)).toString();
        });
    return value;
}

void VxCopyXmlFragment(CVxXmlStreamWriter& writer, const CVxString& fragment)
{
    // Counts from zero, so only elements opened by this copy are closed and those the caller has
    // open stay open.
    CBalancedWriter out(writer);
    CVxXmlStreamReader reader(VxReadableXmlText(fragment));
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Tested before the token is used, so nothing from a failed read is written.
        if (reader.hasError())
            break;
        if (token == CVxXmlStreamReader::StartElement)
            out.start(reader);
        else if (token == CVxXmlStreamReader::EndElement)
            out.end();
        else if (token == CVxXmlStreamReader::Characters)
            writer.writeCharacters(reader.text().toString());
    }
}

CVxString VxReplaceDescriptionElement(
    const CVxString& description, const char* elementName, const CVxString& fragment, bool writeDocument)
{
    const CVxLatin1String target(elementName);
    CVxString result;
    CVxXmlStreamWriter writer(&result);
    {
        // The inner scope makes the guard close any open elements before the document end is
        // written.
        CBalancedWriter out(writer);
        CVxXmlStreamReader reader(VxReadableXmlText(description));
        bool placed = false;
        while (!reader.atEnd()) {
            const CVxXmlStreamReader::TokenType token = reader.readNext();
            if (reader.hasError())
                break;
            if (token == CVxXmlStreamReader::StartDocument && writeDocument) {
                writer.writeStartDocument();
            } else if (token == CVxXmlStreamReader::StartElement) {
                if (!(reader.name() == target)) {
                    out.start(reader);
                    continue;
                }
                // Consumes the element through its end tag, so the loop sees no end token for it
                // and the depth stays balanced.
                reader.skipCurrentElement();
                // The first match is replaced and later ones are dropped, so the fragment goes in
                // once.
                if (!placed)
                    VxCopyXmlFragment(writer, fragment);
                placed = true;
            } else if (token == CVxXmlStreamReader::EndElement) {
                // With no match so far, the fragment becomes the last child of the text track,
                // written just before its closing tag.
                if (!placed && reader.name() == CVxLatin1String("textTrack")) {
                    VxCopyXmlFragment(writer, fragment);
                    placed = true;
                }
                out.end();
            } else if (token == CVxXmlStreamReader::Characters) {
                writer.writeCharacters(reader.text().toString());
            }
        }
    }
    if (writeDocument)
        writer.writeEndDocument();
    return result;
}

// Sorts a fragment into track elements, with all they contain, and the remainder. For a track with
// one child the depth runs 1, 2, 1, 0, after which elements go to the remainder again.
void VxSplitTrackElements(const CVxString& fragment, CVxString& trackPart, CVxString& rest)
{
    trackPart.clear();
    rest.clear();
    CVxXmlStreamWriter trackWriter(&trackPart);
    CVxXmlStreamWriter restWriter(&rest);
    CBalancedWriter tracks(trackWriter);
    CBalancedWriter others(restWriter);
    CVxXmlStreamReader reader(VxWrapXmlFragment(fragment));
    // Depth inside the track being copied; 0 outside every track.
    int trackDepth = 0;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            break;
        if (token == CVxXmlStreamReader::StartElement) {
            // The wrapper root only makes the fragment readable and is not copied. Its end tag
            // reaches the other guard with nothing open, and so writes nothing.
            if (trackDepth == 0 && VxIsXmlFragmentRoot(reader.qualifiedName()))
                continue;
            if (trackDepth > 0 || reader.name() == CVxLatin1String("track")) {
                tracks.start(reader);
                ++trackDepth;
            } else {
                others.start(reader);
            }
        } else if (token == CVxXmlStreamReader::EndElement) {
            if (trackDepth > 0) {
                tracks.end();
                --trackDepth;
            } else {
                others.end();
            }
        } else if (token == CVxXmlStreamReader::Characters) {
            (trackDepth > 0 ? trackWriter : restWriter).writeCharacters(reader.text().toString());
        } else if (token == CVxXmlStreamReader::Comment) {
            // Comments go to the remainder, whatever the track depth.
            restWriter.writeComment(reader.text().toString());
        }
    }
}
