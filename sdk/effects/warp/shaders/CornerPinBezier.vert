#version 450

layout(location = 0) in vec2 paramPos;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform UniformBlock
{
    mat4 mvp;
    vec2 upperLeftEndPt;
    vec2 upperLeftBwdCtlPt;
    vec2 upperLeftFwdCtlPt;
    vec2 lowerLeftEndPt;
    vec2 lowerLeftBwdCtlPt;
    vec2 lowerLeftFwdCtlPt;
    vec2 lowerRightEndPt;
    vec2 lowerRightBwdCtlPt;
    vec2 lowerRightFwdCtlPt;
    vec2 upperRightEndPt;
    vec2 upperRightBwdCtlPt;
    vec2 upperRightFwdCtlPt;
    int texOriginIsTopLeft;
    int smoothWarp;
} ubuf;

#include "BezierPatch.glsl"

void main()
{
    float s = paramPos.x;
    float t = paramPos.y;
    vTexCoord = ubuf.texOriginIsTopLeft != 0 ? paramPos : vec2(s, 1.0 - t);
    vec2 eUL = ubuf.upperLeftEndPt, bUL = ubuf.upperLeftBwdCtlPt, fUL = ubuf.upperLeftFwdCtlPt;
    vec2 eLL = ubuf.lowerLeftEndPt, bLL = ubuf.lowerLeftBwdCtlPt, fLL = ubuf.lowerLeftFwdCtlPt;
    vec2 eLR = ubuf.lowerRightEndPt, bLR = ubuf.lowerRightBwdCtlPt, fLR = ubuf.lowerRightFwdCtlPt;
    vec2 eUR = ubuf.upperRightEndPt, bUR = ubuf.upperRightBwdCtlPt, fUR = ubuf.upperRightFwdCtlPt;
    vec2 position = bezierPatch(eUL, bUL, fUL, eLL, bLL, fLL, eLR, bLR, fLR, eUR, bUR, fUR, s, t, ubuf.smoothWarp != 0);
    gl_Position = ubuf.mvp * vec4(position, 0.0, 1.0);
}
