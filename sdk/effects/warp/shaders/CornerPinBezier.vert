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

// The cubic Bezier curve through p0 and p3 with handles p1 and p2.
vec2 bezier(vec2 p0, vec2 p1, vec2 p2, vec2 p3, float u)
{
    float v = 1.0 - u;
    return p0 * (v * v * v) + p1 * (3.0 * v * v * u) + p2 * (3.0 * v * u * u) + p3 * (u * u * u);
}

void main()
{
    float s = paramPos.x;
    float t = paramPos.y;
    vTexCoord = ubuf.texOriginIsTopLeft != 0 ? paramPos : vec2(s, 1.0 - t);
    vec2 eUL = ubuf.upperLeftEndPt, bUL = ubuf.upperLeftBwdCtlPt, fUL = ubuf.upperLeftFwdCtlPt;
    vec2 eLL = ubuf.lowerLeftEndPt, bLL = ubuf.lowerLeftBwdCtlPt, fLL = ubuf.lowerLeftFwdCtlPt;
    vec2 eLR = ubuf.lowerRightEndPt, bLR = ubuf.lowerRightBwdCtlPt, fLR = ubuf.lowerRightFwdCtlPt;
    vec2 eUR = ubuf.upperRightEndPt, bUR = ubuf.upperRightBwdCtlPt, fUR = ubuf.upperRightFwdCtlPt;
    vec2 left = bezier(eUL, fUL, bLL, eLL, t);
    vec2 right = bezier(eUR, bUR, fLR, eLR, t);
    vec2 innerLeft;
    vec2 innerRight;
    if (ubuf.smoothWarp == 0) {
        innerLeft = left + mix(bUL - eUL, fLL - eLL, t);
        innerRight = right + mix(fUR - eUR, bLR - eLR, t);
    } else {
        innerLeft = bezier(bUL, bUL + (fUL - eUL), fLL + (bLL - eLL), fLL, t);
        innerRight = bezier(fUR, fUR + (bUR - eUR), bLR + (fLR - eLR), bLR, t);
    }
    gl_Position = ubuf.mvp * vec4(bezier(left, innerLeft, innerRight, right, s), 0.0, 1.0);
}
