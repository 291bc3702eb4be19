/*
 * Registers the effect under its name through a static object and declares its parameters. The ids
 * must match those CVxBasicImageAdjust reads, and the zero defaults of the sliders let an
 * untouched effect pass its input through.
 */
#include "CVxBasicImageAdjustDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxBasicImageAdjust_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBasicImageAdjustRegistration(
    "basicimageadjust", VxCreateVideoEffectDescriptor<CVxBasicImageAdjustDesc>, VxCreateVideoEffect<CVxBasicImageAdjustDesc, CVxBasicImageAdjust>);

} // namespace

CVxBasicImageAdjustDesc::CVxBasicImageAdjustDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBasicImageAdjustDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxBasicImageAdjustDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, -1.0, 1.0);
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
    DeclareFloatParam(300, 0.0, -1.0, 1.0);
    DeclareFloatParam(400, 0.0, -1.0, 1.0);
    DeclareFloatParam(500, 0.0, -1.0, 1.0);
    // This slider alone runs from -10 to 10; the others stop at 1 either way.
    DeclareFloatParam(600, 0.0, -10.0, 10.0);
    DeclareFloatParam(700, 0.0, -1.0, 1.0);
    DeclareFloatParam(800, 0.0, -1.0, 1.0);
    DeclareBooleanParam(900, 0);
}
