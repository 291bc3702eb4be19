#pragma once

class IVxEffectContext;

// Who detaches an effect instance: an engine may be rendering with the instance's contexts on a
// thread of its own, and only that thread may release their resources safely.
class IVxEffectContextReleaser {
public:
    virtual ~IVxEffectContextReleaser() = default;

    // Hands the context to the engine's rendering thread, which releases its resources there;
    // false when there is no engine, so that the caller releases them itself.
    virtual bool releaseEffectContext(IVxEffectContext* context) = 0;
};
