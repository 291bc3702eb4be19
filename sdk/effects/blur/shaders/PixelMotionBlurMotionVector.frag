#version 450

layout(location = 0) in vec2 vMotionVector;
layout(location = 0) out vec4 fragColor;

// Interpolated between the corners across the frame.
void main()
{
    fragColor = vec4(vMotionVector, 0.0, 1.0);
}
