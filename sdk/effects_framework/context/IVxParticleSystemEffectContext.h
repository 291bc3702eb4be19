#pragma once

#include "CVxString.h"
#include "VxUnknown.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// {9F425972-AEE0-41BB-9C27-2F971FF6D3FD}
inline constexpr IID IID_IVxParticleSystemEffectContext
    = { 0x9F425972, 0xAEE0, 0x41BB, { 0x9C, 0x27, 0x2F, 0x97, 0x1F, 0xF6, 0xD3, 0xFD } };

// The controls of one "particle" effect context, by emitter name, and the child particle systems
// it draws after its own: the AR scene drives them per face, the template steps replay and read the
// emitters' position keys. Any thread may call it; changes show from the next rendered frame on,
// position keys at once. An empty name changes nothing.
class IVxParticleSystemEffectContext : public IUnknown {
public:
    // Position keys of one emitter: (x, y) in scene units by time in seconds.
    using PositionKeys = std::map<float, std::array<float, 2>>;
    using EmitterPositionKeys = std::map<CVxString, PositionKeys>;

    // A disabled emitter bears nothing until it is enabled again.
    virtual void SetEmitterEnabled(const CVxString& name, bool enable) = 0;
    // Holds the emitter at the position; it hides the emitter's keys and cannot be taken back.
    virtual void SetEmitterPosition(const CVxString& name, const float position[2]) = 0;
    // Replaces the keys at or after time by this one.
    virtual void AddEmitterPositionKey(const CVxString& name, float time, const float position[2]) = 0;
    virtual void SetEmitterRateScale(const CVxString& name, float scale) = 0;
    virtual void SetEmitterSizeScale(const CVxString& name, float scale) = 0;
    // A new child of the same effect, appended, with a reference for the caller.
    virtual bool CreateChild(IVxParticleSystemEffectContext** out) = 0;
    virtual std::int32_t GetChildCount() = 0;
    virtual bool GetChild(std::int32_t index, IVxParticleSystemEffectContext** out) = 0;
    // Pools the children past count, or takes pooled (else new) ones up to it.
    virtual bool SetChildCount(std::int32_t count) = 0;
    // Releases the children whose id is not listed.
    virtual void KeepChildren(std::vector<std::int32_t> ids) = 0;
    virtual std::int32_t GetId() = 0;
    virtual void SetId(std::int32_t id) = 0;
    virtual bool FindChild(std::int32_t id, IVxParticleSystemEffectContext** out) = 0;
    virtual void GetEmitterPositionKeys(EmitterPositionKeys* out) = 0;

protected:
    ~IVxParticleSystemEffectContext() = default;
};
