// The item's copy of its keyframes, and the writes of such copies back to the effects that hold
// them.
#include "CTNClipData.h"

#include "CTNAudioClipFilter.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxFxArbitraryData.h"
#include "SVxParamDef.h"

#include <cmath>

namespace {

const QString kRegionInfo = QStringLiteral("Region Info");

// Keyframes sit on frames of 30 per second, in whole milliseconds.
std::int64_t onFrame(std::int64_t microseconds)
{
    constexpr double kFrameMs = 1000.0 / 30;
    // The division drops the part below a millisecond, and so does the cast after rounding. For
    // example, 40000 becomes 40 ms, which is 1.2 frames, rounds to frame 1 at 33.33 ms and returns
    // 33000.
    const std::int64_t milliseconds = microseconds / 1000;
    const double frames = std::round(double(milliseconds) / kFrameMs);
    return std::int64_t(frames * kFrameMs) * 1000;
}

} // namespace

// Finds the effect that holds a parameter. A timeline item has one effect whatever the name, while
// a clip spreads its parameters over several. The result can be null, for instance for a picture
// parameter of an audio clip, and the callers here then skip that parameter.
CTNFilter* CTNClipData::getParamOwner(const QString& name) const
{
    if (isTimelineItem())
        return getTimelineItemEffect();
    CTNClip* clip = getModelClip();
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    if (name == QLatin1String("Left Gain") || name == QLatin1String("Right Gain"))
        return clip ? clip->getAudioVolumeFx().data() : nullptr;
    if (name == kRegionInfo || name == QLatin1String("Feather Width"))
        return video ? CTNEngineManager::getUserMaskFilter(video) : nullptr;
    // On a video clip this parameter sits on a filter attached to the clip. For other kinds that
    // get here, the first model object is itself the filter.
    if (name == QLatin1String("Filter Intensity")) {
        if (kind == kVideoClip)
            return video ? CTNEngineManager::getTagFilter(video) : nullptr;
        return modelObjects.isEmpty() ? nullptr : qobject_cast<CTNFilter*>(modelObjects.first().data());
    }
    return video ? video->getPropertyVideoFx() : nullptr;
}

// Reads the model parameter by parameter and regroups the result by time, so parameters keyed at
// the same time share one entry of the table. The curve nodes are replaced at the end, which ends
// the life of node pointers taken earlier.
void CTNClipData::refreshKeyframes()
{
    keyframes.clear();
    for (const QString& name : CTNTimelineWidgetManager::getKeyframeParamNames(kind)) {
        const CTNFilter* owner = getParamOwner(name);
        if (!owner)
            continue;
        VxFxKeyframeMap found;
        owner->getParamKeyframes(name.toUtf8().constData(), &found);
        for (const auto& [time, value] : found)
            keyframes[time].insert(name, value);
    }
    rebuildCurveHandles();
}

// Chooses between the two ways of writing and removing: through the edit panel manager with the
// object itself, or straight to the owning effects. Compound captions are timeline items but take
// the second way.
bool CTNClipData::takesObjectPath() const
{
    return isTimelineItem() && kind != kCompoundCaption;
}

// Writes to the model only; the keyframes table keeps its old content until refreshKeyframes runs.
// False means that the object is gone. A parameter without an owner is skipped and the result is
// still true.
bool CTNClipData::writeKeyframe(std::int64_t time, const QMap<QString, SVxFxParamVal>& values)
{
    if (takesObjectPath()) {
        QObject* object = getFirstModelObject();
        if (!object)
            return false;
        CTNEditPanelWidgetManager::getInstance()->setObjKeyFrameValues(object, values, time, kind);
        return true;
    }
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        CTNFilter* owner = getParamOwner(value.key());
        if (!owner)
            continue;
        const QByteArray name = value.key().toUtf8();
        // The region travels as an object and the other parameters as floats. The cast yields null
        // when the stored object is of another type.
        if (value.key() == kRegionInfo)
            owner->setArbDataValAtTime(
                name.constData(), dynamic_cast<CVxFxArbitraryData*>(value->objectValue.get()), time);
        else
            owner->setFloatValAtTime(name.constData(), value->value.floatValue, time);
    }
    return true;
}

// Adds the table to what the model already holds and clears nothing first, so a caller that wants
// an exact replacement removes the old keyframes beforehand, as remapKeyframes does.
void CTNClipData::restoreKeyframes(const TNKeyframeTable& table)
{
    // An item whose object is gone is left as it is, its table too.
    for (auto at = table.cbegin(); at != table.cend(); ++at)
        if (!writeKeyframe(at.key(), at.value()))
            return;
    refreshKeyframes();
}

// Only the names in values matter here, not the values themselves. The keyframes table is left
// unchanged, so a caller that goes on using it has to refresh it.
void CTNClipData::removeKeyframe(std::int64_t time, const QMap<QString, SVxFxParamVal>& values)
{
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (takesObjectPath())
            relay->removeObjKeyFrameAtTime(getFirstModelObject(), value.key(), time, kind);
        else if (CTNFilter* owner = getParamOwner(value.key()))
            owner->removeParamKeyframeAtTime(value.key().toUtf8().constData(), time);
    }
}

void CTNClipData::moveKeyframe(std::int64_t from, std::int64_t to, const QMap<QString, SVxFxParamVal>& values)
{
    // The removal has to come first: when from and to are equal, the opposite order would delete
    // the keyframe just written.
    removeKeyframe(from, values);
    writeKeyframe(to, values);
}

void CTNClipData::removeKeyframesAt(const QList<std::int64_t>& times)
{
    // A time without a keyframe gives an empty map, so nothing is removed for it. The table is not
    // altered during the loop, so later times are still looked up in the same state.
    for (const std::int64_t time : times)
        removeKeyframe(time, keyframes.value(time));
}

// Changes the table alone; the model and the curve nodes stay as they are. Each call starts again
// from the pressed table, so delta is the whole distance and not a step, and a keyframe that fell
// outside the item returns once delta allows it. Delta is subtracted: 500000 with a delta of
// 200000 shows at 300000.
void CTNClipData::previewShiftKeyframes(const TNKeyframeTable& pressed, std::int64_t delta, bool apply)
{
    // length() is in milliseconds and keyframe times are in microseconds. Both ends of the item
    // count as inside.
    const std::int64_t end = length() * 1000;
    TNKeyframeTable shown;
    for (auto at = pressed.cbegin(); at != pressed.cend(); ++at)
        if (const std::int64_t time = at.key() - (apply ? delta : 0); time >= 0 && time <= end)
            shown.insert(time, at.value());
    keyframes = shown;
}

void CTNClipData::removeAllKeyframes()
{
    for (const QString& name : CTNTimelineWidgetManager::getKeyframeParamNames(kind))
        if (CTNFilter* owner = getParamOwner(name))
            owner->removeAllKeyframes(name.toUtf8().constData());
    refreshKeyframes();
}

// Without apply the times are passed on unchanged, yet remapKeyframes still snaps them to frames
// and drops those outside the item.
void CTNClipData::shiftKeyframes(std::int32_t delta, bool apply)
{
    remapKeyframes([delta, apply](std::int64_t time) { return time + (apply ? delta : 0); });
}

void CTNClipData::reverseKeyframes()
{
    const std::int64_t end = length() * 1000;
    // In an item of 4 seconds a keyframe at 1 second moves to 3 seconds, and one at 0 moves to the
    // very end, which remapKeyframes still accepts.
    remapKeyframes([end](std::int64_t time) { return end - time; });
}

// Moves the whole set in one go: copy, clear the model, compute the new times, write back. Working
// keyframe by keyframe could overwrite or delete neighbours that have not been moved yet.
void CTNClipData::remapKeyframes(const std::function<std::int64_t(std::int64_t)>& move)
{
    if (keyframes.isEmpty())
        return;
    // The copy is needed because removeAllKeyframes ends with a refresh, which rebuilds the table
    // from the cleared model.
    const TNKeyframeTable before = keyframes;
    removeAllKeyframes();
    const std::int64_t end = length() * 1000;
    TNKeyframeTable kept;
    for (auto at = before.cbegin(); at != before.cend(); ++at) {
        // A keyframe that stays inside the item stays inside after the snap, at its end at most.
        const std::int64_t time = move(at.key());
        // Snapping can round up past the end: in an item of 1060 ms, a time of 1060 ms is nearest
        // to frame 32 at 1066 ms and is held back to 1060 ms. When two keyframes land on the same
        // time, the one that was later before the move replaces the other.
        if (time >= 0 && time <= end)
            kept.insert(qMin(onFrame(time), end), at.value());
    }
    restoreKeyframes(kept);
    if (ownerTrack)
        ownerTrack->update();
}

// Computes the values at a time from the table, without asking the model. Before a parameter's
// first keyframe its first value holds, and after its last one the last value holds. For example,
// 10 at 0 and 20 at 1000000 give 12.5 at 250000.
QMap<QString, SVxFxParamVal> CTNClipData::valuesAt(std::int64_t time) const
{
    QMap<QString, SVxFxParamVal> values;
    QMap<QString, std::int64_t> before;
    for (auto at = keyframes.cbegin(); at != keyframes.cend(); ++at) {
        for (auto value = at.value().cbegin(); value != at.value().cend(); ++value) {
            const QString& name = value.key();
            // Keyframes come in time order, so each one up to the time replaces the one before. A
            // parameter that has none that early takes its first later value.
            if (at.key() <= time || !values.contains(name)) {
                values.insert(name, value.value());
                before.insert(name, at.key());
                continue;
            }
            // The first keyframe after the time: a float lies on the line between the two.
            const std::int64_t from = before.value(name);
            // A keyframe exactly at the time makes from equal to time, so its value is kept as it
            // is. Types other than float are not blended and keep the earlier value.
            if (from < time && value->type == VxParamTypeFloat && values[name].type == VxParamTypeFloat) {
                SVxFxParamVal& held = values[name];
                const double share = double(time - from) / double(at.key() - from);
                held.value.floatValue += (value->value.floatValue - held.value.floatValue) * share;
            }
            // Marks the parameter as done: from now equals the time, so the keyframes further on
            // fail the test above and cannot blend the result again.
            before.insert(name, time);
        }
    }
    return values;
}

void CTNClipData::setConstantValues(const QMap<QString, SVxFxParamVal>& values)
{
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        CTNFilter* owner = getParamOwner(value.key());
        if (!owner)
            continue;
        const QByteArray name = value.key().toUtf8();
        // The keyframes go before the plain value is set, so that the parameter is no longer
        // animated when it receives its constant.
        owner->removeAllKeyframes(name.constData());
        if (value->type == VxParamTypeFloat)
            owner->setFloatVal(name.constData(), value->value.floatValue);
    }
    refreshKeyframes();
}
