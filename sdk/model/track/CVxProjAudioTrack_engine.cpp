#include "CVxProjAudioTrack.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTransition.h"
#include "IVxProjContextResources.h"
#include "VxTransitionWindow_p.h"

void CVxProjAudioTrack::feedAudioTrack(CVxEngineTimelineBuilder* builder, std::uint32_t a) const
{
    for (std::uint32_t i = 0; i < getClipCount(); ++i) {
        const CVxProjClip* clip = getClipByIndex(i);
        SVxClipCallback* callback = clip->clipCallback();
        if (CVxProjTimeline* child = clip->childTimeline()) {
            builder->addTimelineClipToAudioTrack(a, child->timelineId(), clip->getInPoint(), clip->getOutPoint(),
                clip->getTrimIn(), clip->getTrimOut(), -1, clip->getKeepAudioPitch(), false, callback);
            continue;
        }
        builder->addAudioClip(a, clip->getFilePath(), clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(),
            clip->getTrimOut(), -1, clip->getKeepAudioPitch(), false, callback);
    }
    // Every audio transition spans the default duration, whatever its own.
    IVxProjContextResources* resources = contextResources();
    const std::int64_t half = resources ? resources->getDefaultTransitionDuration() / 2 : 0;
    VxForEachTransitionWindow(
        *this, [half](const CVxProjTransition&) { return half; },
        [&](CVxProjTransition* transition, const CVxProjClip& source, const SVxTransitionWindow& window) {
            builder->addAudioTransition(
                a, source.getInPoint(), window.start, window.end, transition->getBuiltinEffectName(), transition);
        });
}
