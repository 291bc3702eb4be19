#pragma once

#include "CQelTexture.h"
#include "CVxBaseEffectContext.h"

// The history of one use of "seg mask smoothing": the previous result, which the next frame blends
// with in the uncertain band. A reset drops it, so that the next frame starts afresh.
//
// Used on the rendering thread that owns the texture's context.
class CVxSegMaskSmoothingContext : public CVxBaseEffectContext {
public:
    explicit CVxSegMaskSmoothingContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    CQelTexture* Previous() const { return m_previous.get(); }
    void KeepPrevious(CVxRefPtr<CQelTexture> texture) { m_previous = std::move(texture); }

protected:
    void OnReset(void*, void*, void*) override { m_previous.reset(); }

private:
    CVxRefPtr<CQelTexture> m_previous;
};
