/*
 * Maps an animation time into its wrap range and blends the keys around it. A caller first folds
 * the time with Vx3DWrapTicks, then passes the result to the vector or rotation function. Both go
 * through keysEvaluate, which finds the two keys and leaves the blending to the function it is
 * given.
 */
#include "Vx3DModelKeys_p.h"

#include <climits>

namespace {

// The whole number of periods in a span, held inside int so that far times stay defined.
int keysWholePeriods(double span, double period)
{
    const double periods = span / period;
    // Written as a negation so that NaN also gives 0. The limit below matters because converting a
    // double outside int's range is undefined.
    if (!(periods >= 0))
        return 0;
    return periods >= double(INT_MAX) ? INT_MAX : int(periods);
}

// The keys' value at the time, blended between the two keys around it.
template <typename Key, typename Value, typename Blend>
Value keysEvaluate(const Key* keys, unsigned count, double ticks, const Value& fallback,
    const SVx3DModelAnimation& animation, bool extrapolate, Blend blend)
{
    if (count == 0 || !keys)
        return fallback;
    if (count == 1)
        return keys[0].mValue;
    // The search needs two keys, so none and one are answered above: the fallback, or the lone key
    // at all times.
    const SVx3DKeyBlend at = Vx3DFindKeyBlend(
        count, [keys](unsigned i) { return keys[i].mTime; }, ticks, animation, extrapolate);
    if (at.first == at.second)
        return keys[at.first].mValue;
    return blend(keys[at.first].mValue, keys[at.second].mValue, float(at.factor));
}

} // namespace

double Vx3DWrapTicks(double ticks, const SVx3DModelAnimation& animation)
{
    const SVx3DModelWrapMode& wrap = animation.wrapMode;
    if (wrap.mode != SVx3DModelWrapMode::Repeat && wrap.mode != SVx3DModelWrapMode::Mirror)
        return ticks;
    const double duration = animation.animation->mDuration;
    double start = 0;
    double end = duration;
    if (wrap.start != 0 || wrap.end != 0) {
        start = wrap.start / animation.millisecondsPerTick;
        // A range that starts at or past the animation's end is dropped, and the whole animation
        // wraps instead.
        if (duration <= start)
            start = 0;
        else
            end = std::min(duration, wrap.end / animation.millisecondsPerTick);
    }
    // What lies before the range plays once, unfolded.
    if (ticks <= start)
        return ticks;
    // The period is one tick longer than the range: start 10 and end 19 give 10, so with repeat
    // tick 25 becomes 15.
    const double period = end - start + 1;
    // Within the first period both modes give the time as it is, without the division and fmod.
    if (ticks - start < period)
        return start + (ticks - start);
    const double count = wrap.count;
    const int loops = keysWholePeriods(ticks - start, period);
    const double within = std::fmod(ticks - start, period);
    if (wrap.mode == SVx3DModelWrapMode::Repeat) {
        if (wrap.count <= 0 || loops < wrap.count)
            return start + within;
        // After the last loop time runs on from end: with that range and count 2, tick 30 gives 30
        // - 10 - 20 + 19 = 19.
        return ticks - start - count * period + end;
    }
    // A mirror loop is two periods, there and back, so odd periods run backwards: tick 23 is 3
    // into the second one and gives 10 + 10 - 3 = 17. The product is a double because twice the
    // count may not fit an int.
    if (wrap.count <= 0 || loops < 2 * double(wrap.count))
        return start + (loops % 2 == 0 ? within : period - within);
    // The last way back ended at start, and time runs on from there: with count 1, tick 30 gives
    // 10.
    return ticks - 2 * count * period;
}

aiVector3D Vx3DEvaluateVectorKeys(const aiVectorKey* keys, unsigned count, double ticks, const aiVector3D& fallback,
    const SVx3DModelAnimation& animation)
{
    return keysEvaluate(keys, count, ticks, fallback, animation, true,
        [](const aiVector3D& a, const aiVector3D& b, float factor) { return a + (b - a) * factor; });
}

aiQuaternion Vx3DSlerpKeys(const aiQuaternion& a, aiQuaternion b, float factor)
{
    float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // A quaternion and its negative are the same rotation, so b is negated to blend along the
    // shorter arc.
    if (dot < 0) {
        b = aiQuaternion(-b.w, -b.x, -b.y, -b.z);
        dot = -dot;
    }
    float wa = 1 - factor;
    float wb = factor;
    // For nearly equal rotations the sine of the angle nears 0 and the division would lose its
    // precision, so the linear weights stay. At dot 0 and factor 0.5 both weights become sin 45°,
    // about 0.707.
    if (1 - dot > 1e-4f) {
        const float angle = std::acos(std::min(dot, 1.0f));
        // sin(acos(dot)), without a third sine per key.
        const float inverseSine = 1.0f / std::sqrt(1.0f - dot * dot);
        wa = std::sin((1 - factor) * angle) * inverseSine;
        wb = std::sin(factor * angle) * inverseSine;
    }
    return aiQuaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb);
}

aiQuaternion Vx3DEvaluateRotationKeys(const aiQuatKey* keys, unsigned count, double ticks, const aiQuaternion& fallback,
    const SVx3DModelAnimation& animation)
{
    return keysEvaluate(keys, count, ticks, fallback, animation, false,
        [](const aiQuaternion& a, const aiQuaternion& b, float factor) { return Vx3DSlerpKeys(a, b, factor); });
}
