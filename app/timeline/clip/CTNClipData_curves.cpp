// The keyframe nodes of an item, and the easing presets applied between two of them.
#include "CTNClipData.h"

#include "CTNClip.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineWidgetManager.h"

#include <QDebug>

// Builds the node list afresh from the keyframes table. The map owns the nodes, while the previous
// and next links are plain pointers into it, so a pair taken from getCurveKeyframePair before a
// rebuild must not be used after it.
void CTNClipData::rebuildCurveHandles()
{
    curveHandles.clear();
    QObject* object = isClip() ? static_cast<QObject*>(getModelClip()) : getFirstModelObject();
    CTNTimelineKeyframeNode* previous = nullptr;
    for (auto at = keyframes.cbegin(); at != keyframes.cend(); ++at) {
        auto node = std::make_unique<CTNTimelineKeyframeNode>();
        node->time = at.key();
        node->values = at.value();
        node->object = object;
        node->kind = kind;
        node->previous = previous;
        if (previous)
            previous->next = node.get();
        previous = node.get();
        curveHandles.emplace(at.key(), std::move(node));
    }
}

// With keyframes at 0, 1000 and 2000, a time of 0 or 1000 gives the pair (0, 1000), 1500 gives
// (1000, 2000), and 2500 gives an empty pair because nothing follows it.
CTNClipData::TNKeyframePair CTNClipData::getCurveKeyframePair(std::int64_t time) const
{
    // The segment the time lies on: the one ending at a keyframe the time meets (or starting
    // there for the first), else the one around it.
    const auto after = curveHandles.upper_bound(time);
    CTNTimelineKeyframeNode* next = after == curveHandles.end() ? nullptr : after->second.get();
    CTNTimelineKeyframeNode* here = nullptr;
    CTNTimelineKeyframeNode* earlier = nullptr;
    auto before = after;
    if (before != curveHandles.begin()) {
        --before;
        if (before->first == time) {
            here = before->second.get();
            if (before != curveHandles.begin())
                earlier = std::prev(before)->second.get();
        } else {
            earlier = before->second.get();
        }
    }
    // A lone keyframe has no segment, so the pair stays empty even when the time meets it.
    if (here)
        return earlier ? TNKeyframePair(earlier, here) : next ? TNKeyframePair(here, next) : TNKeyframePair();
    return earlier && next ? TNKeyframePair(earlier, next) : TNKeyframePair();
}

bool CTNClipData::applyKeyframeCurve(const QString& curveName, const TNKeyframePair& pair)
{
    const int type = CTNEditPanelWidgetManager::getKeyFrameCurveType(curveName);
    const STNCurvePreset preset = CTNTimelineWidgetManager::getInstance()->getCurvePreset(type);
    // isNull is true for a point at (0, 0), so a preset with such a control point is refused too.
    // The test comes before both writes, so a refusal leaves the two nodes as they were.
    if (!pair.first || !pair.second || preset.frontControlPoint.isNull() || preset.backControlPoint.isNull()) {
        qWarning() << "params are error!";
        return false;
    }
    // The earlier node takes the front point as its forward handle and the later one takes the
    // back point as its backward handle. Each call writes to the model at once.
    pair.first->setCurveHandle(pair.second, preset.frontControlPoint, true);
    pair.second->setCurveHandle(pair.first, preset.backControlPoint, false);
    return true;
}
