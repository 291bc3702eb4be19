// The registry row of "storyboard3d", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DDesc_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kStoryboard3DRegistration(
    "storyboard3d", VxCreateVideoEffectDescriptor<CVxStoryboard3DDesc>,
    VxCreateVideoEffect<CVxStoryboard3DDesc, CVxStoryboard3D>);

} // namespace
