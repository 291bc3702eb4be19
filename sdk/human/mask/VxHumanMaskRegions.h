#pragma once

#include "CVxHumanMaskLandmarks.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"

#include <cstdint>
#include <vector>

// The sixteen face regions of "human mask" and the mask regions (polygons and ellipses in
// normalised device coordinates) built from them for every face of a landmarks object. Faces of
// landmark set 0 have the 106-point layout, those of set 1 the 134 further points of the 240-point
// one; a face's groups are the rows of its model matrix. Pure geometry; safe from any thread.

enum EVxHumanMaskPartKind : std::int32_t {
    VxHumanMaskLandmarkPolygon = 0,
    VxHumanMaskOffsetPolygon = 1,
    VxHumanMaskEllipse = 2
};

struct SVxHumanMaskOffsetPoint {
    std::int32_t vertex = 0;
    float dx = 0, dy = 0, dz = 0;
};

// Offsets and half axes count in units of the face's scale.
struct SVxHumanMaskRegionPart {
    std::int32_t kind = VxHumanMaskLandmarkPolygon;
    std::int32_t landmarkSet = 0;
    std::vector<std::int32_t> landmarks;
    std::vector<SVxHumanMaskOffsetPoint> offsetPoints;
    SVxHumanMaskOffsetPoint centre;
    float halfAxisA = 0, halfAxisB = 0;
    float angleDegrees = 0;
};

struct SVxHumanMaskRegion {
    std::int32_t id = 0;
    float scaleX = 1, scaleY = 1;
    // In order of preference.
    std::vector<SVxHumanMaskRegionPart> parts;
};

// The region's row; null for an id outside 0 to 15.
const SVxHumanMaskRegion* VxFindHumanMaskRegion(std::int32_t id);

// Appends the entries of the region for every face of the first part whose set has faces (region 8
// through its outline builder), projecting 3D parts through viewProjection times each face's model
// matrix. A null landmarks object has no faces. Points that refer past a face's landmarks or
// vertices read (0, 0) or (0, 0, 0).
void VxAddHumanMaskRegion(CVxMaskGeneratorRegionInfo& info, const CVxHumanMaskLandmarks* landmarks,
    const CVxMatrix4x4& viewProjection, const SVxHumanMaskRegion& region);
// Region 8: the face outline closed by two arcs over the forehead.
void VxAddFaceOutlineRegion(
    CVxMaskGeneratorRegionInfo& info, const CVxHumanMaskLandmarks* landmarks, const SVxHumanMaskRegion& region);
// The face's 2D landmarks in normalised device coordinates of an image of that size.
std::vector<CVxPointF> VxLandmarksToNdc(const SVxHumanMaskPerson& face, float imageWidth, float imageHeight);
