/*
 * Registers "kaleido radial" during static initialisation, tying the name to creators for the
 * descriptor and the effect, and gives the descriptor its flags and numbered parameters.
 */
#include "CVxKaleidoRadialDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxKaleidoRadial_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kKaleidoRadialRegistration(
    "kaleido radial", VxCreateVideoEffectDescriptor<CVxKaleidoRadialDesc>,
    VxCreateVideoEffect<CVxKaleidoRadialDesc, CVxKaleidoRadial>);

} // namespace

CVxKaleidoRadialDesc::CVxKaleidoRadialDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxKaleidoRadialDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxKaleidoRadialDesc::DeclareParams()
{
    // Each float is declared as id, default, lowest and highest value, so parameter 100 starts at
    // 6 and stays within 2 to 24.
    DeclareFloatParam(100, 6.0, 2.0, 24.0);
    DeclareFloatParam(200, 1.0, 0.01, 1000.0);
    DeclareFloatParam(300, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(400, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(600, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(700, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(500, 0.0, -360.0, 360.0);
    DeclareFloatParam(900, 0.0, -360.0, 360.0);
    DeclareMenuParam(800, 0, 3);
}
