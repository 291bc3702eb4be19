#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

// What the user of a plug-in effect instance gives it to answer the plug-in's value requests: the
// value of the named parameter at a time (milliseconds since the effect's start), written through
// the output pointers the parameter's type needs (one int32 for integers, booleans and menus, one
// double, four doubles for a colour, one const char* for a string); unused slots are null. False
// when the value cannot be given. Called on the thread that runs the instance's actions.
class CPluxVideoEffectInstanceCallback : public CVxRefCountedObjBase {
public:
    static constexpr std::uint32_t kMaxOutputs = 4;

    virtual bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) = 0;
};
