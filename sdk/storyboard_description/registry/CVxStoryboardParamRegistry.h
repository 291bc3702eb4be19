#pragma once

#include "CVxEasingCurve.h"
#include "CVxStoryboardEffectDef.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// The schema of the names in storyboard descriptions: the definition of every effect a
// description may attach, with its parameters. Each description parser context builds its own in
// its constructor (2D, or 3D for 3D storyboards). The definitions and the curve-mode names are
// complete when the constructor returns and are only read afterwards, so descriptions may be read
// against one registry on several threads at once; the easing curves are added on first use by the
// keyframe code, which runs on the one thread that renders for the owner.
class CVxStoryboardParamRegistry {
public:
    // Curve modes 0 (linear) to 40 have an easing curve; 41 is a Bezier segment.
    static constexpr int kEasingCurveCount = 41;

    explicit CVxStoryboardParamRegistry(bool for3D);
    ~CVxStoryboardParamRegistry();
    CVxStoryboardParamRegistry(const CVxStoryboardParamRegistry&) = delete;
    CVxStoryboardParamRegistry& operator=(const CVxStoryboardParamRegistry&) = delete;

    bool is3D() const { return m_for3D; }
    // Null for a name it does not hold; the callers report it.
    const CVxStoryboardEffectDef* FindEffectDef(const CVxString& name) const;
    // In registration order.
    const std::vector<std::unique_ptr<CVxStoryboardEffectDef>>& effectDefs() const { return m_effectDefs; }

    // Adds a definition unless one of its name is registered already, which then stays.
    void RegisterEffectDef(std::unique_ptr<CVxStoryboardEffectDef> def);
    void RegisterBuiltinEffectDef(int index);
    // The definition of one entry of the built-in table; null for an index without an entry.
    static std::unique_ptr<CVxStoryboardEffectDef> CreateBuiltinEffectDef(int index);

    // The code of a "curveMode" name; an unknown name logs and means linear (0).
    int ParseEasingCurve(const CVxString& name);
    // The shared curve of an easing code 0-40, made on first use; null for any other code.
    CVxEasingCurve* EasingCurve(int code);

private:
    bool m_for3D;
    std::vector<std::unique_ptr<CVxStoryboardEffectDef>> m_effectDefs;
    std::unordered_map<CVxString, const CVxStoryboardEffectDef*> m_effectIndex;
    std::array<std::unique_ptr<CVxEasingCurve>, kEasingCurveCount> m_easingCurves;
    std::unordered_map<CVxString, int> m_easingNames;
};
