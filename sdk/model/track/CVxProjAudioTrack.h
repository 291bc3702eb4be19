#pragma once

#include "CVxProjTrack.h"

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

    // Hands the clips and transitions to audio track a of the engine's builder. Run while the
    // model is not edited.
    void feedAudioTrack(CVxEngineTimelineBuilder* builder, std::uint32_t a) const;

protected:
    ~CVxProjAudioTrack() override = default;

    CVxRefPtr<CVxProjClip> makeClip(const SVxProjMediaInfo& media) override;
    CVxRefPtr<CVxProjClip> makeSecondHalf(const CVxProjClip& first) override;
    CVxRefPtr<CVxProjClip> makeTimelineClip() override;
    CVxRefPtr<CVxProjTransition> makeDefaultTransition(std::uint32_t sourceClipIndex) override;
    bool admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const override;
};
