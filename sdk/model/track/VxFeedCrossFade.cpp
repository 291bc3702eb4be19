/*
 * Feeds one audio crossfade to the engine's timeline builder, with a window that depends on
 * whether either clip has sound to offer beyond the cut.
 */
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
    IVxProjContextResources* resources = owner.contextResources();
    // Where neither side sounds across the cut, each fades on its own side of it, through silence.
    const bool dips = VxNoSoundAcrossCut(source, target, resources);
    // A dip uses the plain window, since limiting it to the sound available would leave it no
    // length.
    const SVxTransitionWindow window = dips ? VxTransitionWindow(source, target, half, *lastEnd)
                                            : VxSoundTransitionWindow(source, target, half, *lastEnd, resources);
    const std::int64_t cut = source.getOutPoint();
    // The cut's place as a share of the window: a window from 950 to 1100 with the cut at 1000
    // gives 50 / 150, about 0.33. It stays 0.0 for a true crossfade and for an empty window, which
    // also avoids dividing by zero.
    const double cutAt
        = dips && window.end > window.start ? double(cut - window.start) / double(window.end - window.start) : 0.0;
    // The name must be read before the next line moves the instance away.
    const CVxByteArray name = instance->descriptor()->getBuiltinEffectName();
    fades->push_back(std::make_unique<CVxAudioTransitionCallbackForVideoTrack>(std::move(instance), cutAt));
    // The builder gets a plain pointer, which stays valid as fades grows because the vector holds
    // owning pointers.
    builder->addAudioTransition(audioTrack, source.getInPoint(), window.start, window.end, name, fades->back().get());
    *lastEnd = window.end;
}
