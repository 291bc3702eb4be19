#pragma once

#include "SVxTrackCallback.h"

class CVxStreamingCaptureFxDesc;

// One track of a capture effect description as the engine reads it: the track's effects, which
// the description describes. Made and owned by the description.
class CVxStreamingCaptureFxVideoTrackCallback : public SVxTrackCallback {
public:
    CVxStreamingCaptureFxVideoTrackCallback(CVxStreamingCaptureFxDesc* description, int trackIndex)
        : m_description(description)
        , m_trackIndex(trackIndex)
    {
    }

    void collectRenderItems(std::vector<std::int64_t>* out) override;
    bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) override;
    bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) override;
    CVxVariant getAttribute(const CVxString& key) override;

private:
    CVxStreamingCaptureFxDesc* const m_description;
    const int m_trackIndex;
};
