#pragma once

#include "CVxSinglePassGpuEffect_p.h"

#include <cstdint>
#include <functional>

// "particle blur": every pixel takes the colour of one displaced along a fixed direction by a
// pseudo-random distance of up to the radius, either way; transparent pixels keep their own. The
// pattern is seeded afresh on every render from a millisecond clock, so the grain moves.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxParticleBlurEffect : public CVxSinglePassGpuEffect {
public:
    // Milliseconds of a steady clock; tests give a fixed one.
    using MillisecondClock = std::function<std::int64_t()>;

    CVxParticleBlurEffect();
    explicit CVxParticleBlurEffect(MillisecondClock clock);

protected:
    void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings) override;

private:
    MillisecondClock m_clock;
};

// The shader's seed from a clock reading: brought below 10000 by dividing by 7, so that the
// products it scales keep their precision.
float VxParticleBlurSeed(std::int64_t milliseconds);
