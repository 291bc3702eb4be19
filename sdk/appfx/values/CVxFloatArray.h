#pragma once

#include "CVxFxArbitraryData.h"

#include <vector>

// A list of floats, blended element by element between arrays of one length.
class CVxFloatArray final : public CVxFxArbitraryData {
public:
    CVxFloatArray() = default;
    explicit CVxFloatArray(std::vector<float> values)
        : m_values(std::move(values))
    {
    }

    const std::vector<float>& values() const { return m_values; }
    std::vector<float>& values() { return m_values; }

    // Element-wise for equal lengths, otherwise the step rule.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;
    // Each element on the cubic Bezier curve in the (time, value) plane between the keys; only the
    // mode pairs Bezier-Bezier, Bezier-linear and linear-Bezier, and arrays of one length.
    bool InterpolateCurve(double t, double timeA, const SVxFxCurveKey& keyA, double timeB, const SVxFxCurveKey& keyB,
        CVxRefPtr<CVxFxArbitraryData>* out) override;

private:
    std::vector<float> m_values;
};
