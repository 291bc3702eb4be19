// The registry row of "gpu_compositor", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGpuCompositorDesc_p.h"
#include "CVxGpuCompositor_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGpuCompositorRegistration("gpu_compositor",
    VxCreateVideoEffectDescriptor<CVxGpuCompositorDesc>, VxCreateVideoEffect<CVxGpuCompositorDesc, CVxGpuCompositor>);

} // namespace
