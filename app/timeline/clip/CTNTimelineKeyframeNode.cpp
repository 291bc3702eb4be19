/*
 * Turns a keyframe's easing handles into control points for each parameter and writes them to the
 * effect, caption or sticker that holds the parameter. A handle is a fraction of the segment
 * between two keyframes, and its control point is an actual time and value. Setting a handle
 * computes the points and writes them straight away. The write first reads what the model holds,
 * so that the side without a handle keeps its point. Captions and stickers take no time argument
 * for their transform, so their current keyframe time is set around the reads and writes.
 */
#include "CTNTimelineKeyframeNode.h"

#include "CTNAudioClipFilter.h"
#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "STNClipViewFields.h"

#include <QDebug>

namespace {

// The control points of one handle over the segment from start to end, in single precision as
// the curve editor of the effects computes them. Parameters the end lacks get none.
void computeControls(const CTNTimelineKeyframeNode& start, const CTNTimelineKeyframeNode& end, QPointF handle,
    QMap<QString, QPointF>& controls)
{
    // An unset handle leaves the map as it was, older points included, which is why writeToModel
    // checks the handle before it uses the map.
    if (handle == CTNTimelineKeyframeNode::kUnset)
        return;
    for (auto value = start.values.cbegin(); value != start.values.cend(); ++value) {
        const auto other = end.values.constFind(value.key());
        if (other == end.values.cend())
            continue;
        const float s = float(value->value.floatValue);
        const float e = float(other->value.floatValue);
        // The handle is measured from the start in both directions. For a segment from 1000000 to
        // 2000000 with values 10 and 30, the handle (0.25, 0.5) gives time 1250000 and value 20.
        const float time = float(end.time - start.time) * float(handle.x()) + float(start.time);
        const float number = (e - s) * float(handle.y()) + s;
        controls.insert(value.key(), QPointF(double(time), double(number)));
    }
}

// Where a keyframe's control points are read and written: an effect at a time, or the transform
// of a caption or sticker at its current keyframe time.
struct SControlPointOwner {
    // ownerOf sets at most one of these three. With none set, read returns false and write does
    // nothing.
    CTNFilter* effect = nullptr;
    CTNCaptionLook* caption = nullptr;
    CTNTimelineSticker* sticker = nullptr;

    bool read(const QByteArray& name, std::int64_t time, QPointF* first, QPointF* second) const
    {
        // The effect call uses the time it is given. The two transform calls below ignore it and
        // rely on the current keyframe time that writeToModel has set.
        if (effect)
            return effect->getKeyFrameControlPoint(name.constData(), time, first, second);
        if (caption)
            return caption->getTransformKeyFrameControlPoint(name.constData(), first, second);
        if (sticker)
            return sticker->getTransformKeyFrameControlPoint(name.constData(), first, second);
        return false;
    }
    void write(const QByteArray& name, std::int64_t time, const QPointF& first, const QPointF& second) const
    {
        if (effect) {
            effect->setKeyFrameControlPoint(name.constData(), time, first, second);
            qDebug() << "---------" << name << time << second << first;
        } else if (caption) {
            caption->setTransformKeyFrameControlPoint(name.constData(), first, second);
        } else if (sticker) {
            sticker->setTransformKeyFrameControlPoint(name.constData(), first, second);
        }
    }
};

// Finds the holder by kind first and then by parameter name. An object that is gone or of another
// type gives an empty owner, so the parameter is passed over without an error.
SControlPointOwner ownerOf(QObject* object, int kind, const QString& name)
{
    SControlPointOwner owner;
    switch (kind) {
    case STNClipViewFields::kVideoClip:
    case STNClipViewFields::kAudioClip:
        if (auto* clip = qobject_cast<CTNClip*>(object)) {
            // Gain belongs to the volume effect on both audio and video clips. The other
            // parameters need a video clip, so on an audio clip they have no owner.
            if (name == QLatin1String("Left Gain") || name == QLatin1String("Right Gain"))
                owner.effect = clip->getAudioVolumeFx().data();
            else if (auto* video = qobject_cast<CTNVideoClip*>(clip))
                owner.effect = video->getPropertyVideoFx();
        }
        break;
    case STNClipViewFields::kTimelineEffect:
    case STNClipViewFields::kTimelineFilter:
        owner.effect = qobject_cast<CTNTimelineFilter*>(object);
        break;
    case 4:
    case 5:
    case 7:
    case 8:
        // A caption splits its parameters: track opacity is held by its filter and written at an
        // explicit time, and the others belong to the transform.
        if (auto* caption = qobject_cast<CTNTimelineCaption*>(object)) {
            if (name == QLatin1String("Track Opacity"))
                owner.effect = caption->getFilter();
            else
                owner.caption = caption;
        }
        break;
    case STNClipViewFields::kSticker:
        owner.sticker = qobject_cast<CTNTimelineSticker*>(object);
        break;
    default:
        break;
    }
    return owner;
}

} // namespace

// Sets one side and unsets the other, so the write that follows changes one control point per
// parameter. The link is made on this node alone; the neighbour needs its own call, as
// applyKeyframeCurve does. The neighbour must outlive the link, since only its address is kept.
void CTNTimelineKeyframeNode::setCurveHandle(CTNTimelineKeyframeNode* neighbour, QPointF handle, bool forward)
{
    if (!neighbour)
        return;
    if (forward) {
        next = neighbour;
        forwardHandle = handle;
        backwardHandle = kUnset;
    } else {
        previous = neighbour;
        backwardHandle = handle;
        forwardHandle = kUnset;
    }
    updateCurve();
}

void CTNTimelineKeyframeNode::updateCurve()
{
    // Each handle lies in the segment on its own side: the forward one toward the next keyframe,
    // the backward one toward the previous.
    if (next)
        computeControls(*this, *next, forwardHandle, forwardControls);
    // The previous keyframe is passed as the start, so a backward handle is also a fraction
    // counted from the earlier end: (0.75, 1) lies three quarters of the way toward this keyframe,
    // at this keyframe's value.
    if (previous)
        computeControls(*previous, *this, backwardHandle, backwardControls);
    writeToModel();
}

void CTNTimelineKeyframeNode::writeToModel()
{
    if (!object || values.isEmpty())
        return;
    // Node times count from the item, and the offset brings them to the time the model is
    // addressed with.
    const std::int64_t at = time + timeOffset;
    if (kind == STNClipViewFields::kVideoClip)
        if (auto* video = qobject_cast<CTNVideoClip*>(object.data()))
            video->setDisableAmbiguousCrop(true);
    auto* caption = qobject_cast<CTNTimelineCaption*>(object.data());
    auto* sticker = qobject_cast<CTNTimelineSticker*>(object.data());
    const bool transform = (STNClipViewFields::isTimelineItemKind(kind) && kind != STNClipViewFields::kCompoundCaption);
    // Has to be set before the loop, because the transform reads and writes in it apply to
    // whichever keyframe time is current.
    if (transform && caption)
        caption->setCurrentKeyFrameTime(at);
    if (transform && sticker)
        sticker->setCurrentKeyFrameTime(at);
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const SControlPointOwner owner = ownerOf(object.data(), kind, value.key());
        const QByteArray name = value.key().toUtf8();
        QPointF first;
        QPointF second;
        // When the model has no points to read, both start at (0, 0), and a side without a handle
        // is written that way.
        if (name.isEmpty() || !owner.read(name, at, &first, &second)) {
            first = QPointF();
            second = QPointF();
        }
        // The second point is the one toward the next keyframe and the first is the one toward the
        // previous. A parameter that the neighbour lacks has no computed point and keeps the one
        // just read.
        if (forwardHandle != kUnset && forwardControls.contains(value.key()))
            second = forwardControls.value(value.key());
        if (backwardHandle != kUnset && backwardControls.contains(value.key()))
            first = backwardControls.value(value.key());
        owner.write(name, at, first, second);
    }
    // Puts the current keyframe time back to -1 once the parameters are done. A return added
    // between the two settings would leave the caption or sticker on this keyframe.
    if (transform && caption)
        caption->setCurrentKeyFrameTime(-1);
    if (transform && sticker)
        sticker->setCurrentKeyFrameTime(-1);
}
