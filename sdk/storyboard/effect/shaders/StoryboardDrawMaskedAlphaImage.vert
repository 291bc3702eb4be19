#version 450

#define STORYBOARD_VERTEX
#define STORYBOARD_PATTERN
#include "StoryboardItem.glsl"

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 edgeOffset;
layout(location = 2) in vec2 contentCoord;
layout(location = 3) in vec2 patternCoord;
layout(location = 4) in vec2 alphaCoord;
layout(location = 0) out vec2 vContentCoord;
layout(location = 1) out float vCoverage;
layout(location = 2) out vec2 vPatternCoord;
layout(location = 3) out vec2 vAlphaCoord;

void main()
{
    vContentCoord = contentCoord;
    vPatternCoord = patternCoord;
    vAlphaCoord = alphaCoord;
    gl_Position = itemPosition(position, edgeOffset, vCoverage);
}
