#version 450

// The Sobel gradient of the red channel, cut below the threshold and kept only on skin-bright
// pixels, times the alpha, in all four channels.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 sampleStep;
    float strength;
    float threshold;
} u;

layout(binding = 1) uniform sampler2D texSampler;

float freckleRed(float dx, float dy)
{
    return texture(texSampler, vTexCoord + vec2(dx, dy) * u.sampleStep).r;
}

void main()
{
    vec4 c = texture(texSampler, vTexCoord);
    float left = freckleRed(-1.0, 0.0);
    float right = freckleRed(1.0, 0.0);
    float top = freckleRed(0.0, 1.0);
    float bottom = freckleRed(0.0, -1.0);
    float topLeft = freckleRed(-1.0, 1.0);
    float topRight = freckleRed(1.0, 1.0);
    float bottomLeft = freckleRed(-1.0, -1.0);
    float bottomRight = freckleRed(1.0, -1.0);
    float horizontal = 2.0 * right + topRight + bottomRight - 2.0 * left - topLeft - bottomLeft;
    float vertical = 2.0 * top + topLeft + topRight - 2.0 * bottom - bottomLeft - bottomRight;
    float g = length(vec2(horizontal, vertical)) * 0.1768;
    g = g < u.threshold ? 0.0 : min(g * 10.0 * u.strength, 1.0);
    float gray = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    float skin = smoothstep(0.2, 0.4, c.r) * (1.0 - smoothstep(0.6, 0.99, gray));
    fragColor = vec4(g * skin * c.a);
}
