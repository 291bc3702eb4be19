#version 450
#define HDR_PLUS

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform ubuf
{
    mat4 mvp;
    float opacity;
} u;
#include "UploadHdr.glsl"
layout(binding = 3) uniform sampler2D texSampler;

void main()
{
    vec4 color = texture(texSampler, vTexCoord);
    fragColor = vec4(hdrPlusToDisplay(color.rgb), color.a) * u.opacity;
}
