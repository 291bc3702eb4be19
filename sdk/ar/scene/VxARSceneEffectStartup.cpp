// The effect creator of the registry row "ar scene", whose descriptor is registered with it. Like
// every row made with VxCreateVideoEffect, the scene is refused without a resource manager.
#include "CVxARSceneDesc_p.h"
#include "CVxARScene_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kARSceneEffectRegistration(
    "ar scene", nullptr, VxCreateVideoEffect<CVxARSceneDesc, CVxARScene>);

} // namespace
