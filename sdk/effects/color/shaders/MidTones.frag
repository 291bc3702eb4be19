#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float thresMin;
    float thresMax;
    float tolerance;
    float inverseMidTones;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    // A transparent pixel has no colour: its straight colour is taken as black, and its mask
    // weighs nothing anyway.
    vec3 rgb = c.a > 0.0 ? min(c.rgb / c.a, vec3(1.0)) : vec3(0.0);
    float g = dot(rgb, vec3(0.299, 0.587, 0.114));
    float lo = (1.0 - u.tolerance) * u.thresMin;
    float hi = u.thresMax + (1.0 - u.thresMax) * u.tolerance;
    float mask = g >= lo && g <= hi ? 1.0 : 0.0;
    mask = mix(mask, 1.0 - mask, u.inverseMidTones);
    fragColor = vec4(mask * clamp(c.a, 0.0, 1.0));
}
