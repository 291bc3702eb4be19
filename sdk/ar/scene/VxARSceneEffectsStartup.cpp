// The registry row of "ar scene". Like every row made with VxCreateVideoEffect, the scene is refused
// without a resource manager.
#include "CVxARSceneDesc_p.h"
#include "CVxARScene_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kARSceneRegistration(
    "ar scene", VxCreateVideoEffectDescriptor<CVxARSceneDesc>, VxCreateVideoEffect<CVxARSceneDesc, CVxARScene>);

} // namespace
