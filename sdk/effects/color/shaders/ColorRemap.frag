#version 450

layout(location = 0) in vec2 vTexCoord;
// The saturation in x.
layout(location = 1) in vec4 vUniforms[4];
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D texSampler;
layout(binding = 2) uniform sampler2D lutSampler;

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    vec3 rgb = min(c.rgb * (1.0 / max(c.a, 0.001)), vec3(1.0));
    float luma = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = luma + (rgb - luma) * vUniforms[0].x;
    // The centre of the texel nearest to rgb * 255.
    vec3 at = rgb * 0.99609375 + 0.001953125;
    vec3 mapped = vec3(texture(lutSampler, vec2(at.r, 0.5)).r, texture(lutSampler, vec2(at.g, 0.5)).g,
        texture(lutSampler, vec2(at.b, 0.5)).b);
    fragColor = vec4(mapped * c.a, c.a);
}
