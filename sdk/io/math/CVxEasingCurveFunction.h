#pragma once

#include <memory>

// The parameter object of an easing curve: the curve type with its period, amplitude and
// overshoot. The elastic (29-32), back (33-36) and bounce (37-40) shapes are the subclasses that
// read them; a negative parameter stands for its default when a value is computed. Objects are
// owned by one curve and are not shared.
class CVxEasingCurveFunction {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    static constexpr float kDefaultAmplitude = 1.0f;
    static constexpr float kDefaultOvershoot = 1.70158f;

    explicit CVxEasingCurveFunction(int curveType)
        : type(curveType)
    {
    }
    virtual ~CVxEasingCurveFunction() = default;

    // The plain function of the type at t; t itself for a type without one.
    virtual float value(float t) const;
    // Same class and type; this class copies all three parameters.
    virtual std::unique_ptr<CVxEasingCurveFunction> copy() const;

    int type;
    float period = kDefaultPeriod;
    float amplitude = kDefaultAmplitude;
    float overshoot = kDefaultOvershoot;
};

// Types 29-32. Uses the period and the amplitude, and copies only those.
class ElasticEase : public CVxEasingCurveFunction {
public:
    using CVxEasingCurveFunction::CVxEasingCurveFunction;
    float value(float t) const override;
    std::unique_ptr<CVxEasingCurveFunction> copy() const override;
};

// Types 33-36. Uses the overshoot, and copies only that.
class BackEase : public CVxEasingCurveFunction {
public:
    using CVxEasingCurveFunction::CVxEasingCurveFunction;
    float value(float t) const override;
    std::unique_ptr<CVxEasingCurveFunction> copy() const override;
};

// Types 37-40. Uses the amplitude, and copies only that.
class BounceEase : public CVxEasingCurveFunction {
public:
    using CVxEasingCurveFunction::CVxEasingCurveFunction;
    float value(float t) const override;
    std::unique_ptr<CVxEasingCurveFunction> copy() const override;
};

// The parameter object for a type, with default parameters: ElasticEase, BackEase or BounceEase
// for their types, the base class for any other.
std::unique_ptr<CVxEasingCurveFunction> VxCreateEasingCurveFunction(int type);
