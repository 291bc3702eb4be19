#pragma once

// A function y(x) made of keys joined by cubic Bezier segments: the segment between two neighbouring
// keys runs from the first key through its right handle and the second key's left handle to the
// second key. Keys with equal x make a step: exactly at that x the value is the first such key's y,
// just above it the curve starts from the last one.
//
// Handles are clamped into the x range of their segment before use (the effective handles), so
// that y stays a function of x. Keys are addressed by stable pointers handed out by the curve; a key
// is valid until it is removed or its curve is cleared or destroyed. Every function checks its
// pointers for null (and that a key belongs to the curve) and answers null, 0 or -1. The curve has no
// lock; its user serialises access to one curve.

class CVxCubicBezierCurve;
struct SVxCurveKey;

struct SVxCurvePoint {
    double x;
    double y;
};

// What a key holds: its point, its handles as set, and the handles as clamped for evaluation.
struct SVxCurveKeyData {
    SVxCurvePoint point;
    SVxCurvePoint left;
    SVxCurvePoint right;
    SVxCurvePoint effectiveLeft;
    SVxCurvePoint effectiveRight;
};

// Null when out of memory.
CVxCubicBezierCurve* VxBezierCurveCreate();
// One key per point, with horizontal handles a third of the way to the neighbouring point; null for
// fewer than two points or when out of memory.
CVxCubicBezierCurve* VxBezierCurveCreateFromPoints(const SVxCurvePoint* points, int count);
void VxBezierCurveDestroy(CVxCubicBezierCurve* curve);
void VxBezierCurveClear(CVxCubicBezierCurve* curve);
// Replaces destination's keys by copies of source's (points and handles as set); 0, or -1 for a null
// argument or when memory runs out (the keys copied so far stay). Copying a curve onto itself
// changes nothing.
int VxBezierCurveCopy(const CVxCubicBezierCurve* source, CVxCubicBezierCurve* destination);

// Null when an argument is null, x is not a number, or memory runs out.
SVxCurveKey* VxBezierCurveAddKey(
    CVxCubicBezierCurve* curve, const SVxCurvePoint* point, const SVxCurvePoint* left, const SVxCurvePoint* right);
// Frees the key and returns the one that followed it.
SVxCurveKey* VxBezierCurveRemoveKey(CVxCubicBezierCurve* curve, SVxCurveKey* key);
// Sets the handles that are not null; with a keep-y flag the clamped handle keeps its given y and
// only moves in x. 0, or -1 for a null curve or key or when both handles are null.
int VxBezierCurveSetHandles(CVxCubicBezierCurve* curve, SVxCurveKey* key, const SVxCurvePoint* left, bool keepLeftY,
    const SVxCurvePoint* right, bool keepRightY);

// The first key, in order, whose x equals x exactly.
SVxCurveKey* VxBezierCurveFindKey(CVxCubicBezierCurve* curve, double x);
SVxCurveKey* VxBezierCurveFirstKey(CVxCubicBezierCurve* curve);
SVxCurveKey* VxBezierCurveLastKey(CVxCubicBezierCurve* curve);
SVxCurveKey* VxBezierCurveNextKey(CVxCubicBezierCurve* curve, SVxCurveKey* key);
SVxCurveKey* VxBezierCurvePrevKey(CVxCubicBezierCurve* curve, SVxCurveKey* key);
int VxBezierCurveKeyData(const CVxCubicBezierCurve* curve, const SVxCurveKey* key, SVxCurveKeyData* out);
int VxBezierCurveKeyCount(const CVxCubicBezierCurve* curve);

// y at x, held flat beyond the end keys; 0 for a null or empty curve.
double VxBezierCurveValue(const CVxCubicBezierCurve* curve, double x);
// With extrapolate, continues beyond the end keys along their outer handles.
double VxBezierCurveValueEx(const CVxCubicBezierCurve* curve, double x, bool extrapolate);
// The start key of the segment that holds x, and in *t (may be null) the segment parameter of x;
// null outside the curve's x range or with fewer than two keys.
SVxCurveKey* VxBezierCurveSegmentAt(CVxCubicBezierCurve* curve, double x, double* t);
// y at x on the segment from key a to key b.
double VxBezierSegmentValue(const SVxCurveKeyData& a, const SVxCurveKeyData& b, double x);
// Two new curves, the part up to x and the part from x, split at a new key (or at a key that lies
// at x); false for x not strictly inside the curve's x range. The source is not changed; the caller
// destroys the new curves.
bool VxBezierCurveSplit(
    const CVxCubicBezierCurve* curve, double x, CVxCubicBezierCurve** first, CVxCubicBezierCurve** second);
