#version 450

layout(local_size_x = 8, local_size_y = 8) in;

layout(binding = 0, rgba16f) uniform readonly image2D source;

layout(std430, binding = 1) writeonly buffer Reds
{
    float reds[];
} destination;

void main()
{
    destination.reds[gl_GlobalInvocationID.x] = imageLoad(source, ivec2(gl_GlobalInvocationID.xy)).r;
}
