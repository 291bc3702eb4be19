#version 450

// The first mask of the compositor: the input times the opacity, or in subtract mode the opacity
// less the input, held in [0, 1].
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    float opacity;
    int subtract;
} u;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec4 mask = texture(texSampler, vTexCoord);
    fragColor = clamp(u.subtract != 0 ? vec4(u.opacity) - mask : mask * u.opacity, 0.0, 1.0);
}
