// The template timeline turned back into an editable one.
#include "CTNEngineManager.h"

#include "CTNHttpGetEffectManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineFilter.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjTransition.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "ITNEffectWrappers.h"
#include "ITNTimelineItems.h"
#include "ITNTimelineWrappers.h"
#include "TNAttachmentText.h"
#include "TNTimelineAccess_p.h"

#include <map>

namespace {

// Compound captions, timeline effects and transitions are all asked for their shown name under
// this one attachment key.
const QString kReeditDisplayNameKey = QStringLiteral("ZVTemplate-DisplayName");

} // namespace

// Looks through the clips of the video tracks, track 0 included, and stops at the first that holds
// a child timeline. False also covers a missing template timeline.
bool CTNEngineManager::templateTimelineHasTimelineClip() const
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (!m_templateTimeline || !wrappers)
        return false;
    for (int index = 0; index < wrappers->trackCount(*m_templateTimeline, true); ++index) {
        const CTNTrack* track = wrappers->track(*m_templateTimeline, true, index);
        for (int clipIndex = 0; track && clipIndex < wrappers->clipCount(*track); ++clipIndex) {
            const CTNClip* clip = wrappers->clip(*track, clipIndex);
            const CVxProjClip* sdkClip = clip ? wrappers->vxsClip(*clip) : nullptr;
            if (sdkClip && sdkClip->hasChildTimeline())
                return true;
        }
    }
    return false;
}

// Works on m_templateTimeline in place and in a fixed order: background, UI index, effect
// wrappers, then the display names. Nothing is rolled back, so after a failed step the changes
// made before it remain.
bool CTNEngineManager::prepareTemplateTimelineForReedit()
{
    const CVxMessageLogger log;
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    if (!m_templateTimeline || !wrappers)
        return false;
    CTNTimeline& timeline = *m_templateTimeline;
    // The transparent placeholder becomes the black background of an ordinary timeline.
    CTNTrack* mainTrack = wrappers->track(timeline, true, 0);
    // The black picture is appended only if the old clip was really removed. A missing track or a
    // failed removal is passed over; only a failed append ends the work, since the track would
    // then have lost its clip.
    if (mainTrack && wrappers->removeClip(*mainTrack, 0, false)
        && !wrappers->appendClip(*mainTrack, getDefaultBlackImagePath(), 0, kLongClipTrimOut)) {
        log.error("add clip failed for first track!");
        return false;
    }
    if (!resetTimelineUiIndex(&timeline, true)) {
        log.error("reset timeline uiIndex failed!");
        return false;
    }

    // The clips of media tracks get effect wrappers, named by the materials of their packages;
    // tracks that carry stickers and captions have none to name.
    std::map<CTNClip*, CVxProjVideoClip*> clips;
    QStringList packageIds;
    // Starts at 1 because track 0 holds just the background picture.
    for (int index = 1; index < wrappers->trackCount(timeline, true); ++index) {
        const CTNTrack* track = wrappers->track(timeline, true, index);
        if (!track || wrappers->clipCount(*track) == 0)
            continue;
        // The first clip decides for the whole track: a kind other than 0 means that it carries
        // something else than plain media.
        const CTNClip* first = wrappers->clip(*track, 0);
        if (first && wrappers->carriedKind(*first) != 0)
            continue;
        for (int clipIndex = 0; clipIndex < wrappers->clipCount(*track); ++clipIndex) {
            CTNClip* clip = wrappers->clip(*track, clipIndex);
            auto* sdkClip = clip ? dynamic_cast<CVxProjVideoClip*>(wrappers->vxsClip(*clip)) : nullptr;
            if (!sdkClip)
                continue;
            // The clips are gathered now and rebuilt later, so that one material request can cover
            // the packages of them all.
            clips.emplace(clip, sdkClip);
            // Packaged effects sit in the effect list; the raw list is asked too.
            for (const bool raw : { true, false }) {
                for (std::int32_t fx = 0; fx < (raw ? sdkClip->getRawFxCount() : sdkClip->getFxCount()); ++fx) {
                    const CVxProjVideoFx* effect
                        = raw ? sdkClip->getRawVideoFxByIndex(fx) : sdkClip->getVideoFxByIndex(fx);
                    if (effect && !effect->packageId().isEmpty())
                        packageIds.append(effect->packageId().toQString());
                }
            }
        }
    }
    QMap<QString, STNMaterialUrlInfo> materials;
    // A failed request is not an error: the rebuild below still runs, with whatever m_innerAssets
    // already holds. A package id that is already known has its entry replaced.
    if (!packageIds.isEmpty() && CTNHttpGetEffectManager::getInstance()->getMaterialUrl(packageIds, materials)) {
        for (auto it = materials.cbegin(); it != materials.cend(); ++it)
            m_innerAssets.insert(it.key(), it.value());
    }
    // Has to follow the filling of m_innerAssets, since the rebuilt wrappers take their names from
    // it.
    for (const auto& [clip, sdkClip] : clips) {
        if (CTNVideoClip* videoClip = wrappers->videoClip(clip))
            wrappers->rebuildClipFxs(*videoClip);
    }

    if (const ITNTimelineItems* items = timelineItems()) {
        // Of the timeline's items only compound captions get a stored name; the others are left as
        // they are.
        for (const STNTimelineItem& item : items->items(timeline)) {
            if (item.compoundCaption)
                items->setDisplayName(*item.compoundCaption,
                    attachmentText(items->vxsCompoundCaption(*item.compoundCaption).get(), kReeditDisplayNameKey));
        }
    }
    if (const ITNEffectWrappers* fxWrappers = effectWrappers()) {
        for (CTNTimelineFilter* fx : wrappers->timelineFxs(timeline)) {
            const QString name = attachmentText(fxWrappers->vxsFx(*fx).get(), kReeditDisplayNameKey);
            // "Adjust" is stored as a fixed word, so it is translated for display; other names are
            // shown as the template stores them.
            fxWrappers->setDisplayName(*fx, name == QLatin1String("Adjust") ? tr("Adjust") : name);
        }
    }
    for (int index = 1; index < wrappers->trackCount(timeline, true); ++index) {
        CTNTrack* track = wrappers->track(timeline, true, index);
        const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(&timeline);
        // The same index is used for the wrapper's track and the SDK's track, so both sides must
        // have the same track order here.
        const CVxProjTrack* sdkTrack = sdkTimeline ? sdkTimeline->getVideoTrackByIndex(std::uint32_t(index)) : nullptr;
        for (int clipIndex = 0; track && sdkTrack && clipIndex < wrappers->clipCount(*track); ++clipIndex) {
            // A transition is found by the clip it starts from. A clip that has none after it,
            // such as the last one, gives null and is skipped.
            if (const CVxProjTransition* transition = sdkTrack->getTransitionBySourceClipIndex(std::uint32_t(clipIndex)))
                wrappers->setTransitionDisplayName(*track, clipIndex, attachmentText(transition, kReeditDisplayNameKey));
        }
    }
    return true;
}
