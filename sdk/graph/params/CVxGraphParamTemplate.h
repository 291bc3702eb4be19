#pragma once

#include "CVxStoryboardEffectDef.h"

// The parameters a graph effect kind declares: what a node of that effect may set and animate, and
// the defaults its getters fall back to. A graph template is a definition of the storyboard
// parameter model, so that graph nodes read, animate and evaluate their parameters with the same
// code as storyboard effects. Built once by its registry's builder and only read afterwards.
class CVxGraphParamTemplate : public CVxStoryboardEffectDef {
public:
    // The kind of every plug-in template.
    static constexpr std::int32_t kPluginKind = kPluginIndex;

    CVxGraphParamTemplate(std::int32_t kind, const CVxString& name);

    std::int32_t kind() const { return index(); }

    // Each refuses an empty name silently and a name already defined with an error; a float also
    // when its default lies outside its range, an arbitrary one without a parser.
    void AddArbitraryParam(
        const CVxString& name, CVxRefPtr<CVxFxArbitraryData> defaultObject, VxStoryboardObjectParser parser)
    {
        DeclareObjectParam(name, std::move(defaultObject), parser);
    }
    void AddBooleanParam(const CVxString& name, bool defaultValue) { DeclareBooleanParam(name, defaultValue); }
    void AddColorParam(const CVxString& name, const SVxColor& defaultValue) { DeclareColorParam(name, defaultValue); }
    void AddFloatParam(const CVxString& name, double defaultValue, double minValue, double maxValue)
    {
        DeclareFloatParam(name, defaultValue, minValue, maxValue);
    }
    void AddStringParam(const CVxString& name, std::int32_t kind, const CVxString& defaultText)
    {
        DeclareStringParam(name, kind, defaultText);
    }
    const SVxStoryboardParamDef* FindDef(const CVxString& name) const { return FindParamDef(name); }

    // a + (b - a) * t in double precision, rounded to a float.
    static float LerpFloat(double a, double b, double t) { return float(a + (b - a) * t); }
};

// The template of a built-in graph effect kind (0-8, 10-19), owned by the caller; null for any
// other code.
CVxGraphParamTemplate* CreateGraphParamTemplate(int kind);
