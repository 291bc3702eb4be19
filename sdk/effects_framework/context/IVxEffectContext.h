#pragma once

#include "VxUnknown.h"

class IVxEffectDescriptor;

// {EF660181-5A29-4618-BBB1-8A5724C74565}
inline constexpr IID IID_IVxEffectContext
    = { 0xEF660181, 0x5A29, 0x4618, { 0xBB, 0xB1, 0x8A, 0x57, 0x24, 0xC7, 0x45, 0x65 } };

// The state that one use of an effect keeps from render to render, apart from the effect object,
// which may serve several uses. Made by the effect's descriptor and passed to every render of that
// use. Lives on the rendering thread of its effect.
class IVxEffectContext : public IUnknown {
public:
    // The descriptor that made the context, with a new reference; may be null.
    virtual VxResult GetEffectDescriptor(IVxEffectDescriptor** out) = 0;
    // The flag the context was created with.
    virtual bool GetCreationFlag() = 0;
    // The use starts over: state carried from frame to frame is dropped.
    virtual void Reset(void* argument1, void* argument2, void* argument3) = 0;
    // The use ends: what the context created is released. Runs once however often it is called.
    virtual void Cleanup(void* argument1, void* argument2, void* argument3) = 0;
    // Caches that can be rebuilt are dropped.
    virtual void ReleaseCachedResources(void* argument1, void* argument2, void* argument3) = 0;

protected:
    ~IVxEffectContext() = default;
};
