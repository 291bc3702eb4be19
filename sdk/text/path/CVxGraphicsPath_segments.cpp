// The segment table: each subpath as a closed chain of non-degenerate segments with the tangents
// and join data at every vertex. Collinear curves become lines, split where they double back, so
// that the stroker never offsets a curve whose tangent flips.
#include "CVxGraphicsPath.h"
#include "VxPathTurns.h"
#include "VxPathVectors_p.h"
#include "VxPolynomialRoots.h"
#include "VxVector2D.h"

#include <cmath>

using namespace VxPathVectors;

namespace {

constexpr float kDegenerate = 1e-12f;

bool isDegenerate(const CVxVector2D& v)
{
    return squaredLength(v) <= kDegenerate;
}

class CSegmentCollector {
public:
    explicit CSegmentCollector(std::vector<SVxPathSegment>& out)
        : m_out(out)
    {
    }

    void line(const CVxPointF& from, const CVxPointF& to)
    {
        SVxPathSegment segment;
        segment.kind = VxSegmentLine;
        segment.p0 = from;
        segment.p1 = to;
        m_out.push_back(segment);
    }

    void polyline(const CVxPointF& from, const CVxPointF* through, int count, const CVxPointF& to)
    {
        CVxPointF previous = from;
        for (int i = 0; i < count; ++i) {
            line(previous, through[i]);
            previous = through[i];
        }
        line(previous, to);
    }

    void quadratic(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2)
    {
        const CVxVector2D d1 = direction(p0, p1);
        const CVxVector2D d2 = direction(p1, p2);
        const bool degenerate1 = isDegenerate(d1);
        const bool degenerate2 = isDegenerate(d2);
        if (degenerate1 && degenerate2)
            return;
        if (degenerate1 || degenerate2) {
            line(p0, p2);
            return;
        }
        const std::int32_t turn = VxClassifyTurn(normalizedVector(d1), normalizedVector(d2));
        if (turn == VxJoinTowardsForward || turn == VxJoinAwayFromForward) {
            SVxPathSegment segment;
            segment.kind = VxSegmentQuadratic;
            segment.p0 = p0;
            segment.p1 = p1;
            segment.p2 = p2;
            m_out.push_back(segment);
            return;
        }
        // Collinear: it doubles back where its speed vanishes, if that lies inside.
        const CVxVector2D d = toVector(p0 - 2 * p1 + p2);
        const float along = -dot(d1, d);
        const float dd = squaredLength(d);
        const float t = along / dd;
        if (along <= 0 || along >= dd || t == 0 || t == 1) {
            line(p0, p2);
            return;
        }
        const float u = 1 - t;
        const CVxPointF turning = u * u * p0 + 2 * u * t * p1 + t * t * p2;
        line(p0, turning);
        line(turning, p2);
    }

    void cubic(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, const CVxPointF& p3)
    {
        const CVxVector2D v[3] = { direction(p0, p1), direction(p1, p2), direction(p2, p3) };
        CVxVector2D units[3];
        int kept = 0;
        for (const CVxVector2D& each : v) {
            if (!isDegenerate(each))
                units[kept++] = normalizedVector(each);
        }
        if (kept == 0)
            return;
        if (kept == 1) {
            line(p0, p3);
            return;
        }
        for (int i = 0; i + 1 < kept; ++i) {
            const float cosine = dot(units[i], units[i + 1]);
            if (cosine > -0.999f && cosine < 0.999f) {
                SVxPathSegment segment;
                segment.kind = VxSegmentCubic;
                segment.p0 = p0;
                segment.p1 = p1;
                segment.p2 = p2;
                segment.p3 = p3;
                m_out.push_back(segment);
                return;
            }
        }
        collinearCubic(p0, p1, p2, p3);
    }

private:
    // Lines through the points where the curve's speed is extremal inside, which is where a
    // collinear cubic may double back.
    void collinearCubic(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, const CVxPointF& p3)
    {
        const CVxPointF a = p1 - p0;
        const CVxPointF b = p0 - 2 * p1 + p2;
        const CVxPointF c = p3 - p0 + 3 * (p1 - p2);
        double roots[3];
        const int count = VxSolveCubic(double(dot(c, c)), 3.0 * double(dot(b, c)),
            double(dot(a, c)) + 2.0 * double(dot(b, b)), double(dot(a, b)), roots);
        CVxPointF through[3];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const double t = roots[i];
            if (!(t > 0 && t < 1))
                continue;
            const float s = float(t);
            const float u = 1 - s;
            const CVxPointF point = u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
            if (!samePoint(point, p0) && !samePoint(point, p3))
                through[kept++] = point;
        }
        polyline(p0, through, kept, p3);
    }

    std::vector<SVxPathSegment>& m_out;
};

CVxVector2D curveTangent(const CVxPointF& scaledDerivative, const CVxPointF& chord)
{
    const bool zero = scaledDerivative.x == 0 && scaledDerivative.y == 0;
    return normalizedVector(toVector(zero ? chord : scaledDerivative));
}

CVxVector2D startTangent(const SVxPathSegment& s)
{
    switch (s.kind) {
    case VxSegmentLine:
        return VxNormalizedOrXAxis(direction(s.p0, s.p1));
    case VxSegmentQuadratic:
        return curveTangent(2 * (s.p1 - s.p0), s.p2 - s.p0);
    default:
        return curveTangent(3 * (s.p1 - s.p0), s.p3 - s.p0);
    }
}

CVxVector2D endTangent(const SVxPathSegment& s)
{
    switch (s.kind) {
    case VxSegmentLine:
        return VxNormalizedOrXAxis(direction(s.p0, s.p1));
    case VxSegmentQuadratic:
        return curveTangent(2 * (s.p2 - s.p1), s.p2 - s.p0);
    default:
        return curveTangent(3 * (s.p3 - s.p2), s.p3 - s.p0);
    }
}

void computeVertexData(std::vector<SVxPathSegment>& chain)
{
    CVxVector2D previous = endTangent(chain.back());
    for (SVxPathSegment& s : chain) {
        const CVxVector2D t = startTangent(s);
        s.joinClass = VxClassifyTurn(previous, t);
        s.prevNormal = normalOf(previous);
        s.normal = normalOf(t);
        if (s.joinClass != VxJoinStraight) {
            s.bisector = s.joinClass == VxJoinReversal ? -t : normalizedVector(s.prevNormal + s.normal);
            s.roundFactor = 1 + (1 - dot(s.bisector, s.prevNormal)) / 3;
        }
        previous = endTangent(s);
    }
}

} // namespace

void CVxGraphicsPath::updateSegments()
{
    if (!m_changed)
        return;
    m_segments.clear();
    m_changed = false;
    if (isEmpty())
        return;
    std::vector<SVxPathSegment> chain;
    CSegmentCollector collect(chain);
    bool open = false;
    CVxPointF first;
    CVxPointF previous;
    const CVxPointF* p = m_points.data();
    const std::size_t count = m_elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t element = m_elements[i];
        if (element == VxPathMoveTo) {
            if (open && !samePoint(previous, first))
                collect.line(previous, first);
            if (i + 1 == count)
                break;
            if (!chain.empty())
                m_segments.push_back(std::move(chain));
            chain.clear();
            first = previous = *p++;
            open = true;
            continue;
        }
        switch (element) {
        case VxPathLineTo:
            collect.line(previous, p[0]);
            previous = p[0];
            p += 1;
            break;
        case VxPathQuadTo:
            collect.quadratic(previous, p[0], p[1]);
            previous = p[1];
            p += 2;
            break;
        default:
            collect.cubic(previous, p[0], p[1], p[2]);
            previous = p[2];
            p += 3;
            break;
        }
    }
    if (m_elements.back() != VxPathMoveTo && open && !samePoint(previous, first))
        collect.line(previous, first);
    if (!chain.empty())
        m_segments.push_back(std::move(chain));
    for (std::vector<SVxPathSegment>& each : m_segments)
        computeVertexData(each);
}
