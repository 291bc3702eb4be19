// The registry row of "gpu_interlacing", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGPUInterlacingDesc_p.h"
#include "CVxGPUInterlacing_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGpuInterlacingRegistration("gpu_interlacing",
    VxCreateVideoEffectDescriptor<CVxGPUInterlacingDesc>,
    VxCreateVideoEffect<CVxGPUInterlacingDesc, CVxGPUInterlacing>);

} // namespace
