#include "CVxThemeMusicClipCallback.h"

#include "CVxProjTimeline.h"

void CVxThemeMusicClipCallback::getVolumeAtTime(float* left, float* right, std::int64_t time)
{
    const float fade = m_timeline->getAudioFadeFactor(time);
    if (left)
        *left = fade;
    if (right)
        *right = fade;
}
