/*
 * Supplies the audio-specific parts of a track: its clips, its transitions and the test of which
 * media it admits. The base class gets these objects through the make methods, while
 * setBuiltinTransition puts a chosen transition on a cut.
 */
#include "CVxProjAudioTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjAudioClip.h"
#include "CVxProjAudioTransition.h"
#include "SVxProjMediaInfo.h"

CVxProjAudioTrack::CVxProjAudioTrack(CVxProjTimeline* timeline, IVxProjContextResources* resources)
    : CVxProjTrack(timeline, resources, 1, VxProjAudioTrackType)
{
}

bool CVxProjAudioTrack::setBuiltinTransition(
    std::uint32_t sourceClipIndex, const CVxByteArray& name, CVxRefPtr<CVxProjAudioTransition>* out)
{
    if (out)
        out->reset();
    // The test for no clips must come first, as the count is unsigned and 0 - 1 would wrap to a
    // huge index. The last clip has no cut after it: with 3 clips, indexes 0 and 1 are accepted.
    if (isDetached() || getClipCount() == 0 || sourceClipIndex >= getClipCount() - 1)
        return false;
    notifyTimelineChanged(getTimeline());
    if (name.isEmpty()) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    // Created before the replacement, so a name that yields no effect leaves the existing
    // transition on the cut.
    CVxRefPtr<CVxAppFxInstance> instance = createAudioFxInstance(name);
    if (!instance)
        return false;
    CVxRefPtr<CVxProjAudioTransition> transition(
        new CVxProjAudioTransition(this, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
    replaceTransition(sourceClipIndex, transition);
    if (out)
        *out = transition;
    return true;
}

CVxRefPtr<CVxProjClip> CVxProjAudioTrack::makeClip(const SVxProjMediaInfo&)
{
    return CVxRefPtr<CVxProjClip>(new CVxProjAudioClip(this, contextResources()));
}

CVxRefPtr<CVxProjClip> CVxProjAudioTrack::makeTimelineClip()
{
    return CVxRefPtr<CVxProjClip>(new CVxProjAudioClip(this, contextResources()));
}

// The first half isn't read here; the new clip starts out with just its track and resources.
CVxRefPtr<CVxProjClip> CVxProjAudioTrack::makeSecondHalf(const CVxProjClip&)
{
    return CVxRefPtr<CVxProjClip>(new CVxProjAudioClip(this, contextResources()));
}

CVxRefPtr<CVxProjTransition> CVxProjAudioTrack::makeDefaultTransition(std::uint32_t sourceClipIndex)
{
    CVxRefPtr<CVxAppFxInstance> instance = createDefaultAudioTransitionInstance();
    // Without a default effect the result is null, and the cut gets no transition from here.
    if (!instance)
        return nullptr;
    return CVxRefPtr<CVxProjTransition>(
        new CVxProjAudioTransition(this, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
}

bool CVxProjAudioTrack::admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const
{
    // Just media type 2 is refused; other types pass, so a file need not be audio alone.
    if (media.mediaType != 2)
        return true;
    CVxMessageLogger().error() << "File " << path << " doesn't contain audio content!";
    return false;
}
