// The registry row of "ar scene": its descriptor; the effect object is not built yet.
#include "CVxARSceneDesc_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kARSceneRegistration(
    "ar scene", VxCreateVideoEffectDescriptor<CVxARSceneDesc>, nullptr);

} // namespace
