#pragma once

// The descriptors that the built-in rows must create, written out apart from the descriptor classes
// so that a declaration the framework drops (a default outside its range, a menu without items)
// shows as a missing parameter.

#include "SVxParamDef.h"

#include <cstdint>
#include <string>
#include <vector>

struct SExpectedParam {
    std::int32_t id = 0;
    // An EVxParamType, or an EVxSpecialParamKind for the arrays.
    std::int32_t type = VxParamTypeNone;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    std::uint32_t itemCount = 0;
    std::int32_t stringKind = 0;
    std::string text;
    float vector[4] = {};
};

struct SExpectedDescriptor {
    const char* name;
    std::uint32_t flags;
    std::int32_t minInputCount;
    std::int32_t maxInputCount;
    std::int32_t progressParamId;
    bool hasContexts;
    std::vector<const char*> subEffects;
    std::vector<SExpectedParam> params;
};

SExpectedParam floatParam(std::int32_t id, double value, double minimum, double maximum);
SExpectedParam intParam(std::int32_t id, std::int32_t value, std::int32_t minimum, std::int32_t maximum);
SExpectedParam booleanParam(std::int32_t id, std::int32_t value);
SExpectedParam menuParam(std::int32_t id, std::uint32_t value, std::uint32_t itemCount);
SExpectedParam stringParam(std::int32_t id, std::int32_t kind, const char* text);
SExpectedParam colorParam(std::int32_t id, float r, float g, float b, float a);
SExpectedParam position2DParam(std::int32_t id, float x, float y);
SExpectedParam position3DParam(std::int32_t id, float x, float y, float z);
SExpectedParam objectParam(std::int32_t id);
SExpectedParam floatArrayParam(std::int32_t id);
SExpectedParam intArrayParam(std::int32_t id);

// One list per family folder, each in registry order.
