#pragma once

#include "CVxStoryboardEasingCurves.h"
#include "CVxStoryboardEffectDef.h"

// What parameter sets, their readers and their animations need of the registry they are read
// against: the effect definitions by name and the shared easing curves. Storyboard descriptions and
// graph descriptions each have their own.
class IVxStoryboardParamSchema {
public:
    // Null for a name it does not hold; the callers report it.
    virtual const CVxStoryboardEffectDef* FindEffectDef(const CVxString& name) const = 0;
    virtual CVxStoryboardEasingCurves& easingCurves() = 0;

protected:
    ~IVxStoryboardParamSchema() = default;
};
