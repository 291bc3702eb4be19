/*
 * Stores the text attachments of an SDK object as XML attributes and sets them again on reading.
 * Because a key becomes an attribute name, writing first tests it against a narrow form of XML
 * name; reading takes the names as they come.
 */
#include "TNAttachmentsElement_p.h"

#include "CVxProjObject.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

namespace {

bool startsName(QChar character)
{
    return character.isLetter() || character == QLatin1Char('_');
}

// Without a namespace, so that no colon is wanted.
bool isXmlName(const QString& key)
{
    if (key.isEmpty() || !startsName(key.front()))
        return false;
    // For example, "a-1" passes, "1a" fails on its first character and "a:b" fails on the colon.
    for (const QChar character : key) {
        if (!startsName(character) && !character.isDigit() && character != QLatin1Char('-')
            && character != QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

void writeAttachments(CVxXmlStreamWriter& writer, const CVxProjObject* object)
{
    if (!object || object->getTemplateAttachments().empty())
        return;
    writer.writeStartElement(CVxLatin1String("attachments"));
    for (const auto& [key, value] : object->getTemplateAttachments()) {
        const QString name = key.toQString();
        if (!isXmlName(name))
            continue;
        writer.writeStartElement(CVxLatin1String("obj"));
        writer.writeAttribute(key, value);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readAttachments(CVxXmlStreamReader& reader, CVxProjObject* object)
{
    while (reader.readNextStartElement()) {
        if (isElement(reader, "obj") && object) {
            const CVxXmlStreamAttributes attributes = reader.attributes();
            for (int index = 0; index < attributes.size(); ++index)
                object->setTemplateAttachment(
                    attributes.at(index).name().toString(), attributes.at(index).value().toString());
        }
        // Needed after an "obj" has been used too: the reader still stands on its start, and
        // skipping brings it to the end, ready for the next sibling.
        reader.skipCurrentElement();
    }
}
