#include "CVxGraphParamTemplate.h"

// Graph templates have no storyboard category; the filter one is the nearest.
CVxGraphParamTemplate::CVxGraphParamTemplate(std::int32_t kind, const CVxString& name)
    : CVxStoryboardEffectDef(kind, VxStoryboardFilter, name, false)
{
}
