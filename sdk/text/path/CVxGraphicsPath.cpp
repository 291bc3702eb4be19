#include "CVxGraphicsPath.h"

#include "CVxMessageLogger.h"
#include "VxPathVectors_p.h"

#include <QPainterPath>

using namespace VxPathVectors;

void CVxGraphicsPath::moveTo(const CVxPointF& p)
{
    if (!m_elements.empty() && m_elements.back() == VxPathMoveTo) {
        m_points.back() = p;
        return;
    }
    m_elements.push_back(VxPathMoveTo);
    m_subpathStart = std::int32_t(m_points.size());
    m_points.push_back(p);
}

void CVxGraphicsPath::openSubpathIfNone()
{
    if (m_subpathStart < 0)
        moveTo({ 0, 0 });
}

void CVxGraphicsPath::lineTo(const CVxPointF& p)
{
    openSubpathIfNone();
    if (samePoint(p, m_points.back()))
        return;
    m_elements.push_back(VxPathLineTo);
    m_points.push_back(p);
    m_changed = true;
}

void CVxGraphicsPath::quadTo(const CVxPointF& control, const CVxPointF& p)
{
    openSubpathIfNone();
    m_elements.push_back(VxPathQuadTo);
    m_points.push_back(control);
    m_points.push_back(p);
    m_changed = true;
}

void CVxGraphicsPath::cubicTo(const CVxPointF& control1, const CVxPointF& control2, const CVxPointF& p)
{
    openSubpathIfNone();
    m_elements.push_back(VxPathCubicTo);
    m_points.push_back(control1);
    m_points.push_back(control2);
    m_points.push_back(p);
    m_changed = true;
}

bool CVxGraphicsPath::isEmpty() const
{
    return m_elements.empty() || (m_elements.size() == 1 && m_elements.front() == VxPathMoveTo);
}

CVxRefPtr<CVxGraphicsPath> CVxGraphicsPath::fromQPainterPath(const QPainterPath& source)
{
    CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    if (source.isEmpty())
        return path;
    CVxPointF curve[3];
    int curvePoints = 0;
    for (int i = 0; i < source.elementCount(); ++i) {
        const QPainterPath::Element element = source.elementAt(i);
        const CVxPointF p { float(element.x), float(element.y) };
        switch (element.type) {
        case QPainterPath::MoveToElement:
            path->moveTo(p);
            break;
        case QPainterPath::LineToElement:
            path->lineTo(p);
            break;
        case QPainterPath::CurveToElement:
            curve[0] = p;
            curvePoints = 1;
            break;
        case QPainterPath::CurveToDataElement:
            curve[curvePoints] = p;
            if (curvePoints == 2) {
                path->cubicTo(curve[0], curve[1], curve[2]);
                curvePoints = 0;
            } else {
                ++curvePoints;
            }
            break;
        default:
            CVxMessageLogger().warning("Unknown QPainterPath element!");
            break;
        }
    }
    return path;
}

QPainterPath CVxGraphicsPath::toQPainterPath() const
{
    QPainterPath out;
    if (isEmpty())
        return out;
    const CVxPointF* p = m_points.data();
    const auto qt = [](const CVxPointF& point) { return QPointF(point.x, point.y); };
    for (const std::uint8_t element : m_elements) {
        switch (element) {
        case VxPathMoveTo:
            out.moveTo(qt(p[0]));
            p += 1;
            break;
        case VxPathLineTo:
            out.lineTo(qt(p[0]));
            p += 1;
            break;
        case VxPathQuadTo:
            out.quadTo(qt(p[0]), qt(p[1]));
            p += 2;
            break;
        default:
            out.cubicTo(qt(p[0]), qt(p[1]), qt(p[2]));
            p += 3;
            break;
        }
    }
    return out;
}
