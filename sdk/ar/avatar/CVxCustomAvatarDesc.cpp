/*
 * Describes the effect to its host: flags, per-use context, the single sub-effect, and a table of
 * typed parameters with defaults and ranges. The ids are a contract with the rendering code, which
 * computes some of them as a base plus 100 times an index. Renumbering or reordering a group here
 * therefore needs the same change where it is read.
 */
#include "CVxCustomAvatarDesc_p.h"

#include "CVxCustomAvatarAlignmentInfo.h"
#include "CVxCustomAvatarContext_p.h"
#include "VxEffectFlags_p.h"

CVxCustomAvatarDesc::CVxCustomAvatarDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCustomAvatarDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxCustomAvatarDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // The context keeps this descriptor's pointer through its base, and the new object passes
    // straight into the caller's pointer.
    out->reset(new CVxCustomAvatarContext(this));
    return VxResultSuccess;
}

bool CVxCustomAvatarDesc::HasSubEffects()
{
    return true;
}

void CVxCustomAvatarDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "storyboard3d" };
}

void CVxCustomAvatarDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // A null out is tolerated; otherwise it is always written, so the caller never reads a stale
    // pointer after an unknown id.
    if (out)
        *out = id == 500 ? new CVxCustomAvatarAlignmentInfo() : nullptr;
}

void CVxCustomAvatarDesc::DeclareParams()
{
    // Twenty-three paths, as many as the context has part and material slots together; each starts
    // empty.
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(150, 2, CVxString());
    DeclareStringParam(200, 2, CVxString());
    DeclareStringParam(300, 2, CVxString());
    DeclareStringParam(400, 2, CVxString());
    DeclareStringParam(500, 2, CVxString());
    DeclareStringParam(600, 2, CVxString());
    DeclareStringParam(700, 2, CVxString());
    DeclareStringParam(800, 2, CVxString());
    DeclareStringParam(900, 2, CVxString());
    DeclareStringParam(1000, 2, CVxString());
    DeclareStringParam(1100, 2, CVxString());
    DeclareStringParam(1110, 2, CVxString());
    DeclareStringParam(1200, 2, CVxString());
    DeclareStringParam(1300, 2, CVxString());
    DeclareStringParam(1400, 2, CVxString());
    DeclareStringParam(1500, 2, CVxString());
    DeclareStringParam(1600, 2, CVxString());
    DeclareStringParam(1700, 2, CVxString());
    DeclareStringParam(1800, 2, CVxString());
    DeclareStringParam(1900, 2, CVxString());
    DeclareStringParam(2000, 2, CVxString());
    DeclareStringParam(2100, 2, CVxString());
    // Nine colours read as 2200 + 100 * index, so 3000 is index 8, the background. The default
    // alpha of 0 means no tint.
    DeclareColorParam(2200, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2300, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2400, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2500, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2600, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2700, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2800, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(2900, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(3000, 0.0f, 0.0f, 0.0f, 0.0f);
    // Signed strengths: the sign picks the operation list and the size weights it, so 0 leaves the
    // shape alone.
    DeclareFloatParam(3100, 0.0, -1.0, 1.0);
    DeclareFloatParam(3200, 0.0, -1.0, 1.0);
    DeclareFloatParam(3300, 0.0, -1.0, 1.0);
    // Type indexes into the enum operations. The default 0 is itself looked up, and applies if the
    // table has a type 0.
    DeclareIntParam(3400, 0, 0, 1000000);
    DeclareIntParam(3500, 0, 0, 1000000);
    DeclareIntParam(3600, 0, 0, 1000000);
    DeclareIntParam(3700, -1, -1, 10000);
    DeclareFloatParam(3800, 20.4079, 1.0, 175.0);
    DeclareObjectParam(3900, nullptr);
    DeclareBooleanParam(4100, 0);
    DeclareBooleanParam(4200, 0);
    DeclareBooleanParam(4300, 0);
    DeclareIntParam(4400, 0, 0, 3);
    DeclareFloatArrayParam(-1000);
}
