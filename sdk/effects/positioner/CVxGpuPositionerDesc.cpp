#include "CVxGpuPositionerDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxGpuPositionerContext_p.h"
#include "CVxGpuPositioner_p.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

#include <limits>

namespace {

const CVxBuiltinVideoEffectRegistration kGpuPositionerRegistration("gpu_positioner",
    VxCreateVideoEffectDescriptor<CVxGpuPositionerDesc>, VxCreateVideoEffect<CVxGpuPositionerDesc, CVxGpuPositioner>);

} // namespace

CVxGpuPositionerDesc::CVxGpuPositionerDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGpuPositionerDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext;
}

VxResult CVxGpuPositionerDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxGpuPositionerContext(this));
    return VxResultSuccess;
}

bool CVxGpuPositionerDesc::HasSubEffects()
{
    return true;
}

void CVxGpuPositionerDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "fast blur", "gpu_resizer", "gpu_compositor", "storyboard", "storyboard3d", "shape mask" };
}

void CVxGpuPositionerDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (id == 3800 && out)
        *out = new CVxMaskGeneratorRegionInfo();
}

void CVxGpuPositionerDesc::DeclareParams()
{
    DeclareMenuParam(100, 1, 3);
    DeclareFloatParam(110, 0.0, -1.0, 1.0);
    DeclareFloatParam(120, 0.0, -1.0, 1.0);
    DeclareFloatParam(130, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(200, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(300, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(400, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(500, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(700, 0.0, -100000.0, 100000.0);
    DeclareBooleanParam(810, 0);
    DeclareFloatParam(800, 1.0, 0.0, 1.0);
    DeclareMenuParam(1600, 0, 3);
    DeclareFloatParam(900, 0.0, -1.0, 1.0);
    DeclareFloatParam(1000, 0.0, -1.0, 1.0);
    DeclareFloatParam(1100, 0.0, -1.0, 1.0);
    DeclareFloatParam(1200, 0.0, -1.0, 1.0);
    DeclareColorParam(1400, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareMenuParam(1300, 0, 3);
    DeclareFloatParam(1500, 0.0, 0.0, 64.0);
    DeclareBooleanParam(1510, 0);
    DeclareStringParam(1410, 4, CVxString());
    DeclareFloatParam(1420, 0.0, -1.0, 1.0);
    DeclareStringParam(1700, 2, CVxString());
    DeclareStringParam(1800, 4, CVxString());
    DeclareStringParam(1900, 2, CVxString());
    DeclareStringParam(2000, 2, CVxString());
    DeclareBooleanParam(2100, 0);
    DeclareStringParam(2200, 4, CVxString());
    DeclareStringParam(2300, 2, CVxString());
    DeclareStringParam(2400, 2, CVxString());
    DeclareBooleanParam(2500, 0);
    DeclareFloatParam(2600, 0.0, 0.0, std::numeric_limits<double>::max());
    DeclareFloatParam(2700, 0.0, 0.0, std::numeric_limits<double>::max());
    DeclareStringParam(2800, 4, CVxString());
    DeclareStringParam(2900, 2, CVxString());
    DeclareStringParam(3000, 2, CVxString());
    DeclareBooleanParam(3100, 0);
    DeclareStringParam(3200, 4, CVxString());
    DeclareStringParam(3300, 2, CVxString());
    DeclareStringParam(3400, 2, CVxString());
    DeclareBooleanParam(3500, 0);
    DeclareFloatParam(3600, 0.0, 0.0, std::numeric_limits<double>::max());
    DeclareFloatParam(3700, 0.0, 0.0, std::numeric_limits<double>::max());
    DeclareObjectParam(3800, nullptr);
    DeclareFloatParam(3900, 0.0, 0.0, 1000.0);
    DeclareBooleanParam(4000, 0);
    DeclareStringParam(4100, 0, "ndc");
    DeclareBooleanParam(4200, 0);
}
