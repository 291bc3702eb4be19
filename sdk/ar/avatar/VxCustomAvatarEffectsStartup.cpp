// The registry row of "custom avatar".
#include "CVxBuiltinEffectRegistration.h"
#include "CVxCustomAvatarDesc_p.h"
#include "CVxCustomAvatar_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// A static object tying the effect's name to two creators, one for its descriptor and one for the
// effect.
const CVxBuiltinVideoEffectRegistration kCustomAvatarRegistration("custom avatar",
    VxCreateVideoEffectDescriptor<CVxCustomAvatarDesc>, VxCreateVideoEffect<CVxCustomAvatarDesc, CVxCustomAvatar>);

} // namespace
