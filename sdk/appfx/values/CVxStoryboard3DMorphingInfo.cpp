/*
 * Blends two sets of morph weights over the union of their names, stepping instead when the other
 * value is of another kind.
 */
#include "CVxStoryboard3DMorphingInfo.h"

void CVxStoryboard3DMorphingInfo::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* morphing = dynamic_cast<CVxStoryboard3DMorphingInfo*>(other);
    if (!out || !morphing) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    CVxRefPtr<CVxStoryboard3DMorphingInfo> result(new CVxStoryboard3DMorphingInfo);
    for (const auto& [name, w0] : m_weights) {
        const auto it = morphing->m_weights.find(name);
        const float w1 = it == morphing->m_weights.end() ? 0.0f : it->second;
        result->m_weights.emplace(name, w0 + (w1 - w0) * t);
    }
    // emplace skips names the first loop entered, so this adds just those missing here: 0.8 at t =
    // 0.25 gives 0.2.
    for (const auto& [name, w1] : morphing->m_weights)
        result->m_weights.emplace(name, w1 * t);
    *out = result;
}
