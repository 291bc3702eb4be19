#pragma once

#include "CVxStoryboardEffectDef.h"

// The built-in table of effect definitions as constant data: one row per parameter, in declaration
// order, declared through CVxStoryboardEffectDef's own operations when a registry is built.

struct SVxBuiltinParam {
    enum Kind : unsigned char { Float, Boolean, Color, String, Object };

    Kind kind;
    const char* name;
    // Float: default, minimum, maximum. Colour: red, green, blue, alpha. Boolean: the first, 0 or 1.
    double values[4];
    std::int32_t stringKind;
    const char* defaultText;
    VxStoryboardObjectParser parser;
};

constexpr SVxBuiltinParam VxFloatParam(const char* name, double defaultValue, double minValue, double maxValue)
{
    return { SVxBuiltinParam::Float, name, { defaultValue, minValue, maxValue, 0 }, 0, "", nullptr };
}
constexpr SVxBuiltinParam VxBooleanParam(const char* name, bool defaultValue)
{
    return { SVxBuiltinParam::Boolean, name, { defaultValue ? 1.0 : 0.0, 0, 0, 0 }, 0, "", nullptr };
}
constexpr SVxBuiltinParam VxColorParam(const char* name, double red, double green, double blue, double alpha)
{
    return { SVxBuiltinParam::Color, name, { red, green, blue, alpha }, 0, "", nullptr };
}
constexpr SVxBuiltinParam VxStringParam(const char* name, std::int32_t kind, const char* defaultText = "")
{
    return { SVxBuiltinParam::String, name, { 0, 0, 0, 0 }, kind, defaultText, nullptr };
}
constexpr SVxBuiltinParam VxObjectParam(const char* name, VxStoryboardObjectParser parser)
{
    return { SVxBuiltinParam::Object, name, { 0, 0, 0, 0 }, 0, "", parser };
}

struct SVxBuiltinEffect {
    constexpr SVxBuiltinEffect(std::int32_t index, EVxStoryboardEffectCategory category, const char* name)
        : index(index)
        , category(category)
        , name(name)
    {
    }
    template <int N>
    constexpr SVxBuiltinEffect(
        std::int32_t index, EVxStoryboardEffectCategory category, const char* name, const SVxBuiltinParam (&params)[N])
        : index(index)
        , category(category)
        , name(name)
        , params(params)
        , paramCount(N)
    {
    }

    std::int32_t index;
    EVxStoryboardEffectCategory category;
    const char* name;
    const SVxBuiltinParam* params = nullptr;
    int paramCount = 0;
};

struct SVxBuiltinEffectList {
    const SVxBuiltinEffect* entries;
    int count;
};

// The track effects and text animator parts, the filters, and the 3D scene objects and geometries.
SVxBuiltinEffectList VxBuiltinTrackEffects();
SVxBuiltinEffectList VxBuiltinFilterEffects();
SVxBuiltinEffectList VxBuiltinSceneEffects();
