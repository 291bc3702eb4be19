#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"

#include <array>
#include <cstdint>
#include <vector>

// One setting of a makeup; only kinds 0 and 1 carry the second text. As a layer of a custom
// makeup: text is its id, kind 0 a 3D layer and 1 a colour lookup, and the second text its source.
struct SVxMakeupItem {
    CVxString text;
    std::int32_t value = 0;
    std::int32_t kind = 0;
    CVxString secondText;
    float intensity = 0;
    std::array<float, 4> colour {};
    // 3D layers hand it to their scene's material unchanged.
    double furtherValue = 0;
};

// As a feature of a custom makeup, name is the feature ("lip", ...).
struct SVxMakeup {
    CVxString name;
    std::vector<SVxMakeupItem> items;
    std::array<float, 4> colour {};
    float intensity = 0;
};

// The makeups that the makeup effect applies. Steps between keyframes.
class CVxMakeupEffectInfo final : public CVxFxArbitraryData {
public:
    std::vector<SVxMakeup>& makeups() { return m_makeups; }
    const std::vector<SVxMakeup>& makeups() const { return m_makeups; }

private:
    std::vector<SVxMakeup> m_makeups;
};
