#pragma once

#include "CVxEvent.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "SVxPassthroughSegment_p.h"

#include <cstdint>
#include <utility>
#include <vector>

// The events a passthrough convertor receives on its own thread.

enum EVxPassthroughEventType : int {
    VxPassthroughEventConvertFinished = 1002,
    VxPassthroughEventStart = 1101,
    VxPassthroughEventHeadsCancelled = 1102,
};

// Starts a run with what CVxPassthroughConvertor::convert takes, and the convertor's count of
// interrupting cancels when it was posted.
class CVxPassthroughStartEvent : public CVxEvent {
public:
    CVxPassthroughStartEvent(std::vector<SVxPassthroughSegment> segments, CVxString outputPath, CVxSettingsMap settings,
        int audioOff, bool convertHeads, std::uint64_t interruptsBefore)
        : CVxEvent(VxPassthroughEventStart)
        , segments(std::move(segments))
        , outputPath(std::move(outputPath))
        , settings(std::move(settings))
        , audioOff(audioOff)
        , convertHeads(convertHeads)
        , interruptsBefore(interruptsBefore)
    {
    }

    const std::vector<SVxPassthroughSegment> segments;
    const CVxString outputPath;
    const CVxSettingsMap settings;
    const int audioOff;
    const bool convertHeads;
    const std::uint64_t interruptsBefore;
};

// A head conversion of the run with the number ended with the code (EVxFileConvertEndCode).
class CVxConvertFinishEvent : public CVxEvent {
public:
    CVxConvertFinishEvent(
        std::uint64_t run, std::int64_t taskId, CVxString sourcePath, CVxString destinationPath, std::int32_t code)
        : CVxEvent(VxPassthroughEventConvertFinished)
        , run(run)
        , taskId(taskId)
        , sourcePath(std::move(sourcePath))
        , destinationPath(std::move(destinationPath))
        , code(code)
    {
    }

    const std::uint64_t run;
    const std::int64_t taskId;
    const CVxString sourcePath;
    const CVxString destinationPath;
    const std::int32_t code;
};

// The head conversions were cancelled by the convertor's cancel with the number (counted from 1).
class CVxPassthroughHeadsCancelledEvent : public CVxEvent {
public:
    explicit CVxPassthroughHeadsCancelledEvent(std::uint64_t cancel)
        : CVxEvent(VxPassthroughEventHeadsCancelled)
        , cancel(cancel)
    {
    }

    const std::uint64_t cancel;
};
