/*
 * Edits and queries the keyframe tracks in m_tracks, one for each animated parameter. A track
 * pairs a map from time to value with, for numbers, a curve whose keys carry the control points.
 * An edit of a single keyframe changes the map first, then the curve, then the automatic control
 * points of the neighbours. Queries hold m_lock shared and edits hold it exclusively, also while
 * they call the curve helpers, which get just the track.
 */
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxMessageLogger.h"
#include "VxTypedParamValue_p.h"

#include <mutex>

namespace {

// Int and float are the types that lie on a curve; this test comes before each update of control
// points.
bool isNumeric(std::int32_t type)
{
    return type == VxParamTypeInt || type == VxParamTypeFloat;
}

} // namespace

// A track hides the plain value: once the parameter has a keyframe, plainValue is not asked, even
// when the interpolation fails. The output is reset first, so a failed call doesn't leave the
// caller's old value there.
bool CVxAppFxInstance::getParamValueAtTime(const CVxByteArray& name, std::int64_t time, SVxFxParamVal* out) const
{
    if (!out)
        return false;
    *out = SVxFxParamVal();
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return plainValue(name, out);
    return interpolateKeyframeTrack(*track->second, time, out);
}

// Adds a keyframe or replaces the value of the one at this time. The type must match the declared
// one exactly: an int for a float parameter is refused, not converted.
bool CVxAppFxInstance::setParamValueAtTime(const CVxByteArray& name, std::int64_t time, const SVxFxParamVal& value)
{
    const SVxAppFxParamDef* def = declared(name);
    if (!def)
        return false;
    if (value.type != def->definition.type) {
        CVxMessageLogger().error("Set key frame: Parameter type mismatch!");
        return false;
    }
    std::unique_lock<std::shared_mutex> lock(m_lock);
    // The lookup inserts an entry for a new name, so the checks above must come first: a refused
    // write would otherwise leave a track without keyframes.
    std::unique_ptr<SVxFxKeyframeTrack>& track = m_tracks[name];
    if (!track) {
        track = std::make_unique<SVxFxKeyframeTrack>();
        track->paramId = def->definition.id;
    }
    // A new time gets a default keyframe, whose previous value has no numeric type; the test on
    // previous.type below thus tells a replaced number from a new one. Assigning only the value
    // keeps the control-point flags of an existing keyframe.
    SVxFxKeyframe& keyframe = track->keyframes[time];
    const SVxFxParamVal previous = keyframe.value;
    keyframe.value = value;
    if (!isNumeric(value.type))
        return true;
    // Control points the user set on this keyframe move with its value rather than being dropped.
    SVxCurvePoint backward { 0, 0 }, forward { 0, 0 };
    SVxCurveKey* key = track->curve ? VxBezierCurveFindKey(track->curve.get(), static_cast<double>(time)) : nullptr;
    if (key && keyframe.inControlPointSet == 1 && isNumeric(previous.type)) {
        SVxCurveKeyData data {};
        VxBezierCurveKeyData(track->curve.get(), key, &data);
        // When the value goes from 10 to 14, the shift is 4, and control points at the heights 8
        // and 12 move to 12 and 16. Their x positions stay.
        const double shift = VxNumericParamValue(value) - VxNumericParamValue(previous);
        backward = { data.left.x, data.left.y + shift };
        forward = { data.right.x, data.right.y + shift };
    }
    // This keyframe's own point is brought up to date first, so that the neighbours are recomputed
    // against the new value.
    updateCurvePoint(track.get(), time, backward, forward);
    updateNeighbourControlPoints(track.get(), time);
    return true;
}

bool CVxAppFxInstance::hasKeyframes(const CVxByteArray& name) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_tracks.count(name) != 0;
}

// The track owns its curve, so both go together, and reads at a time then fall back to the plain
// value. False means there was no track.
bool CVxAppFxInstance::removeAllKeyframes(const CVxByteArray& name)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    return m_tracks.erase(name) != 0;
}

bool CVxAppFxInstance::removeParamKeyframeAtTime(const CVxByteArray& name, std::int64_t time)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return false;
    SVxFxKeyframeTrack& keys = *track->second;
    const auto keyframe = keys.keyframes.find(time);
    if (keyframe == keys.keyframes.end())
        return false;
    // The type must be read before the erase, which destroys the keyframe it comes from.
    const bool numeric = isNumeric(keyframe->second.value.type);
    keys.keyframes.erase(keyframe);
    if (numeric && keys.curve) {
        if (SVxCurveKey* key = VxBezierCurveFindKey(keys.curve.get(), static_cast<double>(time)))
            VxBezierCurveRemoveKey(keys.curve.get(), key);
        // The removed time still serves to locate the keyframes on either side, which are now next
        // to each other.
        updateNeighbourControlPoints(&keys, time);
    }
    // An empty track would go on hiding the plain value, and interpolation fails on it. This erase
    // must come last, since keys refers to the track it destroys.
    if (keys.keyframes.empty())
        m_tracks.erase(track);
    return true;
}

void CVxAppFxInstance::getParamKeyframes(const CVxByteArray& name, VxFxKeyframeMap* out) const
{
    out->clear();
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return;
    for (const auto& [time, keyframe] : track->second->keyframes)
        out->emplace(time, keyframe.value);
}

// Replaces the whole set of keyframes; an empty map removes the track. The new keyframes start
// without user-set control points, so interpolation runs straight between them and no curve keys
// are made here.
bool CVxAppFxInstance::setParamKeyframes(const CVxByteArray& name, VxFxKeyframeMap keyframes)
{
    const SVxAppFxParamDef* def = declared(name);
    if (!def)
        return false;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    if (keyframes.empty()) {
        m_tracks.erase(name);
        return true;
    }
    std::unique_ptr<SVxFxKeyframeTrack>& track = m_tracks[name];
    if (!track) {
        track = std::make_unique<SVxFxKeyframeTrack>();
        track->paramId = def->definition.id;
    }
    track->keyframes.clear();
    // The old keys belong to keyframes that no longer exist, so the curve is emptied but kept for
    // later use.
    if (track->curve)
        VxBezierCurveClear(track->curve.get());
    for (auto& [time, value] : keyframes)
        track->keyframes[time].value = std::move(value);
    return true;
}

// Flag 1 asks for the nearest keyframe before the time, flag 2 for the nearest after it, and
// neither for one exactly there; flag 1 wins when both are set. With keyframes at 0, 100 and 200,
// the time 100 gives 0, 200 and 100 in turn. A result of -1 means none was found.
std::int64_t CVxAppFxInstance::findKeyframeTime(const CVxByteArray& name, std::int64_t time, std::int32_t flags) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return -1;
    const auto& keys = track->second->keyframes;
    if (flags & 1) {
        // The bound is the first keyframe at or after the time, so the one before it is strictly
        // earlier. At the beginning, or in an empty map, there is none.
        const auto it = keys.lower_bound(time);
        return it == keys.begin() ? -1 : std::prev(it)->first;
    }
    if (flags & 2) {
        const auto it = keys.upper_bound(time);
        return it == keys.end() ? -1 : it->first;
    }
    return keys.count(time) ? time : -1;
}

// Both arrays stay untouched unless the track has a keyframe at this time and its curve has a
// readable key there.
bool CVxAppFxInstance::getKeyFrameControlPoint(
    const CVxByteArray& name, std::int64_t time, double backward[2], double forward[2]) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end() || !track->second->keyframes.count(time) || !track->second->curve)
        return false;
    CVxCubicBezierCurve* curve = track->second->curve.get();
    SVxCurveKey* key = VxBezierCurveFindKey(curve, static_cast<double>(time));
    SVxCurveKeyData data {};
    if (!key || VxBezierCurveKeyData(curve, key, &data) != 0)
        return false;
    backward[0] = data.left.x;
    backward[1] = data.left.y;
    forward[0] = data.right.x;
    forward[1] = data.right.y;
    return true;
}

void CVxAppFxInstance::getKeyframeEntries(const CVxByteArray& name, std::vector<SVxKeyframeEntry>* out) const
{
    out->clear();
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return;
    out->reserve(track->second->keyframes.size());
    // Keyframes and curve keys both run in time order: the first key at a time is the one a search
    // for it finds.
    CVxCubicBezierCurve* curve = track->second->curve.get();
    // Walking the keys alongside the keyframes saves a search of the curve for each keyframe.
    SVxCurveKey* key = curve ? VxBezierCurveFirstKey(curve) : nullptr;
    SVxCurveKeyData data {};
    for (const auto& [time, keyframe] : track->second->keyframes) {
        SVxKeyframeEntry& entry = out->emplace_back();
        entry.time = time;
        entry.value = keyframe.value;
        // The key that stops this loop is kept for the next keyframe. With keyframes at 0, 100 and
        // 200 and keys at 0 and 200, the walk at 100 stops on the key 200, finds no match, and the
        // same key then matches at 200.
        for (; key; key = VxBezierCurveNextKey(curve, key)) {
            VxBezierCurveKeyData(curve, key, &data);
            if (data.point.x >= static_cast<double>(time))
                break;
        }
        // The entry is already in the list, so it stays there with its time and value and without
        // control points.
        if (!key || data.point.x != static_cast<double>(time))
            continue;
        entry.hasControlPoints = true;
        entry.backward[0] = data.left.x;
        entry.backward[1] = data.left.y;
        entry.forward[0] = data.right.x;
        entry.forward[1] = data.right.y;
    }
}

bool CVxAppFxInstance::setKeyFrameControlPoint(
    const CVxByteArray& name, std::int64_t time, const double backward[2], const double forward[2])
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    const auto track = m_tracks.find(name);
    if (track == m_tracks.end())
        return false;
    const auto keyframe = track->second->keyframes.find(time);
    if (keyframe == track->second->keyframes.end())
        return false;
    if (!isNumeric(keyframe->second.value.type)) {
        CVxMessageLogger().error("Invalid param type!");
        return false;
    }
    // Setting both flags moves the spans on both sides of this keyframe from straight
    // interpolation to the curve, since either end of a span is enough to select it.
    keyframe->second.inControlPointSet = 1;
    keyframe->second.outControlPointSet = 1;
    updateCurvePoint(track->second.get(), time, { backward[0], backward[1] }, { forward[0], forward[1] });
    updateNeighbourControlPoints(track->second.get(), time);
    return true;
}
