#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec3 vIntensity;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 rShift;
    vec2 gShift;
    vec2 bShift;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 base = texture(texSampler, vTexCoord);
    vec4 r = texture(texSampler, vTexCoord - ubuf.rShift * vIntensity.r);
    vec4 g = texture(texSampler, vTexCoord - ubuf.gShift * vIntensity.g);
    vec4 b = texture(texSampler, vTexCoord - ubuf.bShift * vIntensity.b);
    vec4 red = vec4(r.r, 0.0, 0.0, r.a);
    vec4 green = vec4(0.0, g.g, 0.0, g.a);
    vec4 blue = vec4(0.0, 0.0, b.b, b.a);
    vec4 blueGreen = blue + (1.0 - blue) * green;
    vec4 all = red + (1.0 - red) * blueGreen;
    // The signed difference from the input, stored about 0.5.
    fragColor = (all - base + 1.0) / 2.0;
}
