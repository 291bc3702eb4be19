#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 unitSize;
    float alignCenter;
    float isTopLeft;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// Every pixel of a cell reads the same two corners, so the whole cell takes one colour.
void main()
{
    vec2 cell = u.unitSize;
    // The share of a cell the grid moves by so that one cell is centred on x = 0.5.
    float shift = fract(((1.0 - cell.x) / 2.0) / cell.x) * cell.x;
    vec2 p = vTexCoord;
    if (u.alignCenter == 1.0)
        p.x = max(p.x - shift, 0.0);
    if (u.isTopLeft == 1.0)
        p.y = 1.0 - p.y;
    vec2 upper = ceil(p / cell) * cell;
    vec2 lower = floor(p / cell) * cell;
    if (u.alignCenter == 1.0) {
        upper.x += shift;
        lower.x += shift;
    }
    if (u.isTopLeft == 1.0) {
        upper.y = 1.0 - upper.y;
        lower.y = 1.0 - lower.y;
    }
    fragColor = (texture(texSampler, upper) + texture(texSampler, lower)) / 2.0;
}
