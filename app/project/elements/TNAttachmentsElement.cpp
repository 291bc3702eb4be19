#include "TNAttachmentsElement_p.h"

#include "CVxProjObject.h"
#include "CVxXmlStreamWriter.h"

#include <QXmlStreamReader>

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

void readAttachments(QXmlStreamReader& reader, CVxProjObject* object)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("obj") && object) {
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                object->setTemplateAttachment(CVxString::fromQString(attribute.name().toString()),
                    CVxString::fromQString(attribute.value().toString()));
        }
        reader.skipCurrentElement();
    }
}
