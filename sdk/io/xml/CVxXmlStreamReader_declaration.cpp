/*
 * Reads an XML declaration from its version on and applies what it says. parseXmlDeclaration()
 * takes the whole syntax first, with parsePseudoAttributes() gathering the entries after the
 * version in collected as positions in textBuffer. checkXmlDeclaration() then judges names and
 * values and sets documentEncoding, standalone and, where the named encoding differs, the decoder.
 * collected is emptied before and after, so no entry from elsewhere is checked and none is left
 * behind.
 */
#include "CVxXmlStreamReader_p.h"
#include "VxXmlCharacterClasses.h"

using T = EVxXmlToken;

bool CVxXmlStreamReaderPrivate::parseXmlDeclaration()
{
    if (!scanString("version", false))
        return syntaxError({ T::Version });
    scanSpace();
    if (!expect('='))
        return false;
    scanSpace();
    int position = 0;
    int length = 0;
    if (!parseLiteral(ELiteral::AttributeValue, &position, &length))
        return false;
    documentVersion = textAt(position, length);
    collected.clear();
    if (!parsePseudoAttributes())
        return false;
    type = CVxXmlStreamReader::StartDocument;
    const bool valid = checkXmlDeclaration();
    collected.clear();
    return valid;
}

bool CVxXmlStreamReaderPrivate::parsePseudoAttributes()
{
    for (;;) {
        const int spaces = scanSpace();
        const int item = peek();
        // The end is tested before the space, so version="1.0"?> passes without one, while
        // encoding="a"standalone="no" stops below.
        if (item == '?') {
            get();
            return expect('>');
        }
        if (spaces == 0 || !isNameStart(item))
            return spaces > 0 ? syntaxError({ T::QuestionMark, T::Letter })
                              : syntaxError({ T::Space, T::QuestionMark });
        if (!parseAttribute())
            return false;
    }
}

bool CVxXmlStreamReaderPrivate::checkXmlDeclaration()
{
    CVxString message;
    // "1.0 " is called invalid and "1.1" unsupported; either message ends the loop below before
    // its first entry is looked at.
    if (documentVersion != CVxLatin1String("1.0"))
        message = documentVersion.contains(CVxChar(' ')) ? "Invalid XML version string." : "Unsupported XML version.";
    bool standaloneSeen = false;
    for (const SVxXmlCollectedAttribute& attribute : collected) {
        if (!message.isNull())
            break;
        const CVxString key = textAt(attribute.name.position, attribute.name.length);
        const CVxString value = textAt(attribute.valuePosition, attribute.valueLength);
        if (attribute.name.prefixLength != 0) {
            message = "Invalid attribute in XML declaration.";
        } else if (key == CVxLatin1String("encoding")) {
            documentEncoding = value;
            if (standaloneSeen)
                message = "The standalone pseudo attribute must appear after the encoding.";
            if (!VxXmlIsEncName(value)) {
                message = CVxString("%1 is an invalid encoding name.").arg(value);
                continue;
            }
            // A locked encoding keeps its decoder: the name is recorded and its form checked, but
            // an unsupported one is no error.
            if (encodingLocked)
                continue;
            // switchEncoding() decodes the kept bytes again but leaves position alone, so the text
            // read up to here must take the same number of units in both encodings.
            const int mib = VxCodecMibFromName(value.toLatin1());
            if (mib == 0)
                message = CVxString("Encoding %1 is unsupported").arg(value);
            else if (mib != decoderMib)
                switchEncoding(mib);
        } else if (key == CVxLatin1String("standalone")) {
            standaloneSeen = true;
            if (value == CVxLatin1String("yes") || value == CVxLatin1String("no"))
                standalone = value == CVxLatin1String("yes");
            else
                message = "Standalone accepts only yes or no.";
        } else {
            message = "Invalid attribute in XML declaration.";
        }
    }
    if (message.isNull())
        return true;
    raiseNotWellFormed(message);
    return false;
}
