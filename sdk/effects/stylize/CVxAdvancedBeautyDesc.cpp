#include "CVxAdvancedBeautyDesc_p.h"

#include "CVxAdvancedBeauty_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kAdvancedBeautyRegistration("advanced beauty",
    VxCreateVideoEffectDescriptor<CVxAdvancedBeautyDesc>,
    VxCreateVideoEffect<CVxAdvancedBeautyDesc, CVxAdvancedBeauty>);

} // namespace

CVxAdvancedBeautyDesc::CVxAdvancedBeautyDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAdvancedBeautyDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxAdvancedBeautyDesc::HasSubEffects()
{
    return true;
}

void CVxAdvancedBeautyDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "neat", "lut", "human mask", "skin mask", "blend with mask", "set alpha", "matte" };
}

void CVxAdvancedBeautyDesc::DeclareParams()
{
    DeclareObjectParam(100, nullptr);
    DeclareFloatParam(200, 1.0, 0.0, 1.0);
    DeclareBooleanParam(210, 0);
    DeclareMenuParam(220, 0, 3);
    DeclareFloatParam(230, 0.2, 0.0, 1.0);
    DeclareFloatParam(240, 0.117, 0.0, 1.0);
    DeclareFloatParam(250, 12.0, 0.0, 20.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareStringParam(310, 2, CVxString());
    DeclareFloatParam(400, 0.0, 0.0, 1.0);
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
    DeclareStringParam(600, 2, CVxString());
    DeclareFloatParam(700, 0.0, 0.0, 1.0);
    DeclareStringParam(800, 2, CVxString());
    DeclareFloatParam(900, 0.0, 0.0, 1.0);
    DeclareFloatParam(1000, 15.0, 3.0, 30.0);
    DeclareFloatParam(1100, 0.1, 0.1, 10.0);
    DeclareFloatParam(1200, 0.5, 0.1, 10.0);
    DeclareIntParam(1300, 4, 1, 10);
    DeclareIntParam(1400, 8, 8, 128);
    DeclareIntParam(1500, 8, 8, 128);
    DeclareIntParam(1600, 4, 2, 32);
}
