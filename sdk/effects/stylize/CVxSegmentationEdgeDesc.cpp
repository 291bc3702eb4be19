/*
 * Registers "segmentation edge" during static initialization and describes it, including the
 * sub-effect it depends on.
 */
#include "CVxSegmentationEdgeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSegmentationEdge_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSegmentationEdgeRegistration(
    "segmentation edge", VxCreateVideoEffectDescriptor<CVxSegmentationEdgeDesc>,
    VxCreateVideoEffect<CVxSegmentationEdgeDesc, CVxSegmentationEdge>);

} // namespace

CVxSegmentationEdgeDesc::CVxSegmentationEdgeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSegmentationEdgeDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

// The effect renders its mask through "gaussian blur", so the descriptor announces a sub-effect
// here and names it below.
bool CVxSegmentationEdgeDesc::HasSubEffects()
{
    return true;
}

void CVxSegmentationEdgeDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur" };
}

void CVxSegmentationEdgeDesc::DeclareParams()
{
    // This width goes to the blur unchanged; at its lower bound of 0 the effect passes the input
    // through.
    DeclareFloatParam(100, 5.0, 0.0, 1000.0);
    DeclareColorParam(200, 1.0f, 1.0f, 1.0f, 1.0f);
}
