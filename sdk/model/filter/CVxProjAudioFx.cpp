/*
 * Builds a clip filter with kind 1, audio, and the audio effect type.
 */
#include "CVxProjAudioFx.h"

CVxProjAudioFx::CVxProjAudioFx(CVxProjClip* clip, CVxAppFxInstance* instance, IVxProjContextResources* resources)
    : CVxProjClipFilter(clip, 1, instance, resources, VxProjAudioFxType)
{
}
