/*
 * Registers the descriptor of "segmentation" during static initialisation. It names three
 * sub-effects, creates the detection data context and declares four parameters.
 */
#include "CVxSegmentationDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSegmentationContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// The effect is registered beside it in the human detection library.
const CVxBuiltinVideoEffectRegistration kSegmentationRegistration(
    "segmentation", VxCreateVideoEffectDescriptor<CVxSegmentationDesc>, nullptr);

} // namespace

CVxSegmentationDesc::CVxSegmentationDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSegmentationDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxSegmentationDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // Without a second argument the context answers to IID_IVxSegmentationDetectionData.
    out->reset(new CVxSegmentationContext(this));
    return VxResultSuccess;
}

bool CVxSegmentationDesc::HasSubEffects()
{
    return true;
}

// "seg mask smoothing" keeps a history in a context of its own, apart from the one created above.
void CVxSegmentationDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "tangent field", "gaussian blur", "seg mask smoothing" };
}

void CVxSegmentationDesc::DeclareParams()
{
    DeclareMenuParam(100, 0, 3);
    DeclareBooleanParam(200, 0);
    DeclareBooleanParam(300, 0);
    DeclareIntParam(400, 0, 0, 60);
}
