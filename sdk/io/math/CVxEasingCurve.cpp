/*
 * Sorts a type number into one of two evaluators: a plain function for types below 29, or an owned
 * parameter object from 29 up. Evaluation tries the function first, so the constructor must null
 * it for the parameterised types.
 */
#include "CVxEasingCurve.h"

#include "CVxMessageLogger.h"

namespace {

constexpr int kLastCurveType = 40;
constexpr int kFirstParameterisedType = 29;

} // namespace

CVxEasingCurve::CVxEasingCurve(int type)
    : m_plainFunction(VxEasingFunctionOfType(0))
{
    if (type < 0 || type > kLastCurveType) {
        CVxMessageLogger().info("CVxEasingCurve: Invalid curve type %d", type);
        return;
    }
    m_type = type;
    if (type < kFirstParameterisedType) {
        m_plainFunction = VxEasingFunctionOfType(type);
        return;
    }
    m_plainFunction = nullptr;
    m_parameters = VxCreateEasingCurveFunction(type);
}

CVxEasingCurve::CVxEasingCurve(const CVxEasingCurve& other)
    : m_type(other.m_type)
    , m_plainFunction(other.m_plainFunction)
    , m_parameters(other.m_parameters ? other.m_parameters->copy() : nullptr)
{
}

CVxEasingCurve& CVxEasingCurve::operator=(const CVxEasingCurve& other)
{
    // The temporary selects the defaulted move assignment, so this does not recurse, and a throw
    // while copying leaves the target unchanged.
    if (this != &other)
        *this = CVxEasingCurve(other);
    return *this;
}

void CVxEasingCurve::setAmplitude(float amplitude)
{
    parameters().amplitude = amplitude;
}

void CVxEasingCurve::setOvershoot(float overshoot)
{
    parameters().overshoot = overshoot;
}

void CVxEasingCurve::setPeriod(float period)
{
    parameters().period = period;
}

CVxEasingCurveFunction& CVxEasingCurve::parameters()
{
    // A plain type gets an object only once a setter runs; it stores the value, but the plain
    // function still decides.
    if (!m_parameters)
        m_parameters = VxCreateEasingCurveFunction(m_type);
    return *m_parameters;
}
