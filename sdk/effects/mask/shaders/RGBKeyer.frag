#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float red;
    float green;
    float blue;
    float isPremultiply;
    float aperture;
    float softness;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float srf = 1.0 - u.softness;
    float d = distance(c.rgb, vec3(u.red, u.green, u.blue));
    float key = 0.0;
    if (d > u.aperture)
        key = 1.0;
    else if (u.aperture > srf)
        key = smoothstep(srf, u.aperture, d);
    key = clamp(key, 0.0, 1.0);
    if (u.isPremultiply == 0.0)
        key *= c.a;
    fragColor = vec4(c.rgb, key);
}
