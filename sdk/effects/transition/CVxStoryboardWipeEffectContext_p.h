#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "storyboard wipe" keeps from render to render.
class CVxStoryboardWipeEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxStoryboardWipeEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
