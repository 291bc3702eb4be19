#pragma once

#include "CVxString.h"

// What a passthrough convertor tells its owner about a run (CVxPassthroughConvertor::setCallback).
//
// Threads: called on the thread that runs the join: the caller of convert, or the convertor's own
// thread for a run started by postStart.
class IVxPassthroughConvertorCallback {
public:
    virtual ~IVxPassthroughConvertorCallback() = default;

    // *progress runs from 0 to 1 over the video written.
    virtual void onPassthroughProgress(double* progress) = 0;
    // After the output is complete, and after an interruption.
    virtual void onPassthroughFinished() = 0;
    // Once per failed run.
    virtual void onPassthroughFailed(const CVxString& message) = 0;
};
