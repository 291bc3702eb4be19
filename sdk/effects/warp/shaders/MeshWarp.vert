#version 450

layout(location = 0) in vec2 paramPos;
layout(location = 0) out vec2 vTexCoord;

// Point k of unit u in array k, element u.
layout(std140, binding = 0) uniform UniformBlock
{
    vec2 upperLeftEndPt[64];
    vec2 upperLeftBwdCtlPt[64];
    vec2 upperLeftFwdCtlPt[64];
    vec2 lowerLeftEndPt[64];
    vec2 lowerLeftBwdCtlPt[64];
    vec2 lowerLeftFwdCtlPt[64];
    vec2 lowerRightEndPt[64];
    vec2 lowerRightBwdCtlPt[64];
    vec2 lowerRightFwdCtlPt[64];
    vec2 upperRightEndPt[64];
    vec2 upperRightBwdCtlPt[64];
    vec2 upperRightFwdCtlPt[64];
    mat4 mvp;
    float imageWidth;
    float imageHeight;
    float refWidth;
    float refHeight;
    float refCornerLeft;
    float refCornerRight;
    float refCornerTop;
    float refCornerBottom;
    vec2 unitSize;
    int texOriginIsTopLeft;
} ubuf;

#include "BezierPatch.glsl"

void main()
{
    float s = paramPos.x;
    float t = paramPos.y;
    vTexCoord = ubuf.texOriginIsTopLeft != 0 ? paramPos : vec2(s, 1.0 - t);
    // 0 at the reference rectangle's upper-left corner, 1 at its lower right.
    float mx = ((s - 0.5) * ubuf.imageWidth - ubuf.refCornerLeft) / ubuf.refWidth;
    float my = (ubuf.refCornerTop - (0.5 - t) * ubuf.imageHeight) / ubuf.refHeight;
    float columns = ubuf.unitSize.x;
    float rows = ubuf.unitSize.y;
    float ix = clamp(floor(mx * columns), 0.0, columns - 1.0);
    float iy = clamp(floor(my * rows), 0.0, rows - 1.0);
    // Beyond the rectangle the border units extrapolate.
    float fx = mx * columns - ix;
    float fy = my * rows - iy;
    int u = int(iy * columns + ix);
    vec2 eUL = ubuf.upperLeftEndPt[u], bUL = ubuf.upperLeftBwdCtlPt[u], fUL = ubuf.upperLeftFwdCtlPt[u];
    vec2 eLL = ubuf.lowerLeftEndPt[u], bLL = ubuf.lowerLeftBwdCtlPt[u], fLL = ubuf.lowerLeftFwdCtlPt[u];
    vec2 eLR = ubuf.lowerRightEndPt[u], bLR = ubuf.lowerRightBwdCtlPt[u], fLR = ubuf.lowerRightFwdCtlPt[u];
    vec2 eUR = ubuf.upperRightEndPt[u], bUR = ubuf.upperRightBwdCtlPt[u], fUR = ubuf.upperRightFwdCtlPt[u];
    vec2 position = bezierPatch(eUL, bUL, fUL, eLL, bLL, fLL, eLR, bLR, fLR, eUR, bUR, fUR, fx, fy, true);
    gl_Position = ubuf.mvp * vec4(position, 0.0, 1.0);
}
