// The path a clip element names.
#include "TNClipElements_p.h"

#include "CTNEngineManager.h"
#include "CVxLatin1String.h"
#include "CVxProjClip.h"

QString clipPathText(const CVxProjClip& clip, ETNClipPath path)
{
    const QString inUse = clip.getFilePath().toQString();
    if (path == ETNClipPath::InUse)
        return inUse;
    const QString lost = clip.getTemplateAttachment(CVxString(CVxLatin1String(kLostPathAttachment))).toQString();
    // Only a clip that kept the path of its lost media names it; the placeholders' paths are looked
    // up on disk, so not for every clip.
    if (lost.isEmpty())
        return inUse;
    // A clip whose media the user replaced since plays its own file again.
    const bool placeholder = inUse == CTNEngineManager::getDefaultMissingVideoPath()
        || inUse == CTNEngineManager::getDefaultMissingImagePath()
        || inUse == CTNEngineManager::getDefaultMissingAudioPath();
    return placeholder ? lost : inUse;
}
