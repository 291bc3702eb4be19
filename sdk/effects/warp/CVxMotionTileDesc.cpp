/*
 * Registers "motion tile" with creators for its descriptor and effect, and declares the centre,
 * sizes, phase and switches.
 */
#include "CVxMotionTileDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMotionTile_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMotionTileRegistration(
    "motion tile", VxCreateVideoEffectDescriptor<CVxMotionTileDesc>,
    VxCreateVideoEffect<CVxMotionTileDesc, CVxMotionTile>);

} // namespace

CVxMotionTileDesc::CVxMotionTileDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMotionTileDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

void CVxMotionTileDesc::DeclareParams()
{
    // The centre may be negative, which moves it left or up from the middle.
    DeclareFloatParam(100, 0.0, -1000000.0, 1000000.0);
    DeclareFloatParam(200, 0.0, -1000000.0, 1000000.0);
    // Tile and canvas sizes are percentages; the lower bound of 0.01 keeps them above zero, and
    // 100 means the input's own size.
    DeclareFloatParam(300, 100.0, 0.01, 1000000.0);
    DeclareFloatParam(400, 100.0, 0.01, 1000000.0);
    DeclareFloatParam(500, 100.0, 0.01, 1000000.0);
    DeclareFloatParam(600, 100.0, 0.01, 1000000.0);
    DeclareFloatParam(800, 0.0, -1000000.0, 1000000.0);
    DeclareBooleanParam(700, 0);
    DeclareBooleanParam(900, 0);
}
