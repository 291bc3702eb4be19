#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxVector3D.h"

#include <array>
#include <vector>

// The face that the AR scene effect fits to a frame for its 3D storyboard, as three point sets (of
// 106, 6 and 134 points when it fills them). Steps between keyframes.
class CVxStoryboard3DFakeFaceLandmarks final : public CVxFxArbitraryData {
public:
    using PointSets = std::array<std::vector<CVxVector3D>, 3>;

    PointSets& pointSets() { return m_pointSets; }
    const PointSets& pointSets() const { return m_pointSets; }

private:
    PointSets m_pointSets;
};
