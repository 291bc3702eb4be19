#pragma once

#include "CVxRefCountedObjBase.h"

struct SVxFxCurveKey;

// The base of structured parameter values, through which an effect instance copies them and
// interpolates them between keyframes without knowing their kind. Shared by reference between the
// GUI thread, which stores them, and the engine's threads, which read them; no locks of its own.
class CVxFxArbitraryData : public CVxRefCountedObjBase {
public:
    // The value at fraction t between this (t = 0) and other (t = 1). The base steps: this below 1,
    // other from 1 on. A null out does nothing.
    virtual void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out);
    // Copies this value's content into target. The base logs that it cannot and returns false.
    virtual bool CopyTo(CVxFxArbitraryData* target);
    // Interpolation between keys that carry control points; false (the base) leaves the caller to
    // fall back to Interpolate.
    virtual bool InterpolateCurve(double t, double timeA, const SVxFxCurveKey& keyA, double timeB,
        const SVxFxCurveKey& keyB, CVxRefPtr<CVxFxArbitraryData>* out);

protected:
    ~CVxFxArbitraryData() override = default;
};

// A new holder of one more count of object (null stays null).
template <typename T> CVxRefPtr<T> VxShareRef(T* object)
{
    if (object)
        object->addRef();
    return CVxRefPtr<T>(object);
}

// The base's step rule, shared by the values that blend only when compatible.
void VxStepInterpolate(
    CVxFxArbitraryData* self, CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out);
