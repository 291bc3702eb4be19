// The uniform block of the masked path programs: coverage rasterised on the CPU, painted over the
// pixels it covers in one draw.
layout(std140, binding = 0) uniform UniformBlock
{
    // From clip space to homogeneous path coordinates, for the gradient.
    mat3 clipToPath;
    // Mask coordinates from clip space: position * xy + zw.
    vec4 maskTransform;
    // The mask's own texels (left, top, right, bottom): outside them nothing is covered.
    vec4 maskBounds;
    vec4 color;
    vec2 gradientStartPt;
    vec2 gradientDir;
    // Non-zero: uncovered pixels keep the target, as the stencil test keeps them.
    float discardUncovered;
} u;
