/*
 * Makes "shape" available under its name and describes it to the host. The registration object
 * ties the name to creators for the descriptor and the effect. The descriptor then supplies the
 * flags, a new context for each CreateContext call and the parameter list, whose numeric ids are
 * the keys for reading the settings.
 */
#include "CVxShapeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxShape_p.h"
#include "CVxShapeContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kShapeRegistration(
    "shape", VxCreateVideoEffectDescriptor<CVxShapeDesc>, VxCreateVideoEffect<CVxShapeDesc, CVxShape>);

} // namespace

CVxShapeDesc::CVxShapeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxShapeDesc::GetFlags()
{
    // The context flag belongs with CreateContext: the outline and its key live in a
    // CVxShapeContext, not in the effect.
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxShapeDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxShapeContext(this));
    return VxResultSuccess;
}

void CVxShapeDesc::DeclareParams()
{
    DeclareMenuParam(100, 0, 3);
    DeclareFloatArrayParam(-100);
    DeclareFloatParam(200, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(300, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(400, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(500, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(600, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(700, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(800, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(900, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1000, 0.0, -100000.0, 100000.0);
    // These three cannot go below 0, unlike the other float parameters declared here.
    DeclareFloatParam(1100, 0.0, 0.0, 100000.0);
    DeclareFloatParam(1200, 0.0, 0.0, 100000.0);
    DeclareFloatParam(1300, 0.0, 0.0, 100000.0);
    DeclareStringParam(1400, 0, CVxString());
    DeclareMenuParam(1500, 0, 2);
    DeclareColorParam(1600, 1.0f, 1.0f, 1.0f, 1.0f);
    DeclareStringParam(1700, 0, CVxString());
    DeclareBooleanParam(1800, 1);
}
