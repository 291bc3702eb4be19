/*
 * Bridges QString keys and values to the SDK's CVxString template attachments; both functions
 * tolerate a null object, reading empty and writing nothing.
 */
#include "TNAttachmentText.h"

#include "CVxProjObject.h"

QString attachmentText(const CVxProjObject* object, const QString& key)
{
    return object ? object->getTemplateAttachment(CVxString::fromQString(key)).toQString() : QString();
}

void setAttachmentText(CVxProjObject* object, const QString& key, const QString& value)
{
    if (object)
        object->setTemplateAttachment(CVxString::fromQString(key), CVxString::fromQString(value));
}
