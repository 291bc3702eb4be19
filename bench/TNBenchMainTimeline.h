#pragma once

#include "CTNEngineManager.h"

#include <QSharedPointer>

class CTNTimeline;

// The bridge hands back a main timeline that already exists, so a benchmark run earlier in the
// same run would lend its tracks and clips to the next fixture: release it first.
inline QSharedPointer<CTNTimeline> benchFreshMainTimeline(CTNEngineManager& bridge)
{
    bridge.releaseMainTimeline();
    return bridge.createMainTimeline(true);
}
