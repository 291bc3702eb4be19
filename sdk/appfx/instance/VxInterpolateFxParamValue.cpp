/*
 * Computes the value of a keyframe track at a time. interpolateKeyframeTrack settles the times
 * that need no blending and hands the rest, with the keyframes on either side, to
 * interpolateFxParamValue, which blends by type. A failed blend shows as VxParamTypeNone in the
 * output, which the outer function turns into false. Neither takes a lock, so the caller must keep
 * the track from changing.
 */
#include "CVxFxArbitraryData.h"
#include "CVxMessageLogger.h"
#include "SVxFxKeyframeTrack.h"

#include <cmath>

namespace {

// Treats both signs alike: 2.5 gives 3 and -2.5 gives -3.
std::int32_t roundHalfAwayFromZero(double v)
{
    return static_cast<std::int32_t>(v >= 0 ? std::trunc(v + 0.5) : -std::trunc(0.5 - v));
}

} // namespace

void interpolateFxParamValue(const SVxFxKeyframe& left, std::int64_t leftTime, const SVxFxKeyframe& right,
    std::int64_t rightTime, std::int64_t t, const CVxCubicBezierCurve* curve, SVxFxParamVal* out)
{
    // The share of the span already passed: between 100 and 200, the time 125 gives 0.25. The two
    // times must differ, as neighbours in a map do.
    const float f = static_cast<float>(static_cast<double>(t - leftTime) / static_cast<double>(rightTime - leftTime));
    const SVxFxParamVal& l = left.value;
    const SVxFxParamVal& r = right.value;
    *out = SVxFxParamVal();
    if (l.type != r.type) {
        CVxMessageLogger().warning("Can't interpolate fx param values with different types!");
        return;
    }
    out->type = l.type;
    // The two flags belong to the control points that face this span; one set by the user is
    // enough.
    const bool onCurve = curve && (left.outControlPointSet == 1 || right.inControlPointSet == 1);
    switch (l.type) {
    case VxParamTypeObject: {
        auto* a = dynamic_cast<CVxFxArbitraryData*>(l.objectValue.get());
        auto* b = dynamic_cast<CVxFxArbitraryData*>(r.objectValue.get());
        CVxRefPtr<CVxFxArbitraryData> blended;
        // With one usable object, that object serves for the whole span; with neither, the result
        // is null.
        if (a && b)
            a->Interpolate(b, f, &blended);
        else
            blended = VxShareRef(a ? a : b);
        out->objectValue = blended;
        break;
    }
    case VxParamTypeInt:
        if (onCurve) {
            // Halves round upwards here, so -2.5 on the curve becomes -2.
            out->value.intValue
                = static_cast<std::int32_t>(std::floor(VxBezierCurveValue(curve, static_cast<double>(t)) + 0.5));
        } else {
            // Unsigned subtraction wraps, where a signed one could overflow with undefined
            // behaviour.
            const std::int32_t d = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(r.value.intValue) - static_cast<std::uint32_t>(l.value.intValue));
            // From 10 to 20 at a quarter of the span this gives 12.5, rounded to 13.
            out->value.intValue = roundHalfAwayFromZero(double(d) * double(f) + double(l.value.intValue));
        }
        break;
    case VxParamTypeFloat:
        out->value.floatValue = onCurve ? VxBezierCurveValue(curve, static_cast<double>(t))
                                        : (r.value.floatValue - l.value.floatValue) * double(f) + l.value.floatValue;
        break;
    case VxParamTypeBoolean:
    case VxParamTypeMenu:
    // These have no midpoint, so the left value holds until f reaches 1. As f is a float, a time
    // extremely close to the right keyframe can round to 1 and already give the right value.
    case VxParamTypeString:
        *out = f < 1.0f ? l : r;
        break;
    case VxParamTypeColor:
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        for (int i = 0; i < 4; ++i)
            out->value.vector[i] = (r.value.vector[i] - l.value.vector[i]) * f + l.value.vector[i];
        break;
    default:
        CVxMessageLogger().warning("Interpolation: Invalid fx param type!");
        out->type = VxParamTypeNone;
        break;
    }
}

bool interpolateKeyframeTrack(const SVxFxKeyframeTrack& track, std::int64_t time, SVxFxParamVal* out)
{
    const auto& keys = track.keyframes;
    if (keys.empty())
        return false;
    // Finds the first keyframe at or after the time. With keyframes at 100 and 200, the times 50
    // and 100 give the first value, 250 the last, 200 an exact hit, and 150 a blend.
    const auto right = keys.lower_bound(time);
    if (right == keys.begin()) {
        *out = right->second.value;
        return true;
    }
    if (right == keys.end()) {
        *out = keys.rbegin()->second.value;
        return true;
    }
    // An exact hit skips the blend, so it succeeds even when the neighbouring keyframe has another
    // type.
    if (right->first == time) {
        *out = right->second.value;
        return true;
    }
    const auto left = std::prev(right);
    interpolateFxParamValue(left->second, left->first, right->second, right->first, time, track.curve.get(), out);
    return out->type != VxParamTypeNone;
}
