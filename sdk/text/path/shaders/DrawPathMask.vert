#version 450

#include "PathMaskUniforms.glsl"

layout(location = 0) in vec2 pos;
layout(location = 0) out vec2 vMaskCoord;
layout(location = 1) out vec3 vPath;

void main()
{
    vMaskCoord = pos * u.maskTransform.xy + u.maskTransform.zw;
    vPath = u.clipToPath * vec3(pos, 1.0);
    gl_Position = vec4(pos, 0.0, 1.0);
}
