#pragma once

#include "CVxByteArray.h"

#include <QPointF>

// The control points of a transform keyframe at the SDK object's current keyframe time (captions
// and stickers alike): its backward and forward handles as two points.
template <typename Object>
bool readTransformControlPoints(const Object& object, const char* name, QPointF* first, QPointF* second)
{
    double backward[2] = { 0, 0 };
    double forward[2] = { 0, 0 };
    if (!object.getTransformKeyFrameControlPoint(CVxByteArray(name), backward, forward))
        return false;
    if (first)
        *first = QPointF(backward[0], backward[1]);
    if (second)
        *second = QPointF(forward[0], forward[1]);
    return true;
}

template <typename Object>
bool writeTransformControlPoints(Object& object, const char* name, const QPointF& first, const QPointF& second)
{
    const double backward[2] = { first.x(), first.y() };
    const double forward[2] = { second.x(), second.y() };
    return object.setTransformKeyFrameControlPoint(CVxByteArray(name), backward, forward);
}
