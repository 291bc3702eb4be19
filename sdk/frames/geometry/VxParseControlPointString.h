#pragma once

class CVxCubicBezierCurve;
class CVxString;

// Reads a curve written as points "(x,y)" in threes, each three one key of the curve: the key
// point, its backward control point and its forward control point, for example
// "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)". Numbers are read without regard to the
// locale. A group that does not hold exactly two numbers is skipped with the warning "Invalid
// coordinates!"; points left over after the last full three are dropped with the warning
// "Coordinates count is not multiple of 3!".
//
// Null for an empty text or when memory runs out; otherwise a new curve, possibly without keys,
// that the caller destroys with VxBezierCurveDestroy.
CVxCubicBezierCurve* VxParseControlPointString(const CVxString& text);
