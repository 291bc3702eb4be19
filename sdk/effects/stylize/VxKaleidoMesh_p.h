#pragma once

#include <cstdint>
#include <vector>

// The meshes of the kaleidoscope effects' mirror pass, built on the CPU for every frame: triangles
// in clip space whose texture coordinates all point into one triangle (or wedge) of the re-framed
// picture, alternately mirrored. Plain values.

struct SVxKaleidoVertex {
    float x;
    float y;
    float u;
    float v;
};

// A triangle list over 32-bit indices.
struct SVxKaleidoMesh {
    std::vector<SVxKaleidoVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Sizes in pixels of the output frame; centre in full-resolution pixels from the frame corner at
// clip-space (-1, -1), scaled by the proxy scale; angles in degrees.
struct SVxKaleidoFrame {
    std::uint32_t width;
    std::uint32_t height;
    float proxyScale;
};

// "kaleido": a honeycomb of regular hexagons of circumradius (2H / sqrt 3) / zDist, each its centre
// and six rim vertices. Only hexagons that reach into the frame are built, so the mesh stays within
// the frame's area of hexagons; zDist is read up to its declared 1000, and a zDist that is not
// positive gives no mesh.
SVxKaleidoMesh VxHexagonMesh(const SVxKaleidoFrame& frame, float zDist, float centerX, float centerY, float rotation);

// "kaleido radial": 2 x slices wedges (slices truncated, read up to its declared 24) about the
// centre, reaching 2 x width pixels; fewer than one slice gives no mesh.
SVxKaleidoMesh VxFanMesh(const SVxKaleidoFrame& frame, float slices, float centerX, float centerY, float rotation);
