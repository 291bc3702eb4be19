#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 0) uniform sampler2D texSampler;

void main()
{
    vec4 colour = texture(texSampler, vTexCoord);
    float luma = dot(colour.rgb, vec3(0.2125999927520752, 0.7152000069618225, 0.07220000028610229));
    fragColor = vec4(luma, luma, luma, colour.a);
}
