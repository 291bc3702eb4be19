/*
 * Fills a query record from the descriptor behind an effect instance, leaving early with false
 * when a required piece is missing.
 */
#include "VxDescribeEffectInstance.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "SVxEffectInfo.h"
#include "SVxEffectQueryInfo.h"

bool VxDescribeEffectInstance(CVxAppFxInstance* instance, std::uint32_t contextFlag, SVxEffectQueryInfo* out)
{
    out->effectName = instance->descriptor()->getBuiltinEffectName();
    IVxEffectDescriptor* builtin = nullptr;
    instance->descriptor()->getBuiltinDescriptor(&builtin);
    // Stored before the null test, so a false return here leaves a null descriptor in out.
    out->descriptor.reset(builtin);
    if (!builtin)
        return false;
    SVxEffectInfo info;
    // A failing GetEffectInfo only skips the effect object; the file paths still follow.
    if (builtin->GetEffectInfo(&info) == 0 && (info.flags & contextFlag)) {
        instance->getEffectObject(&out->effectObject, true);
        if (!out->effectObject)
            return false;
    }
    for (std::int32_t i = 0; i < instance->hasFilePath(); ++i)
        out->filePaths.push_back(instance->getFilePath(i));
    return true;
}
