#version 450

layout(location = 0) in vec2 pos;
// The corner's motion, each axis encoded from 0 to 1.
layout(location = 1) in vec2 motionVector;
layout(location = 0) out vec2 vMotionVector;

void main()
{
    vMotionVector = motionVector;
    gl_Position = vec4(pos, 0.0, 1.0);
}
