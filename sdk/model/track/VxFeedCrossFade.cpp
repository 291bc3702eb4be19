#include "VxFeedCrossFade_p.h"

#include "CVxAppFxDesc.h"
#include "CVxEngineTimelineBuilder.h"
#include "VxSoundTransitionWindow_p.h"

void VxFeedCrossFade(CVxEngineTimelineBuilder* builder, std::uint32_t audioTrack, const CVxProjObject& owner,
    const CVxProjClip& source, const CVxProjClip& target, std::int64_t half, std::int64_t* lastEnd,
    std::vector<std::unique_ptr<CVxAudioTransitionCallbackForVideoTrack>>* fades)
{
    CVxRefPtr<CVxAppFxInstance> instance = owner.createDefaultAudioTransitionInstance();
    if (!instance)
        return;
    const SVxTransitionWindow window
        = VxSoundTransitionWindow(source, target, half, *lastEnd, owner.contextResources());
    const CVxByteArray name = instance->descriptor()->getBuiltinEffectName();
    fades->push_back(std::make_unique<CVxAudioTransitionCallbackForVideoTrack>(std::move(instance)));
    builder->addAudioTransition(audioTrack, source.getInPoint(), window.start, window.end, name, fades->back().get());
    *lastEnd = window.end;
}
