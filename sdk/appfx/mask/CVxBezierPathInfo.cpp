#include "CVxBezierPathInfo.h"

namespace {

// The shorter list, split at the middle of every other segment until it has count nodes.
VxBezierPathNodes grownTo(VxBezierPathNodes nodes, std::size_t count)
{
    const std::size_t splits = count - nodes.size();
    std::size_t k = 0;
    for (std::size_t i = 0; i < splits; ++i) {
        if (k >= nodes.size())
            k = 0;
        VxSubdivideBezierSegment(&nodes, k, 0.5f);
        k += 2;
    }
    return nodes;
}

} // namespace

void CVxBezierPathInfo::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* path = dynamic_cast<CVxBezierPathInfo*>(other);
    if (!out || !path) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    CVxRefPtr<CVxBezierPathInfo> result(new CVxBezierPathInfo);
    // Nothing to blend toward or from: splitting an empty path never adds a node.
    if (!m_nodes.empty() && !path->m_nodes.empty()) {
        const std::size_t count = std::max(m_nodes.size(), path->m_nodes.size());
        result->m_nodes = VxBlendBezierNodes(grownTo(m_nodes, count), grownTo(path->m_nodes, count), t);
    }
    *out = result;
}
