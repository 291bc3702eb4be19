#pragma once

#include "SVxEngineTrack.h"
#include "SVxTimelineSegment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Cuts stream time at every effective start and end of the sub-tracks' clips and adds each piece in
// which a clip is active to segments, keyed by its start. withTransitionMode computes each piece's
// transition-mode flag; without it the flag stays 0.
void VxBuildSegments(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks, bool withTransitionMode,
    std::map<std::int64_t, SVxTimelineSegment>* segments);

// Every consecutive pair of the leading regular clips at time t is inside one transition, and the
// topmost pair's transition asks for it through its model property.
bool VxIsTransitionMode(const std::vector<CVxEngineClip*>& clips, std::int64_t t);
