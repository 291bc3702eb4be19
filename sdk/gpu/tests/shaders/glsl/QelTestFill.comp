#version 450

layout(local_size_x = 16, local_size_y = 8) in;

layout(binding = 0, rgba8) uniform writeonly image2D target;

layout(std430, binding = 1) buffer Colors
{
    vec4 colors[];
} palette;

layout(std140, binding = 2) uniform FillBlock
{
    vec4 color;
} fill;

void main()
{
    imageStore(target, ivec2(gl_GlobalInvocationID.xy), fill.color * palette.colors[0]);
}
