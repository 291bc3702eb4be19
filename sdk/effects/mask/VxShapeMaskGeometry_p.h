#pragma once

#include "CVxMaskGeneratorRegionInfo.h"
#include "SVxImagePosition.h"
#include "SVxRational.h"

#include <cstdint>
#include <vector>

// The CPU half of "shape mask": every mask region becomes one triangle mesh whose vertices carry an
// intensity, 0 on the outer edge of the feather and the inner intensity inside it. Plain code on
// plain values, run per frame.

// An outline being worked on, closed implicitly (the last point joins the first). Plain value.
struct SVxMaskPolygon {
    // 1 concave, 0 convex, -1 not yet classified (counts as concave).
    std::int32_t concave = -1;
    // 1 counter-clockwise with y up, 0 clockwise, -1 degenerate or not yet known.
    std::int32_t orientation = -1;
    float intensity = 1.0f;
    // x, y alternating.
    std::vector<float> points;

    std::size_t Size() const { return points.size() / 2; }
    float X(std::size_t i) const { return points[2 * i]; }
    float Y(std::size_t i) const { return points[2 * i + 1]; }
    void Append(float x, float y)
    {
        points.push_back(x);
        points.push_back(y);
    }
};

// One region's triangles. 32-bit indices, so a mesh of any size addresses its own vertices. Plain
// value.
struct SVxMaskMesh {
    // x, y, intensity per vertex.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return vertices.size() / 3; }
};

// What one render of the mask is built from, and the meshes built. Plain value.
struct SVxShapeMaskRenderParams {
    SVxImagePosition imagePosition {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    float featherWidth = 0.0f;
    float innerIntensity = 1.0f;
    bool keepRgb = false;
    bool inverseRegion = false;
    bool featherCompensation = true;
    // A mirror region switches it on for itself and every later region of the render.
    bool fixedFeatherWidth = false;
    const CVxMaskGeneratorRegionInfo* regionInfo = nullptr;
    // 1: timeline pixels about the frame centre; 0: normalised device coordinates.
    std::int32_t coordinateMode = 0;
    std::vector<SVxMaskMesh> meshes;
};

// The steps of the chain, in the order a region goes through them; each is usable on its own.
class CVxShapeMaskGeometry {
public:
    // Appends one mesh per region, empty for a region without a usable outline.
    static void BuildMeshes(SVxShapeMaskRenderParams& params);

    // Anchor, control before, control after per curve vertex; the last segment closes the curve.
    static std::vector<float> FlattenCubicCurve(const std::vector<float>& points);
    static std::vector<float> RemoveDuplicatePoints(const std::vector<float>& points);
    // The band's four corners; width and height are the output's pixels.
    static std::vector<float> BuildMirrorBand(
        float centerX, float centerY, float distance, float thetaDegrees, float width, float height);
    static void ComputeOrientation(SVxMaskPolygon& polygon);
    // False for an empty or degenerate polygon; else sets orientation and concave flag.
    static bool ClassifyPolygon(SVxMaskPolygon& polygon);
    static SVxMaskPolygon SimplifyCurvePolygon(const SVxMaskPolygon& source);
    static SVxMaskPolygon TransformPolygon(
        const SVxMaskPolygon& source, const SVxMaskRegion& transform, float width, float height, std::int32_t mode);
    // The outline pushed out to intensity 0 and pulled in to the inner intensity.
    static void FeatherPolygon(const SVxMaskPolygon& source, const SVxShapeMaskRenderParams& params,
        SVxMaskPolygon& outer, SVxMaskPolygon& inner);
    static SVxMaskPolygon TimelineToNdc(
        const SVxMaskPolygon& source, float width, float height, const SVxRational& proxyScale);
    static std::vector<SVxMaskPolygon> SplitIntoConvexPolygons(const std::vector<SVxMaskPolygon>& polygons);
    // 0, 1 or 2 pieces.
    static std::vector<SVxMaskPolygon> SplitConcavePolygon(const SVxMaskPolygon& polygon);
};
