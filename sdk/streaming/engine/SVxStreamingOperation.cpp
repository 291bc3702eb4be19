#include "SVxStreamingOperation.h"

std::unique_ptr<SVxStreamingOperation> CreateRenderRequest(const CVxRefPtr<CVxEngineTimeline>& timeline, bool main,
    std::int64_t streamingNumber, std::int64_t graphId, std::int64_t streamTime, std::int32_t outputId,
    const SVxVideoResolution& resolution, bool grab, std::int32_t flags, float sdrToHdrGain)
{
    auto operation = std::make_unique<SVxStreamingOperation>();
    operation->timeline = timeline;
    operation->main = main;
    operation->streamingNumber = streamingNumber;
    operation->graphId = graphId;
    operation->streamTime = streamTime;
    operation->outputId = outputId;
    operation->resolution = resolution;
    operation->grab = grab;
    operation->flags = flags;
    operation->sdrToHdrGain = sdrToHdrGain;
    return operation;
}
