#pragma once

#include "CVxSeparableBlur_p.h"

// "gaussian blur": the separable blur with a Gaussian kernel of standard deviation radius / 2 in
// both directions.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGaussianBlur : public CVxSeparableBlur {
public:
    CVxGaussianBlur();
};
