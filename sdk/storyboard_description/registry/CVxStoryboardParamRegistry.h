#pragma once

#include "IVxStoryboardParamSchema.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The schema of the names in storyboard descriptions: the definition of every effect a
// description may attach, with its parameters. Each description parser context builds its own in
// its constructor (2D, or 3D for 3D storyboards). The definitions and the curve-mode names are
// complete when the constructor returns and are only read afterwards, so descriptions may be read
// against one registry on several threads at once; the easing curves are added on first use by the
// keyframe code, which runs on the one thread that renders for the owner.
class CVxStoryboardParamRegistry : public IVxStoryboardParamSchema {
public:
    explicit CVxStoryboardParamRegistry(bool for3D);
    ~CVxStoryboardParamRegistry();
    CVxStoryboardParamRegistry(const CVxStoryboardParamRegistry&) = delete;
    CVxStoryboardParamRegistry& operator=(const CVxStoryboardParamRegistry&) = delete;

    bool is3D() const { return m_for3D; }
    // Null for a name it does not hold; the callers report it.
    const CVxStoryboardEffectDef* FindEffectDef(const CVxString& name) const override;
    CVxStoryboardEasingCurves& easingCurves() override { return m_easingCurves; }
    // In registration order.
    const std::vector<std::unique_ptr<CVxStoryboardEffectDef>>& effectDefs() const { return m_effectDefs; }

    // Adds a definition unless one of its name is registered already, which then stays.
    void RegisterEffectDef(std::unique_ptr<CVxStoryboardEffectDef> def);
    void RegisterBuiltinEffectDef(int index);
    // The definition of one entry of the built-in table; null for an index without an entry.
    static std::unique_ptr<CVxStoryboardEffectDef> CreateBuiltinEffectDef(int index);

private:
    bool m_for3D;
    std::vector<std::unique_ptr<CVxStoryboardEffectDef>> m_effectDefs;
    std::unordered_map<CVxString, const CVxStoryboardEffectDef*> m_effectIndex;
    CVxStoryboardEasingCurves m_easingCurves;
};
