// The registry row of "gpu_resizer", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGPUResizerDesc_p.h"
#include "CVxGPUResizer_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGpuResizerRegistration("gpu_resizer",
    VxCreateVideoEffectDescriptor<CVxGPUResizerDesc>, VxCreateVideoEffect<CVxGPUResizerDesc, CVxGPUResizer>);

} // namespace
