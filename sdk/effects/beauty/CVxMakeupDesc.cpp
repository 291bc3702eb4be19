#include "CVxMakeupDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxMakeup_p.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "IVxMakeupContext.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMakeupRegistration(
    "makeup", VxCreateVideoEffectDescriptor<CVxMakeupDesc>, VxCreateVideoEffect<CVxMakeupDesc, CVxMakeup>);

} // namespace

CVxMakeupDesc::CVxMakeupDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMakeupDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxMakeupDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(VxCreateMakeupContext(this));
    return VxResultSuccess;
}

void CVxMakeupDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (!out)
        return;
    switch (id) {
    case 100:
        *out = new CVxMakeupEffectInfo;
        break;
    case 600:
        *out = new CVxStoryboard3DFakeFaceLandmarks;
        break;
    case 3800:
        *out = new CVxHumanMaskLandmarks;
        break;
    default:
        *out = nullptr;
        break;
    }
}

bool CVxMakeupDesc::HasSubEffects()
{
    return true;
}

void CVxMakeupDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "storyboard3d", "storyboard", "general warp", "local highlight", "lut", "shape mask", "blend with mask" };
}

namespace {

// Lip to eyeball: one package id, colour and intensity for each of the nine makeup types.
constexpr std::int32_t kMakeupTypeCount = 9;
constexpr std::int32_t kFirstTypePackageId = 900;
constexpr std::int32_t kFirstTypeColorId = 1800;
constexpr std::int32_t kFirstTypeIntensityId = 2700;

} // namespace

void CVxMakeupDesc::DeclareParams()
{
    DeclareObjectParam(100, nullptr);
    DeclareIntParam(200, 0, 0, 2147483647);
    DeclareFloatParam(300, 1.0, 0.0, 1.0);
    DeclareIntParam(400, -1, -1, 10000);
    DeclareFloatParam(500, 20.4079, 1.0, 175.0);
    DeclareObjectParam(600, nullptr);
    DeclareBooleanParam(700, 0);
    DeclareFloatArrayParam(-1000);
    DeclareFloatArrayParam(-1100);
    DeclareStringParam(800, 2, CVxString());
    for (std::int32_t type = 0; type < kMakeupTypeCount; ++type)
        DeclareStringParam(kFirstTypePackageId + 100 * type, 2, CVxString());
    for (std::int32_t type = 0; type < kMakeupTypeCount; ++type)
        DeclareColorParam(kFirstTypeColorId + 100 * type, 0.0f, 0.0f, 0.0f, 0.0f);
    for (std::int32_t type = 0; type < kMakeupTypeCount; ++type)
        DeclareFloatParam(kFirstTypeIntensityId + 100 * type, 1.0, 0.0, 1.0);
    DeclareFloatParam(3600, 1.0, 0.0, 1.0);
    DeclareFloatParam(3700, 0.0, 0.0, 1.0);
    DeclareObjectParam(3800, nullptr);
}
