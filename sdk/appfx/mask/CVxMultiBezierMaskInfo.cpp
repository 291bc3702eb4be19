#include "CVxMultiBezierMaskInfo.h"

#include "VxLerp_p.h"

namespace {

SVxBezierMaskEntry blended(const SVxBezierMaskEntry& a, const SVxBezierMaskEntry& b, float t)
{
    if (a.nodes.size() != b.nodes.size() || a.flag != b.flag || a.mode != b.mode)
        return t < 1.0f ? a : b;
    return SVxBezierMaskEntry { VxBlendBezierNodes(a.nodes, b.nodes, t), VxLerp(a.blurRadius1, b.blurRadius1, t),
        VxLerp(a.blurRadius2, b.blurRadius2, t), VxLerp(a.expansion, b.expansion, t), VxLerp(a.opacity, b.opacity, t),
        a.flag, a.mode };
}

} // namespace

void CVxMultiBezierMaskInfo::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* info = dynamic_cast<CVxMultiBezierMaskInfo*>(other);
    if (!out || !info || info->m_masks.size() != m_masks.size()) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    CVxRefPtr<CVxMultiBezierMaskInfo> result(new CVxMultiBezierMaskInfo);
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        result->m_masks.push_back(blended(m_masks[i], info->m_masks[i], t));
    *out = result;
}
