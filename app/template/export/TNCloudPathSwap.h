#pragma once

class CTNEngineManager;
class CTNTimeline;

// Points the clips whose media is a cloud playlist at their full-quality source before an export
// (begin) and back after it. A web image's picture is downloaded beside its playlist when missing;
// when that fails the clip keeps its playlist. Video tracks below firstVideoTrack are left alone
// (an edit's track 0 holds its background picture). False only without a timeline or bridge.
bool resetCloudFilePath(CTNTimeline* timeline, CTNEngineManager* engine, bool begin, int firstVideoTrack);
