// The registry row of "storyboard", filled before main.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxStoryboard.h"
#include "CVxStoryboardDesc.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kStoryboardRegistration("storyboard",
    VxCreateVideoEffectDescriptor<CVxStoryboardDesc>, VxCreateVideoEffect<CVxStoryboardDesc, CVxStoryboard>);

} // namespace
