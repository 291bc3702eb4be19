// The registry row of "gpu_transform2d", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxGpuTransform2DDesc_p.h"
#include "CVxGpuTransform2D_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGpuTransform2DRegistration("gpu_transform2d",
    VxCreateVideoEffectDescriptor<CVxGpuTransform2DDesc>,
    VxCreateVideoEffect<CVxGpuTransform2DDesc, CVxGpuTransform2D>);

} // namespace
