#pragma once

#include "CVxSeparableBlur_p.h"

// "box blur": the separable blur with a flat kernel of half-width radius, in both directions, only
// vertically or only horizontally (parameter 300: 0, 1 or 2).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBoxBlur : public CVxSeparableBlur {
public:
    CVxBoxBlur();

protected:
    SBlurAxes BlurredAxes(IVxEffectSettings* settings) override;
};
