#include "CVxMaskGeneratorRegionInfo.h"

#include "VxLerp_p.h"

namespace {

bool compatible(const std::vector<SVxMaskRegion>& a, const std::vector<SVxMaskRegion>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool validType = a[i].regionType >= VxMaskRegionPolygon && a[i].regionType <= VxMaskRegionMirror;
        if (!validType || a[i].regionType != b[i].regionType || a[i].points.size() != b[i].points.size())
            return false;
    }
    return true;
}

SVxMaskRegion blended(const SVxMaskRegion& a, const SVxMaskRegion& b, float t)
{
    SVxMaskRegion r;
    r.regionType = a.regionType;
    switch (a.regionType) {
    case VxMaskRegionPolygon:
    case VxMaskRegionCubicCurve:
        r.points.resize(a.points.size());
        for (std::size_t i = 0; i < a.points.size(); ++i)
            r.points[i] = VxLerp(a.points[i], b.points[i], t);
        break;
    case VxMaskRegionEllipse:
        r.ellipse = { VxLerp(a.ellipse.centerX, b.ellipse.centerX, t), VxLerp(a.ellipse.centerY, b.ellipse.centerY, t),
            VxLerp(a.ellipse.a, b.ellipse.a, t), VxLerp(a.ellipse.b, b.ellipse.b, t),
            VxLerp(a.ellipse.theta, b.ellipse.theta, t) };
        break;
    default:
        r.mirror = { VxLerp(a.mirror.centerX, b.mirror.centerX, t), VxLerp(a.mirror.centerY, b.mirror.centerY, t),
            VxLerp(a.mirror.distance, b.mirror.distance, t), VxLerp(a.mirror.theta, b.mirror.theta, t) };
        break;
    }
    r.anchorX = VxLerp(a.anchorX, b.anchorX, t);
    r.anchorY = VxLerp(a.anchorY, b.anchorY, t);
    r.scaleX = VxLerp(a.scaleX, b.scaleX, t);
    r.scaleY = VxLerp(a.scaleY, b.scaleY, t);
    r.rotation = VxLerp(a.rotation, b.rotation, t);
    r.tx = VxLerp(a.tx, b.tx, t);
    r.ty = VxLerp(a.ty, b.ty, t);
    return r;
}

} // namespace

void CVxMaskGeneratorRegionInfo::assignRegions(const CVxMaskGeneratorRegionInfo& other)
{
    if (&other != this)
        m_regions = other.m_regions;
}

void CVxMaskGeneratorRegionInfo::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* info = dynamic_cast<CVxMaskGeneratorRegionInfo*>(other);
    if (!out || !info || !compatible(m_regions, info->m_regions)) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    CVxRefPtr<CVxMaskGeneratorRegionInfo> result(new CVxMaskGeneratorRegionInfo);
    for (std::size_t i = 0; i < m_regions.size(); ++i)
        result->m_regions.push_back(blended(m_regions[i], info->m_regions[i], t));
    *out = result;
}
