/*
 * Lays out six floats per corner, three pairs, and flips the two sets of texture coordinates
 * independently of each other.
 */
#include "VxMapQuad_p.h"

#include "CVxGpuPipelineVariants_p.h"


SQelVertexLayout VxMapQuadLayout()
{
    return VxFloatPairsLayout(3);
}

std::array<float, 24> VxMapQuadVertices(bool inputRendered, bool mapRendered)
{
    const float top = inputRendered ? 1.0f : 0.0f;
    const float mapTop = mapRendered ? 1.0f : 0.0f;
    return { -1, 1, 0, top, 0, mapTop, -1, -1, 0, 1 - top, 0, 1 - mapTop, 1, 1, 1, top, 1, mapTop, 1, -1, 1,
        1 - top, 1, 1 - mapTop };
}
