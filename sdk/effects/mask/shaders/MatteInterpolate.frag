#version 430

#include "MatteUniforms.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
layout(std430, binding = 2) readonly buffer Grid
{
    float cells[];
} grid;

float cellAt(int bin, int row, int column)
{
    return grid.cells[(bin * ubuf.downsampledRows + row) * ubuf.downsampledCols + column];
}

float binAt(int bin, float rf, float cf)
{
    int x0 = int(cf);
    int x1 = min(x0 + 1, ubuf.downsampledCols - 1);
    int y0 = int(rf);
    int y1 = min(y0 + 1, ubuf.downsampledRows - 1);
    float dx = cf - float(x0);
    float dy = rf - float(y0);
    return cellAt(bin, y0, x0) * (1.0 - dx) * (1.0 - dy) + cellAt(bin, y0, x1) * dx * (1.0 - dy)
        + cellAt(bin, y1, x0) * (1.0 - dx) * dy + cellAt(bin, y1, x1) * dx * dy;
}

void main()
{
    // Held to [0, 1] so that a half-float guide picks a bin of the grid.
    float kf = clamp(texture(texSampler, vTexCoord).r, 0.0, 1.0) * float(ubuf.grayscaleBins - 1);
    int k = int(kf);
    float rf = (ubuf.topleft != 0 ? vTexCoord.y : 1.0 - vTexCoord.y) * float(ubuf.downsampledRows - 1);
    float cf = vTexCoord.x * float(ubuf.downsampledCols - 1);
    float value = binAt(k, rf, cf);
    if (k < ubuf.grayscaleBins - 1)
        value = mix(value, binAt(k + 1, rf, cf), kf - float(k));
    fragColor = vec4(value, value, value, 1.0);
}
