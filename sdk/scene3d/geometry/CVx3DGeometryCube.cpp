/*
 * Fills a box whose six faces share no vertices, so that each face has its own normal and the full
 * texture range. Generate chooses the layout, gets the block from Prepare, lets one of the two
 * fillers write it, and ends with Finish. Both fillers work from half sizes and from a table with
 * one entry per face, so a single loop body serves all six. With positive sizes, the tables and
 * the index order make the triangles counter-clockwise as seen from outside.
 */
#include "CVx3DGeometryCube.h"

#include "Vx3DBoundingBoxes.h"

namespace {

constexpr int kCubeFaces = 6;
// 20 cells need 21 x 21 = 441 vertices a face, 2646 in all, which fits the 16-bit indices. The
// limit is 103 cells (64896 vertices); 104 would need 66150, and the indices would wrap.
constexpr int kCubeCells = 20;
constexpr int kCubeSide = kCubeCells + 1;
constexpr int kCubeFaceVertices = kCubeSide * kCubeSide;
constexpr int kCubeFaceIndices = kCubeCells * kCubeCells * 6;

// The signs of the four corners A to D of each quad of the simple cube, by axis.
const float kCubeQuadCorners[kCubeFaces][4][3] = {
    { { -1, 1, -1 }, { -1, -1, -1 }, { -1, 1, 1 }, { -1, -1, 1 } },
    { { 1, 1, 1 }, { 1, -1, 1 }, { 1, 1, -1 }, { 1, -1, -1 } },
    { { -1, -1, 1 }, { -1, -1, -1 }, { 1, -1, 1 }, { 1, -1, -1 } },
    { { -1, 1, -1 }, { -1, 1, 1 }, { 1, 1, -1 }, { 1, 1, 1 } },
    { { 1, 1, -1 }, { 1, -1, -1 }, { -1, 1, -1 }, { -1, -1, -1 } },
    { { -1, 1, 1 }, { -1, -1, 1 }, { 1, 1, 1 }, { 1, -1, 1 } },
};
const float kCubeQuadTexture[4][2] = { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } };

// A face of the tessellated cube: its constant axis and side, and the axes its columns and rows
// run along, from the side given to the other.
struct SCubeGrid {
    int constant;
    float side;
    int column;
    float columnFrom;
    int row;
    float rowFrom;
};
// The two faces of an axis run their columns or their rows in opposite directions: at x = -1 the
// columns go from z = -1 to 1, at x = 1 from 1 to -1. Reversing just one direction of a face would
// turn its triangles inward.
const SCubeGrid kCubeGrids[kCubeFaces] = {
    { 0, -1, 2, -1, 1, -1 },
    { 0, 1, 2, 1, 1, -1 },
    { 1, -1, 0, -1, 2, -1 },
    { 1, 1, 0, -1, 2, 1 },
    { 2, -1, 0, 1, 1, -1 },
    { 2, 1, 0, -1, 1, -1 },
};

// The outward normal of the face whose constant coordinate is value: by its sign, -1 for zero.
CVxVector3D cubeNormal(int axis, float value)
{
    float normal[3] = { 0, 0, 0 };
    normal[axis] = value > 0 ? 1.0f : -1.0f;
    return { normal[0], normal[1], normal[2] };
}

} // namespace

bool CVx3DGeometryCube::Generate(float width, float height, float depth, bool simple, std::int32_t attributeFlags)
{
    const float half[3] = { width / 2, height / 2, depth / 2 };
    const bool prepared = simple ? Prepare(TriangleList, 24, true, 36, attributeFlags)
                                 : Prepare(TriangleList, kCubeFaces * kCubeFaceVertices, true,
                                     kCubeFaces * kCubeFaceIndices, attributeFlags);
    if (!prepared)
        return false;
    if (simple)
        generateSimple(half);
    else
        generateTessellated(half);
    Finish(Vx3DCuboidBox(width, height, depth));
    return true;
}

void CVx3DGeometryCube::generateSimple(const float half[3])
{
    for (int face = 0; face < kCubeFaces; ++face) {
        // Faces come in pairs by axis: 0 and 1 on x, 2 and 3 on y, 4 and 5 on z.
        const int constantAxis = face / 2;
        // Corner 0 is enough, since the four corners of a face share this coordinate.
        const CVxVector3D normal = cubeNormal(constantAxis, kCubeQuadCorners[face][0][constantAxis] * half[constantAxis]);
        const std::uint16_t base = std::uint16_t(face * 4);
        for (int corner = 0; corner < 4; ++corner) {
            const float* sign = kCubeQuadCorners[face][corner];
            SetVertex(std::uint32_t(base + corner), { sign[0] * half[0], sign[1] * half[1], sign[2] * half[2] },
                kCubeQuadTexture[corner][0], kCubeQuadTexture[corner][1], normal);
        }
        // Corners A B C and C B D, so that both halves turn the same way: face 1 has base 4 and
        // gives 4 5 6 and 6 5 7.
        SetTriangle(std::uint32_t(face * 6), base, std::uint16_t(base + 1), std::uint16_t(base + 2));
        SetTriangle(std::uint32_t(face * 6 + 3), std::uint16_t(base + 2), std::uint16_t(base + 1), std::uint16_t(base + 3));
    }
}

void CVx3DGeometryCube::generateTessellated(const float half[3])
{
    float steps[kCubeSide];
    for (int s = 0; s < kCubeSide; ++s)
        steps[s] = float(s) / kCubeCells;
    for (int face = 0; face < kCubeFaces; ++face) {
        const SCubeGrid& grid = kCubeGrids[face];
        const float constant = grid.side * half[grid.constant];
        const CVxVector3D normal = cubeNormal(grid.constant, constant);
        float columns[kCubeSide];
        float rows[kCubeSide];
        const float columnStart = grid.columnFrom * half[grid.column];
        const float rowStart = grid.rowFrom * half[grid.row];
        for (int s = 0; s < kCubeSide; ++s) {
            // Runs from the start to its negative: from -1, step 5 of 20 gives -1 + 0.25 * 2 =
            // -0.5.
            columns[s] = columnStart + steps[s] * (-columnStart - columnStart);
            rows[s] = rowStart + steps[s] * (-rowStart - rowStart);
        }
        const int base = face * kCubeFaceVertices;
        for (int j = 0; j < kCubeSide; ++j) {
            for (int k = 0; k < kCubeSide; ++k) {
                float position[3];
                // The three axes of a grid entry differ, so these lines fill all of position.
                position[grid.constant] = constant;
                position[grid.column] = columns[k];
                position[grid.row] = rows[j];
                SetVertex(std::uint32_t(base + j * kCubeSide + k), { position[0], position[1], position[2] }, steps[k],
                    steps[j], normal);
            }
        }
        std::uint32_t index = std::uint32_t(face * kCubeFaceIndices);
        for (int j = 0; j < kCubeCells; ++j) {
            for (int l = 0; l < kCubeCells; ++l) {
                // u lies one row on from v in the same column. The first cell of face 0 has u = 21
                // and v = 0, giving 21 0 22 and 22 0 1.
                const std::uint16_t u = std::uint16_t(base + kCubeSide * (j + 1) + l);
                const std::uint16_t v = std::uint16_t(base + kCubeSide * j + l);
                SetTriangle(index, u, v, std::uint16_t(u + 1));
                SetTriangle(index + 3, std::uint16_t(u + 1), v, std::uint16_t(v + 1));
                index += 6;
            }
        }
    }
}
