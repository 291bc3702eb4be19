#pragma once

#include "CRecordingQelContext.h"

#include <algorithm>
#include <string>
#include <vector>

// A back end whose pipelines cannot be built until it is told otherwise.
class CFailingPipelineContext : public CRecordingQelContext {
public:
    CQelGraphicsPipelineState* CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc) override
    {
        return buildPipelines ? CRecordingQelContext::CreateGraphicsPipelineState(desc) : nullptr;
    }
    bool buildPipelines = false;
};

// How many of the recorded calls are to the named one.
inline long CountRecordedCalls(const std::vector<std::string>& calls, const std::string& name)
{
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(name, 0) == 0; });
}
