#include "CVxAlphaEdgeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxAlphaEdge_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kAlphaEdgeRegistration(
    "alpha edge", VxCreateVideoEffectDescriptor<CVxAlphaEdgeDesc>, VxCreateVideoEffect<CVxAlphaEdgeDesc, CVxAlphaEdge>);

} // namespace

CVxAlphaEdgeDesc::CVxAlphaEdgeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAlphaEdgeDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxAlphaEdgeDesc::DeclareParams()
{
    DeclareStringParam(100, 0, CVxString());
    DeclareFloatParam(200, 0.5, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareFloatParam(400, 10.0, 0.0, 10.0);
    DeclareColorParam(500, 1.0f, 1.0f, 1.0f, 1.0f);
    DeclareBooleanParam(600, 0);
    DeclareBooleanParam(800, 0);
    DeclareFloatParam(700, 0.5, 0.0, 1.0);
}
