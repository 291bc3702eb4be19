#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"

#include <cstdint>

class IVxVideoEffectResourceManager;

// Shows a slow-motion clip's time between two decoded frames as their cross-fade through the
// built-in "video fade", made on the first blend and kept.
//
// Threads: lives on the thread of its resource manager, with that thread's QELA context current.
class CVxSlowMotionBlender {
public:
    explicit CVxSlowMotionBlender(IVxVideoEffectResourceManager* manager);

    // The fade from previous to current at time, in a frame placed as current is; null when previous
    // is not on the GPU or the fade fails, in which case the caller shows a decoded frame instead.
    CVxComPtr<IVxVideoFrame> blend(IVxVideoFrame* previous, std::int64_t previousTime, IVxVideoFrame* current,
        std::int64_t currentTime, std::int64_t time);

private:
    bool ensureFade();

    IVxVideoEffectResourceManager* const m_manager;
    CVxComPtr<IVxVideoEffect> m_fade;
};
