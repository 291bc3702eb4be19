// The registry row of "host_gpu_copier", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxHostGPUCopierDesc_p.h"
#include "CVxHostGPUCopier_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHostGpuCopierRegistration("host_gpu_copier",
    VxCreateVideoEffectDescriptor<CVxHostGPUCopierDesc>, VxCreateVideoEffect<CVxHostGPUCopierDesc, CVxHostGPUCopier>);

} // namespace
