/*
 * Turns the corner parameters of a layer into a surface, either a placed plane or a shared grid
 * bent by a bicubic patch. Build reads the points at the info's time, picks the buffers and sets
 * the box; its second setGeometry argument is true just for the grid. WritePatch later sends the
 * stored points to the vertex block, so it needs a successful Build first. Bilinear and bicubic
 * surfaces end in the same patch format, corner by corner around the outline.
 */
#include "CVxStoryboard3DSurfaceLayerInfos.h"

#include "CVx3DGeometryBufferCache.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DShapeLayerInfos.h"
#include "CVxStoryboardParamSet.h"
#include "Vx3DBoundingBoxes.h"

#include <cmath>

namespace {

CVxVector3D storyboard3DPoint(CVxStoryboardParamSet* parameters, const char* prefix, const char* suffix, double time,
    CVxExpressionVarCtx* variables)
{
    // Joins the parameter name from its pieces: "upperLeft", "BwdTg" and "X" read
    // "upperLeftBwdTgX", and an empty suffix reads "upperLeftX".
    const auto read = [&](const char* axis) {
        const CVxString name = CVxString(prefix) + CVxString(suffix) + CVxString(axis);
        return float(parameters->GetFloat(name, time, variables));
    };
    return { read("X"), read("Y"), read("Z") };
}

CVxVector3D storyboard3DSum(const CVxVector3D& a, const CVxVector3D& b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}

} // namespace

bool CVxStoryboard3DBilinearSurfaceLayerInfo::Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables)
{
    CVxStoryboardParamSet* parameters = layer()->geometryParamSet();
    if (!parameters)
        return false;
    m_upperLeft = storyboard3DPoint(parameters, "upperLeft", "", time(), variables);
    m_lowerLeft = storyboard3DPoint(parameters, "lowerLeft", "", time(), variables);
    m_upperRight = storyboard3DPoint(parameters, "upperRight", "", time(), variables);
    m_lowerRight = storyboard3DPoint(parameters, "lowerRight", "", time(), variables);
    if (parameters->GetString(CVxString("fillMode"), time(), variables) == CVxString("crop"))
        m_fillMode = 0;
    const CVxVector3D corners[4] = { m_upperLeft, m_lowerLeft, m_upperRight, m_lowerRight };
    // A flat rectangle needs no patch: the cache gives it buffers and a local matrix, with normals
    // left out if the layer is unshaded. The corners go in the order upper left, lower left, upper
    // right, lower right, which differs from the order around the outline used by WritePatch.
    if (CVx3DGeometryBufferCache::IsDegeneratePlane(m_upperLeft, m_lowerLeft, m_upperRight, m_lowerRight)) {
        if (!cache->GetDegeneratePlane(m_upperLeft, m_lowerLeft, m_upperRight, m_lowerRight,
                VxStoryboard3DSimpleShape(layer()->shadingMode()), &m_desc, &m_localMatrix))
            return false;
        setGeometry(Vx3DBoxOfPoints(corners), false);
        return true;
    }
    // The grid does not depend on the corners, so they reach the vertex stage through WritePatch
    // alone.
    if (!cache->GetSurfaceGrid(&m_desc))
        return false;
    setGeometry(Vx3DBoxOfPoints(corners), true);
    return true;
}

SVxStoryboard3DTexWindow CVxStoryboard3DBilinearSurfaceLayerInfo::FitTexCoords(
    float textureWidth, float textureHeight) const
{
    SVxStoryboard3DTexWindow window;
    const SVx3DBoundingBox& box = bounds();
    // Only the flat plane is cropped; a patch keeps the default window. The last tests keep both
    // divisions below from dividing by zero.
    if (!(GetAttributeFlags() & SVx3DVertexBufferDesc::TextureCoordinates) || m_fillMode != 0 || isPatch()
        || textureHeight <= 0 || box.minY == box.maxY)
        return window;
    const float t = std::fabs((box.maxX - box.minX) / (box.minY - box.maxY));
    const float r = textureWidth / textureHeight;
    if (t <= 0)
        return window;
    // Compares the texture's aspect r with the box's aspect t. For a box 2 wide and 1 high, t = 2;
    // a 400 by 100 texture has r = 4, so o = (1 - 2 / 4) * 0.5 = 0.25 and the middle half of its
    // width is shown.
    if (r > t) {
        const float o = (1 - t / r) * 0.5f;
        return { o, 1 - o, 0, 1 };
    }
    // The texture is relatively taller here, so its height is cut: with t = 2 and a square
    // texture, m = (1 - 1 / 2) * 0.5 = 0.25.
    const float m = (1 - r / t) * 0.5f;
    return { 0, 1, m, 1 - m };
}

void CVxStoryboard3DBilinearSurfaceLayerInfo::WritePatch(CQelStd140Writer* writer) const
{
    const float third = 0.33333334f;
    const CVxVector3D& ul = m_upperLeft;
    const CVxVector3D& ll = m_lowerLeft;
    const CVxVector3D& lr = m_lowerRight;
    const CVxVector3D& ur = m_upperRight;
    // Control points at a third and two thirds of an edge make a cubic curve straight and evenly
    // paced. Each corner's backward point lies towards the previous corner of the outline and its
    // forward point towards the next. On an edge from y = 0 to y = -3 they fall at -1 and -2.
    CVxStoryboard3D::WriteBicubicPatch(writer, { ul, ll, lr, ur },
        { Vx3DLerp(ul, ur, third), Vx3DLerp(ll, ul, third), Vx3DLerp(lr, ll, third), Vx3DLerp(ur, lr, third) },
        { Vx3DLerp(ul, ll, third), Vx3DLerp(ll, lr, third), Vx3DLerp(lr, ur, third), Vx3DLerp(ur, ul, third) });
}

bool CVxStoryboard3DBicubicSurfaceLayerInfo::Build(CVx3DGeometryBufferCache* cache, CVxExpressionVarCtx* variables)
{
    CVxStoryboardParamSet* parameters = layer()->geometryParamSet();
    if (!parameters)
        return false;
    // WriteBicubicPatch takes its corners in this order, around the outline; the three member
    // arrays share the index.
    static const char* const kPrefixes[4] = { "upperLeft", "lowerLeft", "lowerRight", "upperRight" };
    SVx3DOutlineCorner outline[4];
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const char* prefix = kPrefixes[corner];
        m_endPoints[corner] = storyboard3DPoint(parameters, prefix, "", time(), variables);
        // The parameters hold tangents as offsets from the corner; adding the corner makes them
        // the absolute control points the patch needs.
        m_backward[corner] = storyboard3DSum(m_endPoints[corner], storyboard3DPoint(parameters, prefix, "BwdTg", time(), variables));
        m_forward[corner] = storyboard3DSum(m_endPoints[corner], storyboard3DPoint(parameters, prefix, "FwdTg", time(), variables));
        outline[corner] = { m_endPoints[corner], m_backward[corner], m_forward[corner] };
    }
    if (!cache->GetSurfaceGrid(&m_desc))
        return false;
    setGeometry(Vx3DBicubicOutlineBox(outline), true);
    return true;
}

void CVxStoryboard3DBicubicSurfaceLayerInfo::WritePatch(CQelStd140Writer* writer) const
{
    CVxStoryboard3D::WriteBicubicPatch(writer, m_endPoints, m_backward, m_forward);
}
