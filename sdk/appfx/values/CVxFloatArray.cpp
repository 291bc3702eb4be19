#include "CVxFloatArray.h"

#include "SVxFxCurveKey.h"
#include "VxBezierSegment.h"

#include <algorithm>

namespace {

bool isHandledModePair(std::int32_t a, std::int32_t b)
{
    return (a == VxFxCurveBezier && (b == VxFxCurveBezier || b == VxFxCurveLinear))
        || (a == VxFxCurveLinear && b == VxFxCurveBezier);
}

bool hasLength(const CVxRefPtr<CVxFloatArray>& array, std::size_t length)
{
    return array && array->values().size() == length;
}

// The inner control point of a key: its own in Bezier mode, a third of the way toward the other
// key in linear mode.
void controlPoint(const CVxFloatArray* control, double keyTime, float keyValue, double otherTime, float otherValue,
    std::size_t i, double* time, double* value)
{
    if (control) {
        *value = control->values()[i];
        return;
    }
    *time = keyTime + (otherTime - keyTime) / 3.0;
    *value = keyValue + (otherValue - keyValue) / 3.0;
}

} // namespace

void CVxFloatArray::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* array = dynamic_cast<CVxFloatArray*>(other);
    if (!out || !array || array->m_values.size() != m_values.size()) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    std::vector<float> blended(m_values.size());
    for (std::size_t i = 0; i < blended.size(); ++i)
        blended[i] = m_values[i] + (array->m_values[i] - m_values[i]) * t;
    out->reset(new CVxFloatArray(std::move(blended)));
}

bool CVxFloatArray::InterpolateCurve(double t, double timeA, const SVxFxCurveKey& keyA, double timeB,
    const SVxFxCurveKey& keyB, CVxRefPtr<CVxFxArbitraryData>* out)
{
    if (!out || !keyA.value || !keyB.value || !isHandledModePair(keyA.curveMode, keyB.curveMode))
        return false;
    const std::vector<float>& a = keyA.value->values();
    const std::vector<float>& b = keyB.value->values();
    const bool aBezier = keyA.curveMode == VxFxCurveBezier;
    const bool bBezier = keyB.curveMode == VxFxCurveBezier;
    if (b.size() != a.size() || (aBezier && !hasLength(keyA.forwardValue, a.size()))
        || (bBezier && !hasLength(keyB.backwardValue, a.size())))
        return false;
    t = std::max(timeA, std::min(timeB, t));

    std::vector<float> result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        double timeCA = keyA.forwardTime, valueCA = 0.0;
        double timeCB = keyB.backwardTime, valueCB = 0.0;
        controlPoint(aBezier ? keyA.forwardValue.get() : nullptr, timeA, a[i], timeB, b[i], i, &timeCA, &valueCA);
        controlPoint(bBezier ? keyB.backwardValue.get() : nullptr, timeB, b[i], timeA, a[i], i, &timeCB, &valueCB);
        double roots[3];
        const int count = VxSolveBezierForX({ timeA, timeCA, timeCB, timeB }, t, roots);
        if (count == 0) {
            result[i] = t - timeA < timeB - t ? a[i] : b[i];
            continue;
        }
        const double s = count < 0 ? 0.0 : roots[0];
        result[i] = static_cast<float>(VxBezierValue({ a[i], valueCA, valueCB, b[i] }, s));
    }
    out->reset(new CVxFloatArray(std::move(result)));
    return true;
}
