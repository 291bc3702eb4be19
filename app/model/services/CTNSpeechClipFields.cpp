/*
 * Copies a clip's path, speed, position, trims, kind and indices into the recognition parameters,
 * touching no field of param beyond those assigned here.
 */
#include "CTNSpeechClipFields.h"

#include "CTNClip.h"

void CTNSpeechClipFields::fill(const CTNClip& clip, CTNVoiceParam& param) const
{
    param.filePath = clip.getFilePath();
    param.speed = clip.getSpeed();
    param.inPoint = clip.getInPoint();
    param.trimIn = clip.getTrimIn();
    param.trimOut = clip.getTrimOut();
    param.clipType = clip.getClipKind();
    param.clipIndexInTrack = clip.getIndex();
    param.trackIndex = clip.getTrackIndex();
}
