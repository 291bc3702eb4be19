#version 450

// Depth only.
layout(location = 0) in vec2 vTexCoord;

void main()
{
}
