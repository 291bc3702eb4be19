#pragma once

#include "CVxString.h"
#include "SVxColor.h"

#include <cstdint>
#include <functional>

// Where a plug-in parameter's value comes from when its user answers the plug-in's request.
struct SVxPluginParamSource {
    std::function<double(const CVxString& name, double time)> floatAt;
    std::function<bool(const CVxString& name)> boolean;
    std::function<SVxColor(const CVxString& name)> color;
    // UTF-8 bytes that the source keeps valid until the plug-in's next request.
    std::function<const char*(const CVxString& name, double time)> text;
};

// A declared parameter's value written through the outputs its plug-in type needs: doubles into
// *outputs[0]; booleans as a 32-bit 0 or 1; colours as four doubles, true only when all four outputs
// are given; strings as a pointer to UTF-8 text. False for a missing first output and for the types
// without an answer (integers, choices).
bool AnswerPluginParamRequest(std::int32_t type, const CVxString& name, double time,
    const SVxPluginParamSource& source, void* const outputs[4]);
