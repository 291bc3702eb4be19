#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"

#include <cstdint>

class IVxEffectContext;
class IVxEffectDescriptor;
class IVxEffectSettings;

// How the engine reads one transition of the model while it renders: its built-in effect, the
// effect's context and settings, and the transition's values. Engine threads call it; the model's
// side guards the values it changes.
struct SVxTransitionCallback {
    virtual ~SVxTransitionCallback() = default;

    // The built-in effect descriptor with a new reference.
    virtual bool getEffectDescriptor(IVxEffectDescriptor** out) const = 0;
    // Made on request.
    virtual void getEffectObject(CVxComPtr<IVxEffectContext>* out) = 0;
    // False for a null settings object.
    virtual bool applySettings(IVxEffectSettings* settings, std::int64_t unused) = 0;
    virtual float getEngineFloat() const = 0;
    virtual std::int32_t getMatchMode() const = 0;
    virtual bool getEngineFlag() const = 0;
    // The storyboard effects a packaged transition adds; out is null first.
    virtual bool getExtraEffectDescriptor(std::int32_t index, IVxEffectDescriptor** out) const = 0;
    virtual void getExtraEffectObject(std::int32_t index, CVxComPtr<IVxEffectContext>* out) = 0;
    virtual bool applyExtraEffectSettings(std::int32_t index, IVxEffectSettings* settings) = 0;
    // Appends what the settings come from, so that two transitions append alike only when they
    // render alike; false when that cannot be told, and a resumable compile then starts afresh.
    virtual bool describeState(CVxByteArray* /*out*/) const { return false; }
};
