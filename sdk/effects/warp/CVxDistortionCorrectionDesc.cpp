/*
 * Registers "distortion correction" and declares three strings and two sizes under the numbers
 * that CVxDistortionCorrection reads.
 */
#include "CVxDistortionCorrectionDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDistortionCorrection_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kDistortionCorrectionRegistration(
    "distortion correction", VxCreateVideoEffectDescriptor<CVxDistortionCorrectionDesc>,
    VxCreateVideoEffect<CVxDistortionCorrectionDesc, CVxDistortionCorrection>);

} // namespace

CVxDistortionCorrectionDesc::CVxDistortionCorrectionDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDistortionCorrectionDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxDistortionCorrectionDesc::DeclareParams()
{
    // The camera matrix, the new camera matrix and the coefficients, in that order, each parsed
    // into numbers by the effect.
    DeclareStringParam(100, 1, CVxString());
    DeclareStringParam(200, 1, CVxString());
    DeclareStringParam(300, 1, CVxString());
    // The two defaults are also the upper limits.
    DeclareFloatParam(400, 3840.0, 0.0, 3840.0);
    DeclareFloatParam(500, 2160.0, 0.0, 2160.0);
}
