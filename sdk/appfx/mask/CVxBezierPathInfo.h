#pragma once

#include "CVxFxArbitraryData.h"
#include "SVxBezierPoint.h"

// One closed path of cubic Bezier nodes ("pathInfo").
class CVxBezierPathInfo final : public CVxFxArbitraryData {
public:
    VxBezierPathNodes& nodes() { return m_nodes; }
    const VxBezierPathNodes& nodes() const { return m_nodes; }
    void assignNodes(const CVxBezierPathInfo& other) { m_nodes = other.m_nodes; }
    void subdivideSegment(std::size_t k, float t) { VxSubdivideBezierSegment(&m_nodes, k, t); }

    // The path with fewer nodes is first split until the counts agree; an empty path on either
    // side gives an empty path.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;

private:
    VxBezierPathNodes m_nodes;
};
