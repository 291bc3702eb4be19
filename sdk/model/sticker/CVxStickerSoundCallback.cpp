/*
 * Answers the engine's questions about a sticker's sound. File facts come from the context
 * resources of the sticker's model object, while the volume joins the sticker's gains with the
 * fade of the timeline that the derived class finds through its owner.
 */
#include "CVxStickerSoundCallback.h"

#include "CVxProjClip.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjVideoTrack.h"
#include "IVxProjContextResources.h"

bool CVxStickerSoundCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    // False for a null out or without resources; the engine is then not asked.
    IVxProjContextResources* resources = m_object->contextResources();
    return out && resources && resources->getEngineFileInfo(m_soundPath, out);
}

void CVxStickerSoundCallback::getVolumeAtTime(float* left, float* right, std::int64_t time)
{
    // Without a timeline the method returns early and leaves left and right as the caller set
    // them.
    const CVxProjTimeline* owner = timeline();
    if (!owner)
        return;
    float leftGain = 0;
    float rightGain = 0;
    m_sticker->getVolumeGain(&leftGain, &rightGain);
    // The fade scales both channels alike: gains of 0.8 and 0.4 at a fade of 0.5 give 0.4 and 0.2.
    const float fade = owner->getAudioFadeFactor(time);
    if (left)
        *left = leftGain * fade;
    if (right)
        *right = rightGain * fade;
}

CVxAudioClipCallbackForTimelineAnimatedSticker::CVxAudioClipCallbackForTimelineAnimatedSticker(
    CVxProjTimelineAnimatedSticker* sticker, const CVxString& soundPath)
    : CVxStickerSoundCallback(sticker, sticker, soundPath)
    , m_owner(sticker)
{
}

CVxProjTimeline* CVxAudioClipCallbackForTimelineAnimatedSticker::timeline() const
{
    return m_owner->ownerTimeline();
}

CVxAudioClipCallbackForTrackAnimatedSticker::CVxAudioClipCallbackForTrackAnimatedSticker(
    CVxProjTrackAnimatedSticker* sticker, const CVxString& soundPath)
    : CVxStickerSoundCallback(sticker, sticker, soundPath)
    , m_owner(sticker)
{
}

CVxProjTimeline* CVxAudioClipCallbackForTrackAnimatedSticker::timeline() const
{
    CVxProjVideoTrack* track = m_owner->ownerTrack();
    return track ? track->getTimeline() : nullptr;
}

CVxAudioClipCallbackForClipAnimatedSticker::CVxAudioClipCallbackForClipAnimatedSticker(
    CVxProjClipAnimatedSticker* sticker, const CVxString& soundPath)
    : CVxStickerSoundCallback(sticker, sticker, soundPath)
    , m_owner(sticker)
{
}

CVxProjTimeline* CVxAudioClipCallbackForClipAnimatedSticker::timeline() const
{
    CVxProjClip* clip = m_owner->ownerClip();
    return clip ? clip->getTimeline() : nullptr;
}
