#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

// What the host gives a running plug-in effect instance to ask for its parameter values: the value
// of the named parameter at the time, written through the output pointers
// the parameter's type needs, the first missing one ending the list. False when the value
// cannot be given. Called on the thread that renders the instance.
class CPluxVideoEffectInstanceCallback : public CVxRefCountedObjBase {
public:
    static constexpr std::uint32_t kMaxOutputs = 4;

    virtual bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) = 0;
};
