#include "VxApplyMask_p.h"

#include "VxBuiltinSubEffect_p.h"

bool VxApplyMaskAsAlpha(IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
    IVxVideoFrame* input, IVxVideoFrame* mask, IVxVideoFrame* output)
{
    const CVxComPtr<IVxVideoEffect> setAlpha = VxBuiltinSubEffect(effect, manager, creationFlag, "set alpha");
    if (!setAlpha)
        return false;
    IVxVideoFrame* const inputs[] = { input, mask };
    setAlpha->Render(inputs, 2, output, nullptr, nullptr, 0);
    return true;
}
