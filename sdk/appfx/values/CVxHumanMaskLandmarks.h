#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxVector4D.h"

#include <array>
#include <cstdint>
#include <vector>

// One person found by the detection; the effects that fill it give the groups their meaning.
struct SVxHumanMaskPerson {
    std::vector<float> landmarks2D; // x, y pairs
    std::vector<float> landmarks3D; // x, y, z triples
    std::array<CVxVector4D, 4> groups;
    std::int32_t value = 0;
};

// The people of one landmark layout: the AR scene effect files people of 106 landmarks under code
// 0 and people of 134 under code 1.
struct SVxHumanMaskGroup {
    std::int32_t code = 0;
    std::vector<SVxHumanMaskPerson> people;
};

// The people that the human detection publishes for a frame. Steps between keyframes.
class CVxHumanMaskLandmarks final : public CVxFxArbitraryData {
public:
    using Detection = std::array<std::int32_t, 4>;
    using Groups = std::array<SVxHumanMaskGroup, 2>;

    // Copied as they are from the detection result.
    Detection& detection() { return m_detection; }
    const Detection& detection() const { return m_detection; }
    Groups& groups() { return m_groups; }
    const Groups& groups() const { return m_groups; }

private:
    Detection m_detection {};
    Groups m_groups;
};
