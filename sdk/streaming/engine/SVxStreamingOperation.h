#pragma once

#include "CVxEngineTimeline.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <memory>

// Bits of SVxStreamingOperation::flags as the video processor reads them. A grab graph (one whose
// operation has grab set) reads some bits differently from the others.
enum EVxStreamingOperationFlag : std::int32_t {
    // Grab: the output goes only to the frame grabber. Other: playback shows it at once, unpaced.
    VxOperationImmediate = 0x1,
    VxOperationGrabSources = 0x2,
    VxOperationGrabOutput = 0x4,
    VxOperationGrabHostSourceCopy = 0x10,
    VxOperationHostSourceCopy = 0x20,
    // Grab: attach the raw host frame; other: attach the placed source frame to the output.
    VxOperationRawOrPositionedSource = 0x100,
    VxOperationRawSource = 0x800,
};

// The request for one output frame (main) or one nested timeline's graph of it: made by the
// video source, carried to the video processor by event 1004 and owned there, copied into the
// graph built for it. A plain record that one thread uses at a time.
struct SVxStreamingOperation {
    CVxRefPtr<CVxEngineTimeline> timeline;
    // The output frame itself; false for the graph of a nested timeline.
    bool main = true;
    std::int64_t streamingNumber = 0;
    // 0 for the main graph, the child number for a nested one.
    std::int64_t graphId = 0;
    std::int64_t streamTime = 0;
    // Handed to the engine's frame output (the live window of a playback or seek).
    std::int32_t outputId = 0;
    SVxVideoResolution resolution;
    // Part of a frame grab: survives a stop.
    bool grab = false;
    std::int32_t flags = 0;
    // "sdr-to-hdr-rgb-gain" of the engine; 1 without HDR output.
    float sdrToHdrGain = 1.0f;
};

// The fields in the order the video source knows them; the operation holds its own reference to the
// timeline.
std::unique_ptr<SVxStreamingOperation> CreateRenderRequest(const CVxRefPtr<CVxEngineTimeline>& timeline, bool main,
    std::int64_t streamingNumber, std::int64_t graphId, std::int64_t streamTime, std::int32_t outputId,
    const SVxVideoResolution& resolution, bool grab, std::int32_t flags, float sdrToHdrGain);
