/*
 * Feeds the track to the engine's builder and keeps alive what the engine goes on reading
 * afterwards. feedVideoTrack drops the previous feed's records, then sends each clip's picture and
 * sound, noting in one record per audio track which clips sound there. Sticker sounds and video
 * transitions follow. Cross-fades come last because they are worked out from the finished records.
 * The records and sticker sounds stay in the track until the next feed or detach.
 */
#include "CVxProjVideoTrack.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxStickerSoundCallback.h"
#include "IVxProjContextResources.h"
#include "VxFeedCrossFade_p.h"
#include "VxFeedStickerSound.h"
#include "VxTransitionWindow_p.h"

#include <algorithm>
#include <mutex>

// Defined here because the header only forward-declares CVxStickerSoundCallback, and destroying
// the unique_ptr members needs the complete type.
CVxProjVideoTrack::~CVxProjVideoTrack() = default;

bool CVxProjVideoTrack::isOriginalRender() const
{
    std::shared_lock<std::shared_mutex> hold(m_displayLock);
    return m_originalRender;
}

std::uint64_t CVxProjVideoTrack::getPackedProxyScale() const
{
    std::shared_lock<std::shared_mutex> hold(m_displayLock);
    // The pair 1, 2 packs to 0x100000002, and the default 0, 1 to 1.
    return (std::uint64_t(std::uint32_t(m_proxyScale[0])) << 32) | std::uint64_t(std::int64_t(m_proxyScale[1]));
}

void CVxProjVideoTrack::detach(IVxProjTimelineHost* context)
{
    // The records hold clip pointers they do not own, so they are emptied before the base class
    // detaches.
    resetFeedRecords();
    clearFilterLanes();
    CVxProjTrack::detach(context);
}

void CVxProjVideoTrack::resetFeedRecords()
{
    m_feedRecords.clear();
    m_stickerSounds.clear();
}

void CVxProjVideoTrack::feedStickerSounds(CVxEngineTimelineBuilder* builder)
{
    // One list serves all stickers of this feed, so each call sees the audio tracks listed by the
    // calls before it.
    std::vector<std::uint32_t> tracks;
    for (CVxProjTrackFilter* filter = m_stickerLane.first(); filter; filter = filter->next())
        VxFeedSoundOfSticker<CVxAudioClipCallbackForTrackAnimatedSticker>(builder, contextResources(), &tracks,
            static_cast<CVxProjTrackAnimatedSticker*>(filter), filter->getInPoint(), filter->getOutPoint(),
            &m_stickerSounds);
}

void CVxProjVideoTrack::feedVideoTrack(CVxEngineTimelineBuilder* builder, std::uint32_t v,
    bool transitionsOnlyAtVideoCuts, const std::vector<std::uint32_t>& audioTracks)
{
    resetFeedRecords();
    // Record i belongs to audioTracks[i]; feedClip and the cross-fade loop both index by that.
    m_feedRecords.resize(audioTracks.size());
    for (std::uint32_t i = 0; i < getClipCount(); ++i) {
        feedClip(builder, v, audioTracks, *getClipByIndex(i));
        static_cast<CVxProjVideoClip*>(getClipByIndex(i))->addStickerSounds(builder);
    }
    feedStickerSounds(builder);
    feedVideoTransitions(builder, v);
    for (std::size_t i = 0; i < audioTracks.size(); ++i)
        feedCrossFades(builder, audioTracks[i], transitionsOnlyAtVideoCuts, &m_feedRecords[i]);
}

void CVxProjVideoTrack::feedClip(CVxEngineTimelineBuilder* builder, std::uint32_t v,
    const std::vector<std::uint32_t>& audioTracks, const CVxProjClip& clip)
{
    const auto& videoClip = static_cast<const CVxProjVideoClip&>(clip);
    SVxClipCallback* callback = clip.clipCallback();
    const std::int64_t in = clip.getInPoint();
    const std::int64_t out = clip.getOutPoint();
    const std::int64_t trimIn = clip.getTrimIn();
    const std::int64_t trimOut = clip.getTrimOut();
    const bool keepPitch = clip.getKeepAudioPitch();
    if (CVxProjTimeline* child = clip.childTimeline()) {
        const std::int32_t id = child->timelineId();
        builder->addTimelineClipToVideoTrack(
            v, id, in, out, trimIn, trimOut, keepPitch, callback, videoClip.getWrapMode());
        // A child timeline goes to every given audio track, whatever its stream count. Stream -1
        // is passed when there is a single track, otherwise the track's position in the list.
        for (std::size_t i = 0; i < audioTracks.size(); ++i) {
            m_feedRecords[i].clips.push_back(&clip);
            const std::int32_t stream = audioTracks.size() == 1 ? -1 : std::int32_t(i);
            builder->addTimelineClipToAudioTrack(
                audioTracks[i], id, in, out, trimIn, trimOut, stream, keepPitch, false, callback);
        }
        return;
    }
    // An image adds no sound and enters no record, so it takes no part in cross-fades.
    if (videoClip.isImage()) {
        builder->addImageClip(v, clip.getFilePath(), in, out, callback);
        return;
    }
    builder->addVideoClip(
        v, clip.getFilePath(), in, out, trimIn, trimOut, keepPitch, callback, videoClip.getWrapMode());
    // A negative stream count is taken as 0. Three streams on two tracks feed streams 0 and 1; one
    // stream on two tracks feeds only the first track, as stream -1.
    const std::size_t audible = std::min(std::size_t(std::max(clip.getAudioStreamCount(), 0)), audioTracks.size());
    for (std::size_t i = 0; i < audible; ++i) {
        m_feedRecords[i].clips.push_back(&clip);
        const std::int32_t stream = audible < 2 ? -1 : std::int32_t(i);
        builder->addAudioClip(
            audioTracks[i], clip.getFilePath(), in, out, trimIn, trimOut, stream, keepPitch, false, callback);
    }
}

void CVxProjVideoTrack::feedVideoTransitions(CVxEngineTimelineBuilder* builder, std::uint32_t v) const
{
    // Half of the duration is passed for each transition, rounded down by the integer division.
    VxForEachTransitionWindow(
        *this, [](const CVxProjTransition& transition) { return transition.getDuration() / 2; },
        [&](CVxProjTransition* transition, const CVxProjClip& source, const SVxTransitionWindow& window) {
            // One "storyboard" name goes along for each extra effect of the transition.
            const std::vector<CVxByteArray> extras(transition->extraEffectCount(), CVxByteArray("storyboard"));
            builder->addVideoTransition(v, source.getInPoint(), window.start, window.end,
                transition->getBuiltinEffectName(), transition, extras);
        });
}

void CVxProjVideoTrack::feedCrossFades(
    CVxEngineTimelineBuilder* builder, std::uint32_t audioTrack, bool transitionsOnlyAtVideoCuts, SFeedRecord* record)
{
    if (!contextResources())
        return;
    // Carried through the calls by pointer, so each fade starts from the value the one before
    // left.
    std::int64_t lastEnd = 0;
    for (std::size_t i = 1; i < record->clips.size(); ++i) {
        const CVxProjClip* previous = record->clips[i - 1];
        const CVxProjClip* current = record->clips[i];
        // Neighbours in the record need not be neighbours on the track, as images and silent clips
        // are left out. Requiring them to touch skips such pairs, and it makes the previous clip's
        // index the right one for looking up the cut's transition.
        if (current->getInPoint() != previous->getOutPoint())
            continue;
        const CVxProjTransition* pictureTransition = getTransitionBySourceClipIndex(previous->getIndex());
        if (transitionsOnlyAtVideoCuts && !pictureTransition)
            continue;
        // The sound crossfades as long as the picture blends.
        const std::int64_t half = pictureTransition ? pictureTransition->getDuration() / 2 : kVxPlainCutCrossFadeHalf;
        VxFeedCrossFade(builder, audioTrack, *this, *previous, *current, half, &lastEnd, &record->crossFades);
    }
}
