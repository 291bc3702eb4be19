#pragma once

#include "CVxEasingCurveFunction.h"
#include "VxEasingFunctions.h"

#include <memory>

// Maps a progress in [0, 1] to an eased value through one of 41 shapes chosen by number: 0 linear,
// then quad, cubic, quart, quint, sine, expo and circ (1-28), elastic, back and bounce (29-40),
// each in the in, out, in-out and out-in forms. A value type: a copy owns its own parameters.
// Evaluation only reads; a curve is changed by one thread at a time.
class CVxEasingCurve {
public:
    // A type outside 0-40 is logged and leaves a linear curve.
    explicit CVxEasingCurve(int type);
    CVxEasingCurve(const CVxEasingCurve& other);
    CVxEasingCurve& operator=(const CVxEasingCurve& other);
    CVxEasingCurve(CVxEasingCurve&& other) noexcept = default;
    CVxEasingCurve& operator=(CVxEasingCurve&& other) noexcept = default;
    ~CVxEasingCurve() = default;

    // The progress is clamped to [0, 1] first; NaN counts as 0. Inline: animated parameters call
    // it for every frame, and this leaves one call per value.
    float valueAt(float progress) const
    {
        // Written so that NaN fails the first test and becomes 0.
        float t = progress > 0 ? progress : 0;
        if (t > 1)
            t = 1;
        if (m_plainFunction)
            return m_plainFunction(t);
        if (m_parameters)
            return m_parameters->value(t);
        return t;
    }

    // Only the elastic, back and bounce types read these; a negative value restores the default.
    void setAmplitude(float amplitude);
    void setOvershoot(float overshoot);
    void setPeriod(float period);

private:
    CVxEasingCurveFunction& parameters();

    int m_type = 0;
    // Exactly one of the two decides the value: the plain function when it is set.
    VxEasingFunction m_plainFunction;
    std::unique_ptr<CVxEasingCurveFunction> m_parameters;
};
