// The registry row of "gpu_interlacing", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGPUInterlacingDesc_p.h"
#include "CVxGPUInterlacing_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kRegistration("gpu_interlacing",
    VxCreateVideoEffectDescriptor<CVxGPUInterlacingDesc>,
    VxCreateVideoEffect<CVxGPUInterlacingDesc, CVxGPUInterlacing>);

} // namespace
