#pragma once

#include "SVxAppFxParamDef.h"

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <cstdint>

// One keyframe of a timeline item prepared for curve editing: its handles in the unit square of
// the segment to its neighbour, turned into Bezier control points of each parameter in the
// parameter's own time and value, and written into the model object that holds the keyframes (a
// clip's effects, a timeline effect, a caption or a sticker).
//
// The item's view makes one per keyframe time at each refresh, linked in time order, and frees
// them with its table.
//
// Threads: GUI thread only.
class CTNTimelineKeyframeNode {
public:
    static constexpr QPointF kUnset { -1, -1 };

    // Sets the handle toward the neighbour (forward: the later keyframe) and clears the other
    // side's, then writes the curve; a null neighbour changes nothing.
    void setCurveHandle(CTNTimelineKeyframeNode* neighbour, QPointF handle, bool forward);
    // Computes the control points of both handles and writes them to the model.
    void updateCurve();

    // Microseconds from the item's start; the model holds the keyframe at time + timeOffset.
    std::int64_t time = 0;
    std::int64_t timeOffset = 0;
    QMap<QString, SVxFxParamVal> values;
    QPointF forwardHandle = kUnset;
    QPointF backwardHandle = kUnset;
    // Control points by parameter: (time, value).
    QMap<QString, QPointF> backwardControls;
    QMap<QString, QPointF> forwardControls;
    CTNTimelineKeyframeNode* next = nullptr;
    CTNTimelineKeyframeNode* previous = nullptr;
    // The clip, timeline effect, caption or sticker, as the item's kind says.
    QPointer<QObject> object;
    int kind = 0;

private:
    void writeToModel();
};
