/*
 * Registers "edge" and declares the settings that CVxEdge reads by number, along with the two
 * effects it runs as steps.
 */
#include "CVxEdgeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxEdge_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kEdgeRegistration("edge", VxCreateVideoEffectDescriptor<CVxEdgeDesc>,
    VxCreateVideoEffect<CVxEdgeDesc, CVxEdge>);

} // namespace

CVxEdgeDesc::CVxEdgeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxEdgeDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxEdgeDesc::HasSubEffects()
{
    return true;
}

// These names match the ones CVxEdge asks for: the first when smoothing, the second for the glow.
void CVxEdgeDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "bilateral filter", "gaussian blur" };
}

void CVxEdgeDesc::DeclareParams()
{
    // The ids are the contract with CVxEdge. 700 matters only while 800 is on, and 900 overrides
    // the values of 200 to 500.
    DeclareStringParam(100, 0, CVxString());
    DeclareFloatParam(200, 0.5, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareFloatParam(400, 1.0, 0.0, 10.0);
    DeclareColorParam(500, 1.0f, 1.0f, 1.0f, 1.0f);
    DeclareBooleanParam(600, 0);
    DeclareFloatParam(700, 0.5, 0.0, 1.0);
    DeclareBooleanParam(800, 0);
    DeclareBooleanParam(900, 0);
}
