#pragma once

#include "VxUnknown.h"

class CPluxVideoEffectInstance;

// {2AFC92B2-FC3E-4651-8555-C7E3E34A26C9}
inline constexpr IID IID_IVxPluginVideoEffectContext
    = { 0x2AFC92B2, 0xFC3E, 0x4651, { 0x85, 0x55, 0xC7, 0xE3, 0xE3, 0x4A, 0x26, 0xC9 } };

// What the context of "plugin video fx" answers besides IVxEffectContext: the plug-in instance that
// its renders go to. The user of the effect puts the instance in; the engine's transition node takes
// it out to write the progress of each frame. Used on the rendering thread.
class IVxPluginVideoEffectContext : public IUnknown {
public:
    // Holds a reference to the instance (null removes it) and drops the one to the previous.
    virtual void SetEffectInstance(CPluxVideoEffectInstance* instance) = 0;
    // The instance with a reference added, or null; nothing for a null out.
    virtual void GetEffectInstance(CPluxVideoEffectInstance** out) = 0;

protected:
    ~IVxPluginVideoEffectContext() = default;
};
