#pragma once

#include "CVxGraphParamRegistry.h"
#include "CVxStoryboardParamSet.h"

// A graph node's animated parameter: the storyboard model's animation, keys and evaluators.
using CVxGraphParamAnimation = CVxStoryboardParamAnimation;

// The parameter values of one effect node of a graph, read against its renderer's registry. The
// getters are those of the storyboard model: animation, then expression, then the node's value,
// then the template's default; they write the set's "TIME" variable, so one thread at a time.
class CVxGraphParamSet : public CVxStoryboardParamSet {
public:
    explicit CVxGraphParamSet(CVxGraphParamRegistry* registry)
        : CVxStoryboardParamSet(registry)
    {
    }

    // Null until the node's effect element names a registered template.
    const CVxGraphParamTemplate* graphTemplate() const
    {
        return static_cast<const CVxGraphParamTemplate*>(effectDef());
    }
    // The template's name, empty without one.
    CVxString EffectName() const { return GetEffectName(); }
};
