#version 450

// The shape less the band along its edge, held at 0 where the band covers more (half-float
// targets keep negative values).
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D shapeSampler;
layout(binding = 2) uniform sampler2D bandSampler;

void main()
{
    fragColor = clamp(texture(shapeSampler, vTexCoord) - texture(bandSampler, vTexCoord), 0.0, 1.0);
}
