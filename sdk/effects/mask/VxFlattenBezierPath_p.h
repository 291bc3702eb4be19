#pragma once

#include "CVxGraphicsPath.h"
#include "SVxBezierPoint.h"

// Points per curved segment of a flattened mask path.
constexpr int kVxBezierMaskCurveSteps = 80;

// The closed path through the nodes as one polygon: a segment whose four points lie on one line
// contributes its start, a curved one kVxBezierMaskCurveSteps points from its start on; its end
// starts the next segment, the last returning to node 0. Null without nodes, or when no node has
// finite coordinates (nodes with any non-finite coordinate are left out).
CVxRefPtr<CVxGraphicsPath> VxFlattenBezierPath(const VxBezierPathNodes& nodes);
