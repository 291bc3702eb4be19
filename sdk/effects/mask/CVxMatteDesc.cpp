/*
 * Makes "matte" available by name with CVxMatte as its renderer, and declares its settings as id,
 * default, minimum and maximum.
 */
#include "CVxMatteDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMatte_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMatteRegistration(
    "matte", VxCreateVideoEffectDescriptor<CVxMatteDesc>, VxCreateVideoEffect<CVxMatteDesc, CVxMatte>);

} // namespace

CVxMatteDesc::CVxMatteDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMatteDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxMatteDesc::DeclareParams()
{
    // The default of 0.0 makes CVxMatte pass the input through until this is raised. The sizes at
    // 600 and 700 start at their minimum, 8.
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(200, 15.0, 3.0, 30.0);
    DeclareFloatParam(300, 0.1, 0.1, 10.0);
    DeclareFloatParam(400, 0.5, 0.1, 10.0);
    DeclareIntParam(500, 1, 1, 10);
    DeclareIntParam(600, 8, 8, 128);
    DeclareIntParam(700, 8, 8, 128);
    DeclareIntParam(800, 4, 2, 32);
}
