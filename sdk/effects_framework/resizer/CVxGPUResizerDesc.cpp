/*
 * Describes the effect as a GPU one whose defaults leave the picture unscaled, opaque and
 * unmirrored over a transparent background.
 */
#include "CVxGPUResizerDesc_p.h"

#include "SVxEffectInfo.h"

CVxGPUResizerDesc::CVxGPUResizerDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGPUResizerDesc::GetFlags()
{
    return VxVideoEffectGpu;
}

void CVxGPUResizerDesc::DeclareParams()
{
    // The ids are the values of EVxGpuResizerParam.
    DeclareFloatParam(100, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
    DeclareFloatParam(300, 1.0, 0.0, 1.0);
    DeclareFloatParam(500, 1.0, 0.0, 1.0);
    DeclareBooleanParam(600, 0);
    DeclareColorParam(400, 0.0f, 0.0f, 0.0f, 0.0f);
}
