/*
 * Turns the state of an instance into bytes that can be compared with those of another.
 * describeState writes the effect names, then the stored values, the keyframe tracks and the
 * expression variables, each group led by its count and sorted by name. It holds the shared lock
 * across the three groups, so they belong to one moment. At the first value without a byte form it
 * returns false and leaves the part already written in the output.
 */
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

namespace {

// Fields go in as their bytes, texts with their length first, so that no two states read alike.
class CStateWriter {
public:
    // Appends to the caller's array without clearing it; the array must outlive the writer.
    explicit CStateWriter(CVxByteArray* out)
        : m_out(*out)
    {
    }
    template <typename Value> CStateWriter& operator<<(Value value)
    {
        // Structs and pointers are kept out, since padding bytes and addresses can differ between
        // equal states. Numbers go in with the machine's own width and byte order, so the bytes
        // suit a comparison on one platform, not an exchange between platforms.
        static_assert(std::is_arithmetic_v<Value>);
        m_out.append(reinterpret_cast<const char*>(&value), int(sizeof value));
        return *this;
    }
    // Without the length, the texts ab and c would give the same bytes as a and bc.
    CStateWriter& operator<<(const CVxByteArray& bytes)
    {
        *this << bytes.size();
        m_out.append(bytes);
        return *this;
    }

    // False for an object value, which has no such form.
    bool value(const SVxFxParamVal& value)
    {
        *this << value.type;
        // An object fails the value whatever its type says, and an object type fails even when its
        // pointer is null.
        if (value.objectValue || value.type == VxParamTypeObject)
            return false;
        switch (value.type) {
        case VxParamTypeInt:
            *this << value.value.intValue;
            break;
        case VxParamTypeFloat:
            *this << value.value.floatValue;
            break;
        case VxParamTypeBoolean:
            *this << value.value.booleanValue;
            break;
        case VxParamTypeMenu:
            *this << value.value.menuValue;
            break;
        // These types share the vector, which is written whole, whatever part of it the type uses.
        case VxParamTypeColor:
        case VxParamTypePosition2D:
        case VxParamTypePosition3D:
            for (const float component : value.value.vector)
                *this << component;
            break;
        // Text needs no case of its own, because the string is written after the switch for the
        // types handled here and there alike.
        default:
            break;
        }
        *this << value.stringValue.toUtf8();
        return true;
    }
    // False for a pointer or a value that owns an object.
    bool variable(const CVxVariant& value)
    {
        *this << int(value.type());
        switch (value.type()) {
        case CVxVariant::Invalid:
            return true;
        // The integer kinds share one wide form; the type written before it keeps the Int 1 apart
        // from the Bool true.
        case CVxVariant::Bool:
        case CVxVariant::Int:
        case CVxVariant::UInt:
        case CVxVariant::LongLong:
        case CVxVariant::ULongLong:
            *this << value.toLongLong();
            return true;
        case CVxVariant::Float:
        case CVxVariant::Double:
            *this << value.toDouble();
            return true;
        case CVxVariant::String:
        case CVxVariant::ByteArray:
            *this << value.toByteArray();
            return true;
        default:
            return false;
        }
    }

private:
    CVxByteArray& m_out;
};

// Name order makes the output independent of the order in which the map iterates. Iterators are
// sorted rather than entries, which saves copying the values, but they hold only while the map is
// unchanged, so the caller keeps its lock meanwhile.
template <typename Map> std::vector<typename Map::const_iterator> sortedByName(const Map& map)
{
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.push_back(it);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->first < b->first; });
    return entries;
}

} // namespace

bool CVxAppFxInstance::describeState(CVxByteArray* out) const
{
    CStateWriter state(out);
    state << m_descriptor->getName() << m_descriptor->getBuiltinEffectName();
    std::shared_lock<std::shared_mutex> lock(m_lock);
    state << m_values.size();
    for (const auto& entry : sortedByName(m_values)) {
        state << entry->first << entry->second.paramId;
        if (!state.value(entry->second.value))
            return false;
    }
    state << m_tracks.size();
    for (const auto& entry : sortedByName(m_tracks)) {
        const SVxFxKeyframeTrack& track = *entry->second;
        state << entry->first << track.paramId << track.keyframes.size();
        for (const auto& [time, keyframe] : track.keyframes) {
            state << time << keyframe.inControlPointSet << keyframe.outControlPointSet;
            if (!state.value(keyframe.value))
                return false;
            // The curve through the keyframes bends where the user set control points.
            SVxCurveKey* key = track.curve ? VxBezierCurveFindKey(track.curve.get(), double(time)) : nullptr;
            // Control points are added only when the curve has a key at this time and reading it
            // returns zero, which means success.
            SVxCurveKeyData data {};
            if (key && VxBezierCurveKeyData(track.curve.get(), key, &data) == 0)
                state << data.left.x << data.left.y << data.right.x << data.right.y;
        }
    }
    state << m_exprVars.size();
    for (const auto& entry : sortedByName(m_exprVars)) {
        state << entry->first;
        if (!state.variable(entry->second))
            return false;
    }
    return true;
}
