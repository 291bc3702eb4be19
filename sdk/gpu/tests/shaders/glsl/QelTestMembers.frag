#version 450

layout(location = 0) out vec4 fragColor;

// Members narrower than the 16 bytes that std140 pads vectors and matrix columns to.
layout(std140, binding = 1) uniform PaletteBlock
{
    float weight;
    vec2 pair;
    vec3 tint;
    int count;
    mat3 rotate;
} palette;

void main()
{
    fragColor = vec4(palette.weight * float(palette.count), palette.pair.y, palette.tint.z, palette.rotate[1][2]);
}
