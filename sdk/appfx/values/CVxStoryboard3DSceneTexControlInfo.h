#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "CVxVector4D.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <unordered_map>

// How one texture of a 3D scene is driven; the makeup effect fills it and the 3D storyboard gives
// its fields their meaning.
struct SVxStoryboard3DTexControl {
    std::array<CVxString, 2> texts;
    bool flag = false;
    CVxVector4D vector;
    float value = 0;
    std::int32_t code = 0;
};

// Texture controls of a 3D scene by texture name. Steps between keyframes.
class CVxStoryboard3DSceneTexControlInfo final : public CVxFxArbitraryData {
public:
    using Controls = std::unordered_map<CVxString, SVxStoryboard3DTexControl>;

    Controls& controls() { return m_controls; }
    const Controls& controls() const { return m_controls; }

private:
    Controls m_controls;
};
