#pragma once

#include "CVxPointF.h"

#include <cstdint>

class CVxGraphicsPath;

enum EVxPathSegmentType : std::int32_t {
    VxIterMoveTo = 0,
    VxIterLine = 1,
    VxIterQuadratic = 2,
    VxIterCubic = 3,
    VxIterDone = 4,
};

// Walks a path as segments, each with its start point. In closing mode every subpath that does
// not end at its first point gets a closing line before the next subpath starts and at the end;
// a trailing moveTo is never delivered. Reads the path's arrays in place: the path must not change
// while the iterator is used.
class CVxGraphicsPathIterator {
public:
    // A null or empty path is done at once.
    CVxGraphicsPathIterator(const CVxGraphicsPath* path, std::int32_t closingMode);

    // Writes the segment's points (moveTo: the point; line: from, to; quadratic: from, control,
    // to; cubic: from, control, control, to) and answers its type, VxIterDone when none is left.
    std::int32_t next(CVxPointF out[4]);

private:
    // A closing line is due from the last point back to the open subpath's first point.
    bool closingDue() const;
    std::int32_t deliverClosingLine(CVxPointF out[4]);

    bool m_closing;
    const std::uint8_t* m_element = nullptr;
    const std::uint8_t* m_elementsEnd = nullptr;
    const CVxPointF* m_point = nullptr;
    CVxPointF m_subpathStart;
    // A subpath was opened and has not been closed yet.
    bool m_open = false;
    bool m_endClosed = false;
};
