#version 450

#include "StoryboardItem.glsl"

layout(location = 0) in vec2 vContentCoord;
layout(location = 1) in float vCoverage;
layout(location = 2) in vec2 vAlphaCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D content;
layout(binding = 2) uniform sampler2D alphaImage;

void main()
{
    vec4 color = texture(content, vContentCoord);
    // The alpha image gives coverage in its (premultiplied) red channel.
    color *= texture(alphaImage, vAlphaCoord).r;
    fragColor = itemColor(color, vCoverage);
}
