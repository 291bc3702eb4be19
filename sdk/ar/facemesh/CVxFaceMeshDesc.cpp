/*
 * Declares the parameters that CVxFaceMesh reads by number and creates the context that its model
 * selection works with. The ids and defaults here have to agree with those reads.
 */
#include "CVxFaceMeshDesc_p.h"

#include "CVxFaceMeshContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxWarpSlotParamIds_p.h"

CVxFaceMeshDesc::CVxFaceMeshDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxFaceMeshDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxFaceMeshDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxFaceMeshContext(this));
    return VxResultSuccess;
}

namespace {

constexpr std::int32_t kFirstFaceMeshStrengthId = 1140;
constexpr std::int32_t kFirstPathId = 1480;

} // namespace

void CVxFaceMeshDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(200, 1, CVxString());
    DeclareBooleanParam(300, 0);
    DeclareFloatParam(400, 0.0, -180.0, 180.0);
    DeclareFloatParam(500, 0.0, -180.0, 180.0);
    DeclareFloatParam(600, 0.0, -180.0, 180.0);
    DeclareStringParam(700, 0, CVxString());
    DeclareFloatArrayParam(-1000);
    DeclareStringParam(800, 0, CVxString());
    // The detection size stays 0 until a caller sets it, and RenderEffect then copies the input
    // instead of drawing.
    DeclareIntParam(900, 0, 0, 2147483647);
    DeclareIntParam(1000, 0, 0, 2147483647);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareFloatParam(VxWarpSlotParamId(kFirstFaceMeshStrengthId, slot), 0.0, -1.0, 1.0);
    // The path ids lie 10 apart: slot 0 is 1480 and slot 3 is 1510.
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareStringParam(kFirstPathId + 10 * slot, 2, CVxString());
}
