/*
 * Walks a built engine timeline for two purposes: to fill a preparation list for the video
 * processor, and to reach the effect contexts already attached to its filters and transitions.
 * Both walks ask a callback for item ids and then for the details of each id, so filters are read
 * as the callbacks report them at that moment. In the first walk every source ends in
 * prepareEffect, which alone decides whether an entry is added. The effect name is recorded before
 * that decision, so a name can be listed without an entry.
 */
#include "CVxEngineTimeline.h"

#include "IVxAudioEffectContext.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "SVxPreparedEffect.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "SVxTransitionCallback.h"
#include "VxRatioClass.h"

namespace {

// The arguments of SetTimes in its order. Each instance built here has current equal to start, so
// settings are filled for the first moment of the range.
struct STimes {
    std::int64_t current;
    std::int64_t start;
    std::int64_t end;
};

// Marks effects whose settings get no SetAspectRatioKind call: timeline filters and the extra
// effects of transitions.
constexpr std::int32_t VxNoAspectIndex = -1;

// Appends the entry of one effect that has a context. Effects that take settings get them made,
// given the aspect index when there is one, and filled by their owner; an owner that refuses
// leaves the effect out.
template <typename Fill>
void prepareEffect(SVxEffectPreparationList* list, SVxPreparedEffect effect, IVxEffectDescriptor* descriptor,
    std::int32_t aspectIndex, const STimes& times, Fill fill)
{
    // The caller has already listed the name, so only the entry is skipped here.
    if (!effect.effectContext)
        return;
    SVxEffectInfo info;
    // The flags are read only after GetEffectInfo succeeds. With no descriptor, or when the query
    // fails, the effect still gets an entry, just without settings.
    const bool takesSettings = descriptor && descriptor->GetEffectInfo(&info) == VxResultSuccess
        && (info.flags & VxVideoEffectNeedsSettings);
    if (takesSettings) {
        IVxEffectSettings* made = nullptr;
        if (descriptor->CreateEffectSettings(&made) != VxResultSuccess || !made)
            return;
        // The effect owns the settings from here on, so the early return after a refused fill
        // releases them too.
        effect.settings.reset(made);
        // Set before fill runs, so the owner fills settings that already carry the aspect ratio.
        if (aspectIndex != VxNoAspectIndex)
            effect.settings->SetAspectRatioKind(aspectIndex);
        if (!fill(effect.settings.get()))
            return;
        effect.settings->SetTimes(times.current, times.start, times.end);
    }
    list->effects.push_back(std::move(effect));
}

SVxPreparedEffect preparedFrom(SVxEffectQueryInfo& info)
{
    SVxPreparedEffect effect;
    effect.effectName = info.effectName;
    effect.effectContext = info.effectObject;
    effect.instance = info.instance;
    return effect;
}

// Track and timeline filters, read alike through their owner's render items.
template <typename Items>
void prepareItems(SVxEffectPreparationList* list, Items* owner, std::int32_t aspectIndex, const STimes& times)
{
    std::vector<std::int64_t> ids;
    owner->collectRenderItems(&ids);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (!owner->getItemInfo(id, &info))
            continue;
        // Names form a set while entries do not: two filters with the same effect give one name
        // and up to two entries.
        list->effectNames.insert(info.effectName);
        // The lambda captures the loop's id by reference, which holds because prepareEffect calls
        // it before returning and does not store it.
        prepareEffect(list, preparedFrom(info), info.descriptor.get(), aspectIndex, times,
            [&](IVxEffectSettings* settings) { return owner->applyItemSettings(id, settings); });
    }
}

void prepareClipFilters(SVxEffectPreparationList* list, const CVxEngineClip& clip, std::int32_t aspectIndex)
{
    std::vector<std::int64_t> ids;
    clip.clipCallback->getFilterIds(&ids, true);
    // Filters run over the trimmed sequence range, not the range widened by transitions: a clip at
    // 100 to 500 gives 100, 100, 500 even if a transition makes it visible from 80.
    const STimes times { clip.sequenceIn, clip.sequenceIn, clip.sequenceOut };
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (!clip.clipCallback->getFilterInfo(id, &info, true))
            continue;
        list->effectNames.insert(info.effectName);
        prepareEffect(list, preparedFrom(info), info.descriptor.get(), aspectIndex, times,
            [&](IVxEffectSettings* settings) { return clip.clipCallback->applyFilterSettings(id, settings, true); });
    }
}

void prepareTransition(SVxEffectPreparationList* list, const SVxEngineTransition& transition, std::int32_t aspectIndex)
{
    // An unnamed main effect ends the whole call, so the extra effects are not looked at either.
    if (transition.effectName.isEmpty())
        return;
    SVxTransitionCallback* callback = transition.callback;
    const STimes times { transition.effectIn, transition.effectIn, transition.effectOut };
    list->effectNames.insert(transition.effectName);
    IVxEffectDescriptor* descriptor = nullptr;
    if (transition.effectContext && callback && callback->getEffectDescriptor(&descriptor)) {
        // Keeps the descriptor alive while prepareEffect uses the bare pointer, and releases it at
        // the end of the block.
        const CVxComPtr<IVxEffectDescriptor> held(descriptor);
        SVxPreparedEffect effect;
        effect.effectName = transition.effectName;
        effect.transition = 1;
        effect.effectContext = transition.effectContext;
        // The transition renders with whatever it could fill.
        prepareEffect(list, std::move(effect), held.get(), aspectIndex, times, [&](IVxEffectSettings* settings) {
            callback->applySettings(settings, 0);
            return true;
        });
    }
    // Runs even when the main effect got no entry. One index serves names and contexts, because
    // the build sizes the contexts to the names.
    for (std::size_t i = 0; i < transition.extraEffectNames.size(); ++i) {
        const CVxByteArray& name = transition.extraEffectNames[i];
        if (name.isEmpty())
            continue;
        list->effectNames.insert(name);
        const std::int32_t index = std::int32_t(i);
        IVxEffectDescriptor* extra = nullptr;
        if (!transition.extraEffectContexts[i] || !callback || !callback->getExtraEffectDescriptor(index, &extra))
            continue;
        const CVxComPtr<IVxEffectDescriptor> held(extra);
        SVxPreparedEffect effect;
        effect.effectName = name;
        effect.effectContext = transition.extraEffectContexts[i];
        // Unlike the main effect, an extra effect is dropped when the callback refuses its
        // settings, and its transition mark stays 0.
        prepareEffect(list, std::move(effect), held.get(), VxNoAspectIndex, times,
            [&](IVxEffectSettings* settings) { return callback->applyExtraEffectSettings(index, settings); });
    }
}

template <typename Items> void visitItems(Items* owner, const CVxEngineTimeline::CVxEffectContextVisitor& visitor)
{
    std::vector<std::int64_t> ids;
    owner->collectRenderItems(&ids);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        // The query info holds the context only for this iteration, so a visitor that keeps the
        // pointer must take its own count.
        if (owner->getItemInfo(id, &info) && info.effectObject)
            visitor(info.effectObject.get());
    }
}

void visitClipFilters(SVxClipCallback* clip, bool video, const CVxEngineTimeline::CVxEffectContextVisitor& visitor)
{
    std::vector<std::int64_t> ids;
    clip->getFilterIds(&ids, video);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo info;
        if (clip->getFilterInfo(id, &info, video) && info.effectObject)
            visitor(info.effectObject.get());
    }
}

// Audio contexts are not handed to the caller's visitor: each answers the visit itself.
void visitAudioEffectContext(IVxEffectContext* context)
{
    void* found = nullptr;
    // Contexts without the audio interface are skipped quietly; a negative result is a failure by
    // COM convention.
    if (context->QueryInterface(IID_IVxAudioEffectContext, &found) < 0 || !found)
        return;
    const CVxComPtr<IVxAudioEffectContext> audio(static_cast<IVxAudioEffectContext*>(found));
    audio->onEngineVisit();
}

// With video set, a clip's video and audio filters both go to the same visitor; otherwise only its
// audio filters are visited.
void visitSubTrack(const SVxEngineTrack& track, bool video, const CVxEngineTimeline::CVxEffectContextVisitor& visitor)
{
    for (const auto& entry : track.clips) {
        SVxClipCallback* clip = entry.second->clipCallback;
        if (!clip)
            continue;
        if (video)
            visitClipFilters(clip, true, visitor);
        visitClipFilters(clip, false, visitor);
    }
    // Both sub-tracks of a pair carry the same callback, so a track's own items are visited once
    // for each side.
    if (track.callback)
        visitItems(track.callback, visitor);
    for (const auto& transition : track.transitions) {
        if (transition->effectContext)
            visitor(transition->effectContext.get());
        for (const auto& extra : transition->extraEffectContexts) {
            if (extra)
                visitor(extra.get());
        }
    }
}

} // namespace

// Appends to the list without clearing it. Audio sub-tracks are not walked, and a transition is
// reached through its destination clip, so one that never got a destination is not collected.
void CVxEngineTimeline::collectEffectsToPrepare(SVxEffectPreparationList* list) const
{
    const std::int32_t aspectIndex = VxAspectRatioFlagToIndex(m_aspectRatioFlag);
    const STimes wholeTimeline { 0, 0, m_duration };
    for (const auto& track : m_videoTracks) {
        if (track->callback)
            prepareItems(list, track->callback, aspectIndex, wholeTimeline);
        for (const auto& entry : track->clips) {
            const CVxEngineClip& clip = *entry.second;
            if (clip.incoming)
                prepareTransition(list, *clip.incoming, aspectIndex);
            if (clip.clipCallback)
                prepareClipFilters(list, clip, aspectIndex);
        }
    }
    if (m_timelineCallback)
        prepareItems(list, m_timelineCallback, VxNoAspectIndex, wholeTimeline);
}

void CVxEngineTimeline::forEachEffectContext(const CVxEffectContextVisitor& visitor) const
{
    if (m_timelineCallback)
        visitItems(m_timelineCallback, visitor);
    for (const auto& track : m_videoTracks)
        visitSubTrack(*track, true, visitor);
    // The caller's visitor is not used here; visitAudioEffectContext takes its place for
    // everything on audio sub-tracks.
    for (const auto& track : m_audioTracks)
        visitSubTrack(*track, false, visitAudioEffectContext);
}
