/*
 * Gives the separable blur base a box kernel and the choice of axes to run it over.
 */
#include "CVxBoxBlur_p.h"

#include "IVxEffectSettings.h"

namespace {

enum EBoxOrientation : std::uint32_t { kBothWays = 0, kVerticalOnly = 1, kHorizontalOnly = 2 };

} // namespace

CVxBoxBlur::CVxBoxBlur()
    : CVxSeparableBlur(ComputeBoxKernel)
{
}

CVxSeparableBlur::SBlurAxes CVxBoxBlur::BlurredAxes(IVxEffectSettings* settings)
{
    const std::uint32_t orientation = settings->GetMenuParam(300);
    // Menu value 1 gives { false, true }, so only the second axis is blurred.
    return { orientation != kVerticalOnly, orientation != kHorizontalOnly };
}
