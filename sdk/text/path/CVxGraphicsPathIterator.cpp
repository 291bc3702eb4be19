#include "CVxGraphicsPathIterator.h"

#include "CVxGraphicsPath.h"
#include "VxPathVectors_p.h"

using namespace VxPathVectors;

CVxGraphicsPathIterator::CVxGraphicsPathIterator(const CVxGraphicsPath* path, std::int32_t closingMode)
    : m_closing(closingMode != 0)
{
    if (!path || path->isEmpty())
        return;
    m_element = path->elements().data();
    m_elementsEnd = m_element + path->elements().size();
    m_point = path->points().data();
}

bool CVxGraphicsPathIterator::closingDue() const
{
    return m_closing && m_open && !samePoint(m_point[-1], m_subpathStart);
}

std::int32_t CVxGraphicsPathIterator::deliverClosingLine(CVxPointF out[4])
{
    out[0] = m_point[-1];
    out[1] = m_subpathStart;
    m_open = false;
    return VxIterLine;
}

std::int32_t CVxGraphicsPathIterator::next(CVxPointF out[4])
{
    if (m_element == m_elementsEnd) {
        // A trailing moveTo leaves nothing open, so no closing line follows it.
        if (m_element && !m_endClosed && m_element[-1] != VxPathMoveTo && closingDue()) {
            m_endClosed = true;
            return deliverClosingLine(out);
        }
        return VxIterDone;
    }
    const std::uint8_t element = *m_element;
    if (element == VxPathMoveTo) {
        if (closingDue())
            return deliverClosingLine(out);
        m_subpathStart = m_point[0];
        ++m_element;
        ++m_point;
        if (m_element == m_elementsEnd) {
            m_open = false;
            return VxIterDone;
        }
        m_open = true;
        out[0] = m_subpathStart;
        return VxIterMoveTo;
    }
    const int count = element == VxPathLineTo ? 1 : element == VxPathQuadTo ? 2 : 3;
    out[0] = m_point[-1];
    for (int i = 0; i < count; ++i)
        out[i + 1] = m_point[i];
    m_point += count;
    ++m_element;
    return element;
}
