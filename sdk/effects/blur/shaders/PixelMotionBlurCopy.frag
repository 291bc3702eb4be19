#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float u0;
    float u1;
    float v0;
    float v1;
    float opacity;
} u;
layout(binding = 1) uniform sampler2D texSampler;

// The source fills the window; the margins around it stay transparent.
void main()
{
    if (vTexCoord.x < u.u0 || vTexCoord.x > u.u1 || vTexCoord.y < u.v0 || vTexCoord.y > u.v1) {
        fragColor = vec4(0.0);
        return;
    }
    vec2 at = vec2((vTexCoord.x - u.u0) / (u.u1 - u.u0), (vTexCoord.y - u.v0) / (u.v1 - u.v0));
    fragColor = texture(texSampler, at) * u.opacity;
}
