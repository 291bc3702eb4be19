#pragma once

#include "CVxString.h"

#include <vector>

// The numbers of a comma-separated list as the lens effects read their camera matrices and
// distortion coefficients: empty parts are skipped, a part that is not a number reads as 0.
std::vector<float> VxLensNumberList(const CVxString& text);
