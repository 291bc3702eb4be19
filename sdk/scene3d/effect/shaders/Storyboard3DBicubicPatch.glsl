// The twelve points of a bicubic surface after the pass's own members, corner by corner.
#define STORYBOARD3D_PATCH_POINTS \
    vec3 upperLeftEndPt; \
    vec3 upperLeftBwdCtlPt; \
    vec3 upperLeftFwdCtlPt; \
    vec3 lowerLeftEndPt; \
    vec3 lowerLeftBwdCtlPt; \
    vec3 lowerLeftFwdCtlPt; \
    vec3 lowerRightEndPt; \
    vec3 lowerRightBwdCtlPt; \
    vec3 lowerRightFwdCtlPt; \
    vec3 upperRightEndPt; \
    vec3 upperRightBwdCtlPt; \
    vec3 upperRightFwdCtlPt;

vec4 bernstein(float x)
{
    float y = 1.0 - x;
    return vec4(y * y * y, 3.0 * y * y * x, 3.0 * y * x * x, x * x * x);
}

vec3 bezier(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float x)
{
    vec4 b = bernstein(x);
    return p0 * b.x + p1 * b.y + p2 * b.z + p3 * b.w;
}

vec3 bezierDerivative(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float x)
{
    return (3.0 * (p3 - p0) + 9.0 * (p1 - p2)) * x * x + (6.0 * (p0 + p2) - 12.0 * p1) * x + 3.0 * (p1 - p0);
}

// The point of the surface at (s, t), and its tangents along s and t when asked.
#define STORYBOARD3D_PATCH_EVALUATE(u, s, t, point, tangentS, tangentT) \
    { \
        vec3 eL = bezier(u.lowerLeftEndPt, u.lowerLeftBwdCtlPt, u.upperLeftFwdCtlPt, u.upperLeftEndPt, t); \
        vec3 eR = bezier(u.lowerRightEndPt, u.lowerRightFwdCtlPt, u.upperRightBwdCtlPt, u.upperRightEndPt, t); \
        vec3 cL = eL + mix(u.lowerLeftFwdCtlPt - u.lowerLeftEndPt, u.upperLeftBwdCtlPt - u.upperLeftEndPt, t); \
        vec3 cR = eR + mix(u.lowerRightBwdCtlPt - u.lowerRightEndPt, u.upperRightFwdCtlPt - u.upperRightEndPt, t); \
        point = bezier(eL, cL, cR, eR, s); \
        tangentS = bezierDerivative(eL, cL, cR, eR, s); \
        vec3 eB = bezier(u.lowerLeftEndPt, u.lowerLeftFwdCtlPt, u.lowerRightBwdCtlPt, u.lowerRightEndPt, s); \
        vec3 eT = bezier(u.upperLeftEndPt, u.upperLeftBwdCtlPt, u.upperRightFwdCtlPt, u.upperRightEndPt, s); \
        vec3 cB = eB + mix(u.lowerLeftBwdCtlPt - u.lowerLeftEndPt, u.lowerRightFwdCtlPt - u.lowerRightEndPt, s); \
        vec3 cT = eT + mix(u.upperLeftFwdCtlPt - u.upperLeftEndPt, u.upperRightBwdCtlPt - u.upperRightEndPt, s); \
        tangentT = bezierDerivative(eB, cB, cT, eT, t); \
    }
