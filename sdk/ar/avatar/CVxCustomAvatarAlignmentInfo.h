#pragma once

#include "CVxFxArbitraryData.h"

#include <array>

// The value the custom avatar's descriptor makes for its object parameter 500: nine floats, all 0,
// that nothing in the SDK reads; it steps between keyframes.
class CVxCustomAvatarAlignmentInfo final : public CVxFxArbitraryData {
public:
    std::array<float, 9> values {};
};
