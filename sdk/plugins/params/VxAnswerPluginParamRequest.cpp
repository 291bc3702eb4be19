/*
 * Turns a plug-in's request for a value into one call of the matching source function and writes
 * the result through the untyped outputs, whose real pointer types follow from the parameter type.
 */
#include "VxAnswerPluginParamRequest.h"

#include "PluxPlugin.h"

bool AnswerPluginParamRequest(std::int32_t type, const CVxString& name, double time,
    const SVxPluginParamSource& source, void* const outputs[4])
{
    switch (type) {
    case kPluxParamDouble:
        if (!outputs[0])
            return false;
        *static_cast<double*>(outputs[0]) = source.floatAt(name, time);
        return true;
    case kPluxParamBoolean:
        if (!outputs[0])
            return false;
        *static_cast<std::int32_t*>(outputs[0]) = source.boolean(name) ? 1 : 0;
        return true;
    case kPluxParamColor: {
        const SVxColor color = source.color(name);
        const double components[4] = { color.red, color.green, color.blue, color.alpha };
        // Outputs are checked one by one as they are written: with outputs[2] null, red and green
        // are already stored when the answer is false.
        for (int i = 0; i < 4; ++i) {
            if (!outputs[i])
                return false;
            *static_cast<double*>(outputs[i]) = components[i];
        }
        return true;
    }
    case kPluxParamString:
        if (!outputs[0])
            return false;
        *static_cast<const char**>(outputs[0]) = source.text(name, time);
        return true;
    default:
        return false;
    }
}
