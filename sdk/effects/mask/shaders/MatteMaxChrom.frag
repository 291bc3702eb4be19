#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    vec3 c = texture(texSampler, vTexCoord).rgb;
    float sum = c.r + c.g + c.b;
    float s = sum > 0.0 ? max(c.r, max(c.g, c.b)) / sum : 0.0;
    fragColor = vec4(s, s, s, 1.0);
}
