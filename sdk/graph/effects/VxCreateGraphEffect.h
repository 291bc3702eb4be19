#pragma once

#include "CVxGraphBaseEffect.h"

#include <memory>

// The graph effect object of the template's name ("plugin:" + id for plug-in templates); null for
// a name without a graph effect class.
std::unique_ptr<CVxGraphBaseEffect> CreateGraphEffect(
    const CVxGraphParamTemplate* graphTemplate, IVxVideoEffectResourceManager* hostObject);
