// The registry row of "graph renderer", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGraphRenderer.h"
#include "CVxGraphRendererDesc_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGraphRendererRegistration("graph renderer",
    VxCreateVideoEffectDescriptor<CVxGraphRendererDesc>, VxCreateVideoEffect<CVxGraphRendererDesc, CVxGraphRenderer>);

} // namespace
