/*
 * Registers the descriptor of "segmentation background fill" during static initialisation. It
 * names three sub-effects, creates the context that receives detection data, and declares five
 * parameters.
 */
#include "CVxSegmentationBackgroundFillDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSegmentationBackgroundFillContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// The effect is registered beside it in the human detection library.
const CVxBuiltinVideoEffectRegistration kSegmentationBackgroundFillRegistration(
    "segmentation background fill", VxCreateVideoEffectDescriptor<CVxSegmentationBackgroundFillDesc>, nullptr);

} // namespace

CVxSegmentationBackgroundFillDesc::CVxSegmentationBackgroundFillDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSegmentationBackgroundFillDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxSegmentationBackgroundFillDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // This context type differs from that of "segmentation" only in the identifier under which it
    // answers as a detection data consumer, so data meant for one does not reach the other by that
    // query.
    out->reset(new CVxSegmentationBackgroundFillContext(this));
    return VxResultSuccess;
}

bool CVxSegmentationBackgroundFillDesc::HasSubEffects()
{
    return true;
}

// Replaces whatever the list held. "segmentation" names sub-effects of its own, so the chain goes
// more than one level deep.
void CVxSegmentationBackgroundFillDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gpu_resizer", "segmentation", "blend with mask" };
}

void CVxSegmentationBackgroundFillDesc::DeclareParams()
{
    DeclareMenuParam(400, 0, 3);
    DeclareStringParam(100, 2, CVxString());
    DeclareIntParam(200, 0, 0, 1);
    DeclareColorParam(300, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareIntParam(500, 0, 0, 60);
}
