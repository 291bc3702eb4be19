#pragma once

#include "CVxFxArbitraryData.h"
#include "SVxBezierPoint.h"

#include <cstdint>
#include <vector>

// One mask of the multi Bezier mask effect. Plain value.
struct SVxBezierMaskEntry {
    VxBezierPathNodes nodes;
    float blurRadius1 = 0;
    float blurRadius2 = 0;
    // The outline grows by twice this, shrinks when it is negative.
    float expansion = 0;
    float opacity = 0;
    bool flag = false;
    std::int32_t mode = 0;
};

// The masks of the multi Bezier mask effect.
class CVxMultiBezierMaskInfo final : public CVxFxArbitraryData {
public:
    std::vector<SVxBezierMaskEntry>& masks() { return m_masks; }
    const std::vector<SVxBezierMaskEntry>& masks() const { return m_masks; }

    // Mask by mask for equal mask counts: blended where node count, flag and mode agree, else
    // stepped; different counts step whole.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;

private:
    std::vector<SVxBezierMaskEntry> m_masks;
};
