#pragma once

#include "CVxProjClip.h"

// The clip of an audio track.
class CVxProjAudioClip : public CVxProjClip {
public:
    CVxProjAudioClip(CVxProjTrack* track, IVxProjContextResources* resources);

    // -1: no particular audio stream of the file.
    std::int32_t streamIndex() const { return m_streamIndex; }

protected:
    ~CVxProjAudioClip() override = default;

private:
    const std::int32_t m_streamIndex = -1;
};
