#pragma once

#include "CVxFxArbitraryData.h"

#include <cstdint>
#include <vector>

enum EVxMaskRegionType : std::int32_t {
    VxMaskRegionPolygon = 0,
    VxMaskRegionCubicCurve = 1,
    VxMaskRegionEllipse = 2,
    VxMaskRegionMirror = 3,
};

// One region of a mask with its own transform. Only the fields of its type mean anything; the
// value does not interpret coordinates, the effects that draw it do. Plain value.
struct SVxMaskRegion {
    std::int32_t regionType = VxMaskRegionPolygon;
    // x, y pairs of a polygon or a cubic curve.
    std::vector<float> points;
    struct {
        float centerX = 0, centerY = 0, a = 0, b = 0, theta = 0;
    } ellipse;
    struct {
        float centerX = 0, centerY = 0, distance = 0, theta = 0;
    } mirror;
    float anchorX = 0, anchorY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float tx = 0, ty = 0;
};

// The regions of a mask ("Region Data", "Region Info").
class CVxMaskGeneratorRegionInfo final : public CVxFxArbitraryData {
public:
    std::vector<SVxMaskRegion>& regions() { return m_regions; }
    const std::vector<SVxMaskRegion>& regions() const { return m_regions; }
    bool isEmpty() const { return m_regions.empty(); }
    void assignRegions(const CVxMaskGeneratorRegionInfo& other);

    // Blends region by region when both have the same regions (count, valid type, point count),
    // otherwise the step rule.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;

private:
    std::vector<SVxMaskRegion> m_regions;
};
