/*
 * Answers for a theme music file: its facts come from the context resources, and both channels get
 * the timeline's fade factor as their volume.
 */
#include "CVxThemeMusicClipCallback.h"

#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"

bool CVxThemeMusicClipCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    return out && m_resources && m_resources->getEngineFileInfo(m_path, out);
}

void CVxThemeMusicClipCallback::getVolumeAtTime(float* left, float* right, std::int64_t time)
{
    const float fade = m_timeline->getAudioFadeFactor(time);
    if (left)
        *left = fade;
    if (right)
        *right = fade;
}
