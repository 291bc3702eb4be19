layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    vec2 sampleStep;
} u;

layout(binding = 1) uniform sampler2D source;

// The source's first channel offset by so many steps; a step along one axis only is 0 on the other.
float at(vec2 steps)
{
    return texture(source, vTexCoord + steps * u.sampleStep).r;
}
