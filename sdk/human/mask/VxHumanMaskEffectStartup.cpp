// The effect of "human mask", whose descriptor the built-in effects' library registers (its users
// there draw through it by name).
#include "CVxBuiltinEffectRegistration.h"
#include "CVxHumanMaskEffectDesc_p.h"
#include "CVxHumanMaskEffect_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHumanMaskEffectRegistration(
    "human mask", nullptr, VxCreateVideoEffect<CVxHumanMaskEffectDesc, CVxHumanMaskEffect>);

} // namespace
