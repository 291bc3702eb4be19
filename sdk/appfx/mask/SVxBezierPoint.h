#pragma once

#include <vector>

// A point of a closed cubic Bezier path: the node itself and the control points of the segment that
// ends at it (backward) and of the one that starts at it (forward). Plain value.
struct SVxBezierPoint {
    float endPtX = 0, endPtY = 0;
    float bwdCtlPtX = 0, bwdCtlPtY = 0;
    float fwdCtlPtX = 0, fwdCtlPtY = 0;
};

using VxBezierPathNodes = std::vector<SVxBezierPoint>;

// Splits segment k (node k to node k + 1, node 0 after the last) at t, inserting a node after k.
// Nothing for an empty path or a k past the last node.
void VxSubdivideBezierSegment(VxBezierPathNodes* nodes, std::size_t k, float t);
// Node by node, every float blended; the lists need equal lengths.
VxBezierPathNodes VxBlendBezierNodes(const VxBezierPathNodes& a, const VxBezierPathNodes& b, float t);
