#pragma once

#include "VxStoryboardFilterFactory.h"

#include <memory>

// The creator a filter class registers with the factory.
template <typename Filter>
std::unique_ptr<CVxStoryboardBaseFilter> VxMakeStoryboardFilter(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
{
    return std::make_unique<Filter>(definition, resourceManager);
}
