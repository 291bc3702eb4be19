#include "CVxProjAudioClip.h"

CVxProjAudioClip::CVxProjAudioClip(CVxProjTrack* track, IVxProjContextResources* resources)
    : CVxProjClip(track, 1, resources, VxProjAudioClipType)
{
}
