/*
 * Feeds an audio track to the engine's builder in two passes, first the clips and then the cuts
 * between them. The crossfades made for plain cuts are kept in m_plainCutFades until the next feed
 * or detach.
 */
#include "CVxProjAudioTrack.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTransition.h"
#include "VxFeedCrossFade_p.h"
#include "VxSoundTransitionWindow_p.h"

CVxProjAudioTrack::~CVxProjAudioTrack() = default;

void CVxProjAudioTrack::detach(IVxProjTimelineHost* context)
{
    m_plainCutFades.clear();
    CVxProjTrack::detach(context);
}

void CVxProjAudioTrack::feedAudioTrack(CVxEngineTimelineBuilder* builder, std::uint32_t a)
{
    m_plainCutFades.clear();
    for (std::uint32_t i = 0; i < getClipCount(); ++i) {
        const CVxProjClip* clip = getClipByIndex(i);
        SVxClipCallback* callback = clip->clipCallback();
        // A clip that holds a nested timeline is handed over by timeline id, as it has no media
        // file to name.
        if (CVxProjTimeline* child = clip->childTimeline()) {
            builder->addTimelineClipToAudioTrack(a, child->timelineId(), clip->getInPoint(), clip->getOutPoint(),
                clip->getTrimIn(), clip->getTrimOut(), -1, clip->getKeepAudioPitch(), false, callback);
            continue;
        }
        builder->addAudioClip(a, clip->getFilePath(), clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(),
            clip->getTrimOut(), -1, clip->getKeepAudioPitch(), false, callback);
    }
    // Carries the end of the latest fade from cut to cut, so the window of the next one is worked
    // out with it in view.
    std::int64_t lastEnd = 0;
    // Written as k + 1 so that a track without clips skips the loop; count - 1 would wrap.
    for (std::uint32_t k = 0; k + 1 < getClipCount(); ++k) {
        const CVxProjClip& source = *getClipByIndex(k);
        const CVxProjClip& target = *getClipByIndex(k + 1);
        if (CVxProjTransition* transition = getTransitionBySourceClipIndex(k)) {
            // Half the duration goes in: a transition of 1000000 passes 500000.
            const SVxTransitionWindow window
                = VxSoundTransitionWindow(source, target, transition->getDuration() / 2, lastEnd, contextResources());
            builder->addAudioTransition(
                a, source.getInPoint(), window.start, window.end, transition->getBuiltinEffectName(), transition);
            lastEnd = window.end;
            continue;
        }
        // Only touching clips get the short fade. If the source ends at 4000000 and the target
        // starts at 4000001, nothing is fed and lastEnd stays.
        if (target.getInPoint() == source.getOutPoint())
            VxFeedCrossFade(builder, a, *this, source, target, kVxPlainCutCrossFadeHalf, &lastEnd, &m_plainCutFades);
    }
}
