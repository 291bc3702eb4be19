#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"

#include <array>
#include <cstdint>
#include <vector>

// One animation of a 3D scene; the 3D storyboard gives its fields their meaning.
struct SVxStoryboard3DSceneAnim {
    std::array<CVxString, 2> names;
    std::int32_t code = 0;
    CVxString text;
    std::array<float, 2> values {};
};

// The animations a 3D scene plays. Steps between keyframes.
class CVxStoryboard3DSceneAnimInfo final : public CVxFxArbitraryData {
public:
    std::vector<SVxStoryboard3DSceneAnim>& animations() { return m_animations; }
    const std::vector<SVxStoryboard3DSceneAnim>& animations() const { return m_animations; }

private:
    std::vector<SVxStoryboard3DSceneAnim> m_animations;
};
