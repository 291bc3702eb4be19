/*
 * Turns an animation's keys into a value at a given time, holding the first key's value before the
 * keys and the last key's after them. Float reads go through m_floatIndex, a flat copy of key
 * times and numbers that EvaluateFloat rebuilds when the key count differs, and try the segment of
 * an earlier read first. Between two keys floats follow the earlier key's curve, strings switch at
 * once and arbitrary objects blend themselves. FinishKeys has to run after the last key, since
 * MapTime reads the key times it stores.
 */
#include "CVxStoryboardParamAnimation.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardParamSet.h"
#include "IVxStoryboardParamSchema.h"
#include "VxStoryboardCurves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Keys closer than this to the time count as the time's own key.
constexpr double kSameTime = 1e-12;

// easing is the previous key's unshaped curve when it has one.
double interpolate(const CVxStoryboardParamAnimation& animation, const SVxStoryboardFloatKey& previous,
    double previousTime, const SVxStoryboardFloatKey& next, double nextTime, double x, const CVxEasingCurve* easing,
    const SVxExprEvalContext& context)
{
    const double from = GetFloatKeyValue(previous, context);
    const double to = GetFloatKeyValue(next, context);
    // Expression keys take their value at this call, at both ends of a Bezier segment too.
    if (previous.curveMode == VxStoryboardCurveBezier)
        return EvaluateBezierSegment(previous, previousTime, from, next, nextTime, to, x);
    // EvaluateFloat passes an x strictly between two different key times, so the divisor is not
    // zero; keys at 2 and 6 with x at 3 give 0.25.
    double progress = (x - previousTime) / (nextTime - previousTime);
    if (previous.curveMode < VxStoryboardCurveLinear || previous.curveMode > VxStoryboardCurveBezier)
        CVxMessageLogger().error("Invalid curve mode!");
    else if (easing)
        progress = double(easing->valueAt(float(progress)));
    else if (previous.curveMode != VxStoryboardCurveLinear)
        progress = ShapeProgress(animation.registry()->easingCurves(), previous.curveMode, previous, progress);
    // Rounded to single precision like the plain segments in EvaluateFloat, so that both paths
    // agree on a straight line.
    return double(float(from + (to - from) * progress));
}

} // namespace

double GetFloatKeyValue(const SVxStoryboardFloatKey& key, const SVxExprEvalContext& context)
{
    return key.expression ? key.expression->EvaluateNumber(context) : key.value;
}

void CVxStoryboardParamAnimation::indexFloatKeys()
{
    m_floatIndex.clear();
    // The index points into m_floatKeys, whose vector may move when a key is inserted; the
    // insertion also changes the count, which brings EvaluateFloat back here before an old pointer
    // is read.
    for (const auto& [time, key] : m_floatKeys)
        m_floatIndex.push_back({ time, key.value, &key, false, nullptr });
    // The last key starts no segment and keeps false and null. Comparing i + 1 also copes with an
    // empty index, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < m_floatIndex.size(); ++i) {
        const SVxStoryboardFloatKey& key = *m_floatIndex[i].key;
        // An expression at either end rules the shortcut out, since its value depends on the
        // context of the read.
        m_floatIndex[i].plain
            = key.curveMode == VxStoryboardCurveLinear && !key.expression && !m_floatIndex[i + 1].key->expression;
        m_floatIndex[i].easing = UnshapedEasingCurve(registry()->easingCurves(), key.curveMode);
    }
}

double CVxStoryboardParamAnimation::EvaluateFloat(double time, const SVxExprEvalContext& context)
{
    if (!m_paramDef)
        return 0;
    const std::size_t count = m_floatKeys.size();
    if (count == 0)
        return m_paramDef->type == VxStoryboardParamFloat ? m_paramDef->defaultValue : 0.0;
    // Keys are only ever added, so a count that differs means a key the index lacks.
    if (m_floatIndex.size() != count)
        indexFloatKeys();
    const SIndexedFloatKey* const keys = m_floatIndex.data();
    if (count == 1)
        return GetFloatKeyValue(*keys[0].key, context);
    const double x = m_wrapMode == VxStoryboardWrapNone ? time : MapTime(time);
    // Frames mostly read the segment of the frame before: a remembered segment holding x saves the
    // search and the checks of both ends.
    std::size_t next = m_lastFloatSegment;
    // Keys inserted since the last read may have shifted the segments, so the remembered index
    // counts only if its two times enclose x.
    if (!(next < count && keys[next - 1].time < x && x <= keys[next].time)) {
        // NaN reads as the time of the first key.
        if (!(x > keys[0].time))
            return GetFloatKeyValue(*keys[0].key, context);
        if (x >= keys[count - 1].time)
            return GetFloatKeyValue(*keys[count - 1].key, context);
        // x lies strictly between the first and last times, so next is from 1 to count - 1: times
        // 0, 2 and 5 with x at 3 give 2, the segment from 2 to 5.
        next = std::size_t(std::lower_bound(keys, keys + count, x, [](const SIndexedFloatKey& key, double t) {
            return key.time < t;
        }) - keys);
        m_lastFloatSegment = next;
    }
    const SIndexedFloatKey& to = keys[next];
    if (to.time == x)
        return GetFloatKeyValue(*to.key, context);
    const SIndexedFloatKey& from = keys[next - 1];
    if (from.plain)
        return double(float(from.value + (to.value - from.value) * ((x - from.time) / (to.time - from.time))));
    return interpolate(*this, *from.key, from.time, *to.key, to.time, x, from.easing, context);
}

// Text does not blend: with "a" at 0 and "b" at 2, time 0 gives "a" and time 0.5 already gives
// "b". Without keys the result is empty, not the declaration's default.
CVxString CVxStoryboardParamAnimation::EvaluateString(double time) const
{
    if (!m_paramDef || m_stringKeys.empty())
        return CVxString();
    if (m_stringKeys.size() == 1)
        return m_stringKeys.begin()->second;
    const double x = MapTime(time);
    if (!(x > m_stringKeys.begin()->first))
        return m_stringKeys.begin()->second;
    if (x >= m_stringKeys.rbegin()->first)
        return m_stringKeys.rbegin()->second;
    // Between two keys the later key's text holds.
    return m_stringKeys.lower_bound(x)->second;
}

void CVxStoryboardParamAnimation::EvaluateArbitrary(double time, CVxRefPtr<CVxFxArbitraryData>* out) const
{
    if (!out || *out || !m_paramDef || m_paramDef->type != VxStoryboardParamArbitrary)
        return;
    if (m_arbitraryKeys.empty()) {
        *out = VxShareRef(m_paramDef->defaultObject.get());
        return;
    }
    const double x = MapTime(time);
    if (m_arbitraryKeys.size() == 1 || !(x > m_arbitraryKeys.begin()->first)) {
        *out = VxShareRef(m_arbitraryKeys.begin()->second.value.get());
        return;
    }
    if (x >= m_arbitraryKeys.rbegin()->first) {
        *out = VxShareRef(m_arbitraryKeys.rbegin()->second.value.get());
        return;
    }
    const auto next = m_arbitraryKeys.lower_bound(x);
    // lower_bound returns a key at or after x, so this catches an x just short of a key; one just
    // past a key still blends, with a progress near 0.
    if (std::fabs(next->first - x) <= kSameTime) {
        *out = VxShareRef(next->second.value.get());
        return;
    }
    const auto previous = std::prev(next);
    CVxFxArbitraryData* from = previous->second.value.get();
    // The earlier key's object decides how the segment blends. If it has its own key interpolation
    // it gets both whole keys; if it has none, or that returns false, the linear progress below is
    // used.
    auto* own = dynamic_cast<IVxStoryboardKeyInterpolation*>(from);
    if (own && own->InterpolateKeys(x, previous->first, previous->second, next->first, next->second, out))
        return;
    from->Interpolate(next->second.value.get(), float((x - previous->first) / (next->first - previous->first)), out);
}
