/*
 * Writes a clip attachment unless it already holds text, so an empty value counts as missing.
 */
#include "TNTemplateFootageAttachments.h"

#include "CTNClip.h"

void setFootageAttachmentWhenEmpty(CTNClip& clip, const QString& key, const QString& value)
{
    if (clip.getAttachment(key).isEmpty())
        clip.setAttachment(key, value);
}
