#version 450

#define STORYBOARD_VERTEX
#include "StoryboardItem.glsl"

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 edgeOffset;
layout(location = 2) in vec2 contentCoord;
layout(location = 0) out vec2 vContentCoord;
layout(location = 1) out float vCoverage;

void main()
{
    vContentCoord = contentCoord;
    gl_Position = itemPosition(position, edgeOffset, vCoverage);
}
