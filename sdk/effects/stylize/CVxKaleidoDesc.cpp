/*
 * Registers "kaleido" and declares its parameters: 100 to 400 shape the mesh in
 * CVxKaleido::BuildMesh, and the others are the ids its constructor hands to the base.
 */
#include "CVxKaleidoDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxKaleido_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kKaleidoRegistration(
    "kaleido", VxCreateVideoEffectDescriptor<CVxKaleidoDesc>,
    VxCreateVideoEffect<CVxKaleidoDesc, CVxKaleido>);

} // namespace

CVxKaleidoDesc::CVxKaleidoDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxKaleidoDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxKaleidoDesc::DeclareParams()
{
    DeclareFloatParam(400, 0.0, -360.0, 360.0);
    // The lower bound of 0.01, here and for 900, stays above the zero at which CVxKaleido passes
    // the input through.
    DeclareFloatParam(100, 1.0, 0.01, 1000.0);
    DeclareFloatParam(200, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(300, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(900, 1.0, 0.01, 1000.0);
    DeclareFloatParam(600, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(700, 0.0, -5000.0, 5000.0);
    DeclareFloatParam(500, 0.0, -360.0, 360.0);
    DeclareMenuParam(800, 0, 3);
}
