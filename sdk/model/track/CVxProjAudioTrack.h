#pragma once

#include "CVxAudioTransitionCallbackForVideoTrack.h"
#include "CVxProjTrack.h"

#include <memory>
#include <vector>

class CVxEngineTimelineBuilder;
class CVxProjAudioTransition;

// A track of audio clips and audio transitions.
class CVxProjAudioTrack : public CVxProjTrack {
public:
    CVxProjAudioTrack(CVxProjTimeline* timeline, IVxProjContextResources* resources);

    // The transition after the clip at the index, made from a built-in audio effect; an empty name
    // only removes the one there.
    bool setBuiltinTransition(
        std::uint32_t sourceClipIndex, const CVxByteArray& name, CVxRefPtr<CVxProjAudioTransition>* out = nullptr);

    // Hands the clips and transitions to audio track a of the engine's builder, and a crossfade
    // against a click at each cut of touching clips without a transition. Run while the model is
    // not edited.
    void feedAudioTrack(CVxEngineTimelineBuilder* builder, std::uint32_t a);

    void detach(IVxProjTimelineHost* context) override;

protected:
    ~CVxProjAudioTrack() override;

    CVxRefPtr<CVxProjClip> makeClip(const SVxProjMediaInfo& media) override;
    CVxRefPtr<CVxProjClip> makeSecondHalf(const CVxProjClip& first) override;
    CVxRefPtr<CVxProjClip> makeTimelineClip() override;
    CVxRefPtr<CVxProjTransition> makeDefaultTransition(std::uint32_t sourceClipIndex) override;
    bool admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const override;

private:
    // The crossfades of the plain cuts of the last feed, which the engine reads while it runs.
    std::vector<std::unique_ptr<CVxAudioTransitionCallbackForVideoTrack>> m_plainCutFades;
};
