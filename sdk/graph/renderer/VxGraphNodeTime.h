#pragma once

#include <optional>

class CVxGraphEffectNode;
class IVxEffectSettings;

// Where a frame of the effect falls on the graph's time line.
struct SVxGraphTime {
    // Milliseconds since the effect's start.
    double time = 0;
    // How much faster than real time the nodes that allow stretching run.
    double stretch = 1;
};

// The frame's graph time from the settings' times; with "Stretch Time" and an end time the graph's
// whole duration is fitted into the effect's span. Empty, with the error logged, when the current
// or the start time is unset.
std::optional<SVxGraphTime> VxGraphTimeOf(IVxEffectSettings& settings, double graphDuration);

// The node's local milliseconds at the graph time, or -1 while it is inactive.
double VxMapGraphNodeTime(const CVxGraphEffectNode& node, const SVxGraphTime& time);
