#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectDescriptor.h"

class IVxEffectContext;
class IVxEffectSettings;

// What an effect instance keeps of its descriptor, and the interface operations that only read it,
// shared by the video and the audio bases. Bound once by the effect's creator.
class CVxEffectBinding {
public:
    // Keeps a reference to the descriptor and copies its info.
    void bind(IVxEffectDescriptor* descriptor);

    const SVxEffectInfo& info() const { return m_info; }
    IVxEffectDescriptor* descriptor() const { return m_descriptor.get(); }
    bool countInRange(std::uint32_t count) const
    {
        return std::int64_t(count) >= m_info.minInputCount && std::int64_t(count) <= m_info.maxInputCount;
    }

    VxResult GetEffectDescriptor(IVxEffectDescriptor** out) const;
    VxResult GetEffectInfo(SVxEffectInfo* out) const;
    VxResult CreateEffectSettings(IVxEffectSettings** out) const;
    // VxResultNotImplemented unless the flag word has contextFlag.
    VxResult CreateEffectContext(std::uint32_t contextFlag, bool creationFlag, IVxEffectContext** out) const;

private:
    CVxComPtr<IVxEffectDescriptor> m_descriptor;
    SVxEffectInfo m_info;
};
