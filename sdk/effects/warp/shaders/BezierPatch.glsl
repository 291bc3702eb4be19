// The cubic Bezier curve through p0 and p3 with handles p1 and p2.
vec2 bezier(vec2 p0, vec2 p1, vec2 p2, vec2 p3, float u)
{
    float v = 1.0 - u;
    return p0 * (v * v * v) + p1 * (3.0 * v * v * u) + p2 * (3.0 * v * u * u) + p3 * (u * u * u);
}

// The point (s, t) of the patch of four corners (e) with their backward (b) and forward (f)
// handles, upper left, lower left, lower right, upper right; its inner handles follow the edges'
// (smooth) or lie offset from the edge points as the corners' handles are (not smooth).
vec2 bezierPatch(vec2 eUL, vec2 bUL, vec2 fUL, vec2 eLL, vec2 bLL, vec2 fLL, vec2 eLR, vec2 bLR, vec2 fLR, vec2 eUR,
    vec2 bUR, vec2 fUR, float s, float t, bool smoothInside)
{
    vec2 left = bezier(eUL, fUL, bLL, eLL, t);
    vec2 right = bezier(eUR, bUR, fLR, eLR, t);
    vec2 innerLeft;
    vec2 innerRight;
    if (smoothInside) {
        innerLeft = bezier(bUL, bUL + (fUL - eUL), fLL + (bLL - eLL), fLL, t);
        innerRight = bezier(fUR, fUR + (bUR - eUR), bLR + (fLR - eLR), bLR, t);
    } else {
        innerLeft = left + mix(bUL - eUL, fLL - eLL, t);
        innerRight = right + mix(fUR - eUR, bLR - eLR, t);
    }
    return bezier(left, innerLeft, innerRight, right, s);
}
