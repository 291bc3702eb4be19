#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxPointF.h"

#include <vector>

// The face points that the AR scene effect publishes for a frame (106 of them). Steps between
// keyframes.
class CVxFaceLandmarks2D final : public CVxFxArbitraryData {
public:
    std::vector<CVxPointF>& points() { return m_points; }
    const std::vector<CVxPointF>& points() const { return m_points; }

private:
    std::vector<CVxPointF> m_points;
};
