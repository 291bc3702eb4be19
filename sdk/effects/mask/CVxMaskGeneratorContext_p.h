#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxVideoEffect.h"

// The state that one use of "mask generator" keeps from render to render: the context of its
// storyboard sub-effect for the text way, made on first use and living as long as this one, which
// hands its resets and cache releases on to it.
class CVxMaskGeneratorContext : public CVxBaseEffectContext {
public:
    explicit CVxMaskGeneratorContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // The storyboard's context, made by the storyboard when missing; null when it makes none.
    IVxEffectContext* StoryboardContext(IVxVideoEffect* storyboard)
    {
        if (!m_storyboardContext && storyboard) {
            IVxEffectContext* made = nullptr;
            if (storyboard->CreateEffectContext(GetCreationFlag(), &made) >= 0)
                m_storyboardContext.reset(made);
        }
        return m_storyboardContext.get();
    }

protected:
    void OnReset(void* argument1, void* argument2, void* argument3) override
    {
        if (m_storyboardContext)
            m_storyboardContext->Reset(argument1, argument2, argument3);
    }
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override
    {
        if (m_storyboardContext)
            m_storyboardContext->ReleaseCachedResources(argument1, argument2, argument3);
    }

private:
    CVxComPtr<IVxEffectContext> m_storyboardContext;
};
