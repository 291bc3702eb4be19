/*
 * Builds a clip of type 1 and gives it the callback the engine reads it through.
 */
#include "CVxProjAudioClip.h"

#include "CVxProjClipCallback.h"

CVxProjAudioClip::CVxProjAudioClip(CVxProjTrack* track, IVxProjContextResources* resources)
    : CVxProjClip(track, 1, resources, VxProjAudioClipType)
{
    setClipCallback(std::make_unique<CVxProjClipCallback>(this));
}
