/*
 * Supplies the fallback behaviour of parameter values: stepping between keys, refusing to copy and
 * declining curves, so that a value kind overrides just what it supports.
 */
#include "CVxFxArbitraryData.h"

#include "CVxMessageLogger.h"

void VxStepInterpolate(CVxFxArbitraryData* self, CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    // A NaN t fails the comparison and so gives other.
    if (out)
        *out = VxShareRef(t < 1.0f ? self : other);
}

void CVxFxArbitraryData::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    VxStepInterpolate(this, other, t, out);
}

bool CVxFxArbitraryData::CopyTo(CVxFxArbitraryData*)
{
    CVxMessageLogger().warning("CVxFxArbitraryData::CopyTo() not implemented!");
    return false;
}

bool CVxFxArbitraryData::InterpolateCurve(
    double, double, const SVxFxCurveKey&, double, const SVxFxCurveKey&, CVxRefPtr<CVxFxArbitraryData>*)
{
    return false;
}
