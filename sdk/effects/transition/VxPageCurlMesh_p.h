#pragma once

#include "SVxRect.h"

#include <cstdint>
#include <vector>

// The CPU side of "page curl": the page rectangle cut into strips parallel to the fold axis, bent
// around a cylinder of radius R rolling across it, as quads sorted from far to near so that the GPU
// passes need no depth buffer. Coordinates are the page's own, x right, y up, z towards the camera.
// Plain functions; a degenerate page (no area, no radius, numbers that are not finite) gives no quads.

// The vertex of the page curl pipelines, 32 bytes.
struct SVxCurlVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    float nx = 0, ny = 0, nz = 0;
};
static_assert(sizeof(SVxCurlVertex) == 32, "the pipelines' vertex stride");

enum class EVxCurlMode { Fold = 0, Roll = 1 };

struct SVxCurlMeshParams {
    // The fold axis's direction in degrees.
    float angle = 70;
    // R = 0.3 x page width x this.
    float radiusFraction = 0.5f;
    EVxCurlMode mode = EVxCurlMode::Fold;
    float progress = 0;
    // The texture's rows run top-down (an upload), so v runs the other way.
    bool flip = false;
};

struct SVxCurlMesh {
    std::vector<SVxCurlVertex> vertices; // four per quad
    std::vector<std::uint16_t> indices; // six per quad
};

// The foot of the perpendicular from (x0, y0) onto a x + b y + c = 0; false, out untouched, when the
// line has no direction.
bool VxProjectPointOntoLine(float x0, float y0, float a, float b, float c, float out[2]);
// Where a1 x + b1 y + c1 = 0 meets a2 x + b2 y + c2 = 0; false, outs untouched, for lines of the same
// coefficients.
bool VxIntersectLines(float a1, float b1, float c1, float a2, float b2, float c2, float* x, float* y);
// Rail A then rail B, flat (z 0, normals unset); the vertex count is 2n for n strips.
std::size_t VxBuildCurlOutline(const SVxRectF& page, float angle, bool flip, std::vector<SVxCurlVertex>* out);
// The bent page: outline, curl, normals and the far-to-near order.
SVxCurlMesh VxBuildCurlMesh(const SVxCurlMeshParams& params, const SVxRectF& page);
