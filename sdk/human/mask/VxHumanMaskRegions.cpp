/*
 * Turns one region of the table into mask shapes for each detected face, in normalised device
 * coordinates. VxAddHumanMaskRegion picks the part that fits the landmark set at hand and adds it
 * as a landmark polygon, a projected polygon of offset vertices, or a projected ellipse;
 * VxAddFaceOutlineRegion builds the outline with a constructed forehead. Shapes leave through
 * maskAppend, which drops those with non-finite numbers, so the helpers can compute on degenerate
 * faces first. Nothing is kept between calls; results are added to the caller's info.
 */
#include "VxHumanMaskRegions.h"

#include "VxFaceGeometry.h"

#include <cmath>

namespace {

constexpr float kMaskRegionPi = 3.14159265358979323846f;

CVxVector3D maskVertex(const SVxHumanMaskPerson& face, std::int32_t k)
{
    const std::size_t at = std::size_t(k) * 3;
    // Three floats per vertex: k = 2 reads 6, 7 and 8. A negative k wraps in the conversion but is
    // rejected here before the index is used, and a missing vertex counts as the origin.
    if (k < 0 || at + 2 >= face.landmarks3D.size())
        return {};
    return { face.landmarks3D[at], face.landmarks3D[at + 1], face.landmarks3D[at + 2] };
}

CVxPointF maskPoint(const std::vector<CVxPointF>& points, std::int32_t k)
{
    // A missing landmark becomes (0, 0), the middle of the picture in these coordinates, and keeps
    // its place in the polygon.
    return k >= 0 && std::size_t(k) < points.size() ? points[std::size_t(k)] : CVxPointF {};
}

float maskLength(const CVxVector3D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

CVxVector3D maskMinus(const CVxVector3D& a, const CVxVector3D& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}

CVxVector3D maskMidpoint(const CVxVector3D& a, const CVxVector3D& b)
{
    return { (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2 };
}

float maskFaceScale(const SVxHumanMaskPerson& face, std::int32_t set)
{
    // The face's own unit of length: vertices 77 to 74 in set 0, the distance between two
    // midpoints in set 1. Offsets are multiplied by it, so they follow the size of the face; 0.05
    // at scale 6 moves a vertex by 0.3.
    if (set == 1)
        return maskLength(maskMinus(maskMidpoint(maskVertex(face, 32), maskVertex(face, 33)),
            maskMidpoint(maskVertex(face, 10), maskVertex(face, 11))));
    return maskLength(maskMinus(maskVertex(face, 77), maskVertex(face, 74)));
}

CVxMatrix4x4 maskModelMatrix(const SVxHumanMaskPerson& face)
{
    float rows[16];
    for (std::size_t r = 0; r < 4; ++r) {
        // Each group fills one row of the matrix that places the face's vertices in front of the
        // camera.
        rows[4 * r] = face.groups[r].x;
        rows[4 * r + 1] = face.groups[r].y;
        rows[4 * r + 2] = face.groups[r].z;
        rows[4 * r + 3] = face.groups[r].w;
    }
    return CVxMatrix4x4(rows);
}

CVxVector3D maskOffsetVertex(const SVxHumanMaskPerson& face, const SVxHumanMaskOffsetPoint& point, float scale)
{
    const CVxVector3D v = maskVertex(face, point.vertex);
    return { v.x + scale * point.dx, v.y + scale * point.dy, v.z + scale * point.dz };
}

bool maskEntryIsFinite(const SVxMaskRegion& entry)
{
    for (float value : entry.points)
        if (!std::isfinite(value))
            return false;
    const float values[] = { entry.ellipse.centerX, entry.ellipse.centerY, entry.ellipse.a, entry.ellipse.b,
        entry.ellipse.theta, entry.anchorX, entry.anchorY };
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Entries of faces whose numbers are not finite are left out: the mask stays drawable.
void maskAppend(CVxMaskGeneratorRegionInfo& info, const SVxMaskRegion& entry)
{
    if (maskEntryIsFinite(entry))
        info.regions().push_back(entry);
}

// A polygon with the region's scale about its centroid when it scales.
void maskAppendPolygon(
    CVxMaskGeneratorRegionInfo& info, const std::vector<CVxPointF>& points, const SVxHumanMaskRegion& region)
{
    SVxMaskRegion entry;
    entry.regionType = VxMaskRegionPolygon;
    for (const CVxPointF& p : points) {
        entry.points.push_back(p.x);
        entry.points.push_back(p.y);
    }
    if (std::fabs(region.scaleX - 1) > 0.00001f || std::fabs(region.scaleY - 1) > 0.00001f) {
        entry.scaleX = region.scaleX;
        entry.scaleY = region.scaleY;
        float sumX = 0, sumY = 0;
        for (const CVxPointF& p : points) {
            sumX += p.x;
            sumY += p.y;
        }
        // The anchor is the mean of the vertices, so (0, 0), (2, 0), (1, 3) give (1, 1). Without
        // points the division would be 0 by 0 and leave a NaN anchor.
        if (!points.empty()) {
            entry.anchorX = sumX / float(points.size());
            entry.anchorY = sumY / float(points.size());
        }
    }
    maskAppend(info, entry);
}

void maskAppendEllipse(CVxMaskGeneratorRegionInfo& info, const SVxHumanMaskPerson& face, const CVxMatrix4x4& mvp,
    float scale, const SVxHumanMaskRegionPart& part, const SVxHumanMaskRegion& region)
{
    SVxEllipse3D ellipse;
    ellipse.radiusX = scale * part.halfAxisA;
    ellipse.radiusY = scale * part.halfAxisB;
    // The projection works in radians, the table and the mask entry in degrees, hence the
    // conversion here and back below: 60 becomes about 1.047.
    ellipse.rotation[2] = part.angleDegrees * kMaskRegionPi / 180;
    const CVxVector3D centre = maskOffsetVertex(face, part.centre, scale);
    ellipse.centre[0] = centre.x;
    ellipse.centre[1] = centre.y;
    ellipse.centre[2] = centre.z;
    SVxEllipse2D projected;
    VxProjectEllipse(&projected, ellipse, mvp);
    SVxMaskRegion entry;
    entry.regionType = VxMaskRegionEllipse;
    entry.ellipse.centerX = projected.centreX;
    entry.ellipse.centerY = projected.centreY;
    entry.ellipse.a = projected.a;
    entry.ellipse.b = projected.b;
    entry.ellipse.theta = projected.angle * 180 / kMaskRegionPi;
    entry.anchorX = projected.centreX;
    entry.anchorY = projected.centreY;
    entry.scaleX = region.scaleX;
    entry.scaleY = region.scaleY;
    maskAppend(info, entry);
}

// Region 7 leaves out faces whose mouth is nearly shut against its width.
bool maskMouthIsOpenEnough(const SVxHumanMaskPerson& face, std::int32_t set)
{
    const CVxVector3D a = set == 1 ? maskMinus(maskVertex(face, 95), maskVertex(face, 111))
                                   : maskMinus(maskVertex(face, 102), maskVertex(face, 98));
    const CVxVector3D b = set == 1 ? maskMinus(maskVertex(face, 70), maskVertex(face, 86))
                                   : maskMinus(maskVertex(face, 84), maskVertex(face, 90));
    // A gap of 3 against a width of 40 gives 0.075 and the face is left out; 5 against 40 gives
    // 0.125 and it stays. With zero width the ratio is infinite or NaN, which fmin turns into 1,
    // so the face stays too.
    const float ratio = maskLength(a) / maskLength(b);
    return !(std::fmin(ratio, 1.0f) < 0.1f);
}

CVxPointF maskBezier(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, const CVxPointF& p3, float t)
{
    const float u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return { w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y };
}

const std::vector<SVxHumanMaskPerson>* maskFacesOf(const CVxHumanMaskLandmarks* landmarks, std::int32_t set)
{
    // Null covers absent landmarks and sets other than 0 and 1, so a caller that gets a list may
    // dereference landmarks.
    if (!landmarks || set < 0 || set > 1)
        return nullptr;
    return &landmarks->groups()[std::size_t(set)].people;
}

float maskImageWidth(const CVxHumanMaskLandmarks& landmarks)
{
    return float(std::uint32_t(landmarks.detection()[0]));
}

float maskImageHeight(const CVxHumanMaskLandmarks& landmarks)
{
    return float(std::uint32_t(landmarks.detection()[1]));
}

} // namespace

std::vector<CVxPointF> VxLandmarksToNdc(const SVxHumanMaskPerson& face, float imageWidth, float imageHeight)
{
    std::vector<CVxPointF> points;
    points.reserve(face.landmarks2D.size() / 2);
    // Pixels become -1 to 1 with y pointing up: in a 1920 by 1080 image (960, 270) becomes (0,
    // 0.5). A zero image size yields non-finite points, which maskAppend drops later; an unpaired
    // last number is ignored.
    for (std::size_t i = 0; i + 1 < face.landmarks2D.size(); i += 2)
        points.push_back({ 2 * face.landmarks2D[i] / imageWidth - 1, 1 - 2 * face.landmarks2D[i + 1] / imageHeight });
    return points;
}

void VxAddHumanMaskRegion(CVxMaskGeneratorRegionInfo& info, const CVxHumanMaskLandmarks* landmarks,
    const CVxMatrix4x4& viewProjection, const SVxHumanMaskRegion& region)
{
    const SVxHumanMaskRegionPart* chosen = nullptr;
    // The choice is made once for all faces: with faces just in set 1, region 2 falls to its
    // second part. Parts are alternatives and are not drawn together.
    for (const SVxHumanMaskRegionPart& part : region.parts) {
        const std::vector<SVxHumanMaskPerson>* faces = maskFacesOf(landmarks, part.landmarkSet);
        if (faces && !faces->empty()) {
            chosen = &part;
            break;
        }
    }
    if (!chosen)
        return;
    const SVxHumanMaskRegionPart& part = *chosen;
    for (const SVxHumanMaskPerson& face : *maskFacesOf(landmarks, part.landmarkSet)) {
        if (region.id == 7 && !maskMouthIsOpenEnough(face, part.landmarkSet))
            continue;
        // 2D landmarks lie in the image already and need no matrix; the other kinds start from 3D
        // vertices.
        if (part.kind == VxHumanMaskLandmarkPolygon) {
            const std::vector<CVxPointF> ndc
                = VxLandmarksToNdc(face, maskImageWidth(*landmarks), maskImageHeight(*landmarks));
            std::vector<CVxPointF> polygon;
            for (std::int32_t k : part.landmarks)
                polygon.push_back(maskPoint(ndc, k));
            maskAppendPolygon(info, polygon, region);
            continue;
        }
        const CVxMatrix4x4 mvp = viewProjection * maskModelMatrix(face);
        const float scale = maskFaceScale(face, part.landmarkSet);
        if (part.kind == VxHumanMaskEllipse) {
            maskAppendEllipse(info, face, mvp, scale, part, region);
            continue;
        }
        std::vector<CVxPointF> polygon;
        for (const SVxHumanMaskOffsetPoint& point : part.offsetPoints) {
            const CVxVector3D projected = mvp.map(maskOffsetVertex(face, point, scale));
            polygon.push_back({ projected.x, projected.y });
        }
        maskAppendPolygon(info, polygon, region);
    }
}

void VxAddFaceOutlineRegion(
    CVxMaskGeneratorRegionInfo& info, const CVxHumanMaskLandmarks* landmarks, const SVxHumanMaskRegion& region)
{
    if (region.parts.empty())
        return;
    const SVxHumanMaskRegionPart& part = region.parts.front();
    const std::vector<SVxHumanMaskPerson>* faces = maskFacesOf(landmarks, part.landmarkSet);
    if (!faces)
        return;
    for (const SVxHumanMaskPerson& face : *faces) {
        const std::vector<CVxPointF> l
            = VxLandmarksToNdc(face, maskImageWidth(*landmarks), maskImageHeight(*landmarks));
        std::vector<CVxPointF> polygon;
        for (std::int32_t k : part.landmarks)
            polygon.push_back(maskPoint(l, k));
        const CVxPointF first = maskPoint(l, 0);
        const CVxPointF last = maskPoint(l, 32);
        const CVxPointF middle { (first.x + last.x) / 2, (first.y + last.y) / 2 };
        const CVxPointF brow { (maskPoint(l, 55).x + maskPoint(l, 58).x) / 2,
            (maskPoint(l, 55).y + maskPoint(l, 58).y) / 2 };
        // The top of the forehead: the nose bridge mirrored about the brows.
        const CVxPointF top { 2 * brow.x - maskPoint(l, 87).x, 2 * brow.y - maskPoint(l, 87).y };
        // The top shifted by half the line between the outline's ends, once each way, as control
        // points for the curves. Both lie on one line through the top, so the two curves meet
        // there without a corner.
        const CVxPointF towardsLast { top.x + last.x - middle.x, top.y + last.y - middle.y };
        const CVxPointF towardsFirst { top.x + first.x - middle.x, top.y + first.y - middle.y };
        // t runs from 0 to 11/12, leaving out each curve's end because the next point added
        // supplies it. With the 33 landmarks of region 8 that makes 33 + 24 + 1 = 58 points.
        for (int j = 0; j < 12; ++j)
            polygon.push_back(maskBezier(last, last, towardsLast, top, float(j) / 12));
        for (int j = 0; j < 12; ++j)
            polygon.push_back(maskBezier(top, towardsFirst, first, first, float(j) / 12));
        polygon.push_back(first);
        maskAppendPolygon(info, polygon, region);
    }
}
