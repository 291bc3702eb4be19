#include "CVxStoryboardParamAnimation.h"

#include "CVxStoryboardParamSet.h"

#include <cmath>
#include <limits>

namespace {

// An odd number of whole intervals lies in q: the pass runs backwards. Computed in floating point,
// since q comes from description times and may not fit an integer.
bool isOddPass(double q)
{
    return std::fmod(std::floor(q), 2.0) != 0.0;
}

// Truncated toward zero into 32 bits, saturating; NaN gives 0.
std::int32_t truncated32(double x)
{
    if (!(x == x))
        return 0;
    if (x >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (x <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(x);
}

// The key to the right of a Bezier key gets control points on the line between the two; a linear
// key before a Bezier key becomes a Bezier key itself, aiming at it.
void placeNeighbourControlPoints(CVxStoryboardKeyList<SVxStoryboardFloatKey>& keys)
{
    if (keys.empty())
        return;
    for (auto key = keys.begin(), next = std::next(key); next != keys.end(); key = next++) {
        const double t = key->first;
        const double v = key->second.value;
        const double tn = next->first;
        const double vn = next->second.value;
        SVxStoryboardFloatKey& k = key->second;
        SVxStoryboardFloatKey& n = next->second;
        if (k.curveMode == VxStoryboardCurveBezier && n.curveMode == VxStoryboardCurveLinear) {
            n.forwardTime = tn;
            n.forwardValue = vn;
            n.backwardTime = tn - (tn - t) / 3;
            n.backwardValue = vn - (vn - v) / 3;
        } else if (k.curveMode == VxStoryboardCurveLinear && n.curveMode == VxStoryboardCurveBezier) {
            // A forward point at the key itself was set by the step before, with its backward one.
            const bool placedBefore = k.forwardTime == t;
            k.curveMode = VxStoryboardCurveBezier;
            k.forwardTime = t + (tn - t) / 3;
            k.forwardValue = v + (vn - v) / 3;
            if (!placedBefore) {
                k.backwardTime = t;
                k.backwardValue = v;
            }
        }
    }
}

template <typename Keys> void takeKeyTimes(const Keys& keys, double* first, double* last)
{
    *first = keys.empty() ? 0.0 : keys.begin()->first;
    *last = keys.empty() ? 0.0 : keys.rbegin()->first;
}

} // namespace

CVxStoryboardParamAnimation::CVxStoryboardParamAnimation(CVxStoryboardParamSet* owner, double ownerDuration)
    : m_owner(owner)
    , m_ownerDuration(ownerDuration)
{
}

IVxStoryboardParamSchema* CVxStoryboardParamAnimation::registry() const
{
    return m_owner->registry();
}

void CVxStoryboardParamAnimation::SetParam(const CVxString& name, const SVxStoryboardParamDef* def)
{
    m_paramName = name;
    m_paramDef = def;
}

void CVxStoryboardParamAnimation::SetWrapMode(
    EVxStoryboardWrapMode mode, double intervalLength, double intervalEndOffset)
{
    m_wrapMode = mode;
    const bool interval = mode == VxStoryboardWrapIntervalRepeat || mode == VxStoryboardWrapIntervalMirroredRepeat;
    m_intervalLength = interval ? std::fmax(intervalLength, 0.0) : 0.0;
    m_intervalEndOffset = interval ? std::fmin(intervalEndOffset, 0.0) : 0.0;
}

bool CVxStoryboardParamAnimation::InsertFloatKey(double time, SVxStoryboardFloatKey key)
{
    return m_floatKeys.Insert(time, std::move(key));
}

bool CVxStoryboardParamAnimation::InsertStringKey(double time, const CVxString& value)
{
    return m_stringKeys.Insert(time, value);
}

bool CVxStoryboardParamAnimation::InsertArbitraryKey(double time, SVxStoryboardArbitraryKey key)
{
    return m_arbitraryKeys.Insert(time, std::move(key));
}

void CVxStoryboardParamAnimation::FinishKeys()
{
    placeNeighbourControlPoints(m_floatKeys);
    // Curve modes may have changed.
    m_floatIndex.clear();
    if (!m_paramDef)
        return;
    if (m_paramDef->type == VxStoryboardParamFloat)
        takeKeyTimes(m_floatKeys, &m_firstKeyTime, &m_lastKeyTime);
    else if (m_paramDef->type == VxStoryboardParamString)
        takeKeyTimes(m_stringKeys, &m_firstKeyTime, &m_lastKeyTime);
    else if (m_paramDef->type == VxStoryboardParamArbitrary)
        takeKeyTimes(m_arbitraryKeys, &m_firstKeyTime, &m_lastKeyTime);
}

bool CVxStoryboardParamAnimation::HasKeys() const
{
    if (!m_paramDef)
        return false;
    switch (m_paramDef->type) {
    case VxStoryboardParamFloat:
        return !m_floatKeys.empty();
    case VxStoryboardParamString:
        return !m_stringKeys.empty();
    case VxStoryboardParamArbitrary:
        return !m_arbitraryKeys.empty();
    default:
        return false;
    }
}

// Only float keys wrap: string and arbitrary animations read their time as it is.
double CVxStoryboardParamAnimation::MapTime(double x) const
{
    const double first = m_firstKeyTime;
    const double last = m_lastKeyTime;
    const double span = last - first;
    if (m_floatKeys.size() < 2 || x <= first || m_wrapMode == VxStoryboardWrapNone)
        return x;
    switch (m_wrapMode) {
    case VxStoryboardWrapRepeat:
        return first + std::fmod(x - first, span);
    case VxStoryboardWrapMirroredRepeat: {
        const double r = std::fmod(x - first, span);
        return first + (isOddPass((x - first) / span) ? span - r : r);
    }
    case VxStoryboardWrapIntervalRepeat:
    case VxStoryboardWrapIntervalMirroredRepeat:
        return mapIntoInterval(x);
    default:
        return x;
    }
}

double CVxStoryboardParamAnimation::mapIntoInterval(double x) const
{
    const double span = m_lastKeyTime - m_firstKeyTime;
    const double length = m_intervalLength;
    const double o = -m_intervalEndOffset;
    if (length <= 0)
        return x;
    double start = 0;
    if (o == 0) {
        if (length > span)
            return x;
        start = m_lastKeyTime - length;
    } else {
        if (length + o > span || m_lastKeyTime >= m_ownerDuration)
            return x;
        start = m_lastKeyTime - length - o;
    }
    if (x <= start)
        return x;
    if (o != 0) {
        // After the repetitions the time runs on from the interval's end, so that the keys past
        // it play once at the end of the owner.
        const std::int32_t n = truncated32((m_ownerDuration - start - o) / length);
        if (n == 0)
            return x;
        const double repeatsEnd = start + double(n) * length;
        if (x >= repeatsEnd)
            return x - repeatsEnd + start + length;
    }
    const double d = x - start;
    const double r = std::fmod(d, length);
    if (m_wrapMode == VxStoryboardWrapIntervalMirroredRepeat && isOddPass(d / length))
        return start + length - r;
    return start + r;
}
