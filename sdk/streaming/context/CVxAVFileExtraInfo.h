#pragma once

#include "CVxLightUnknown.h"
#include "IVxAVFileExtraInfo.h"

#include <cstdint>
#include <map>

// The keyframe facts of one file, filled by VxGetAVFileExtraInfo. Counted; see IVxAVFileExtraInfo.
class CVxAVFileExtraInfo : public CVxLightUnknown, public IVxAVFileExtraInfo {
public:
    // Keyframe time (microseconds) → index entries since the previous keyframe.
    using KeyframeTable = std::map<std::int64_t, std::int32_t>;

    CVxAVFileExtraInfo() = default;

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    bool hasKeyframeTable() override { return m_keyframeTableRequested; }
    std::int32_t getMaxKeyframeInterval() override { return m_maxKeyframeInterval; }
    bool getKeyframesAround(std::int64_t time, std::int64_t* previousOut, std::int64_t* nextOut) override;

    // Filling, before the object is handed out.
    void setMaxKeyframeInterval(std::int32_t interval) { m_maxKeyframeInterval = interval; }
    void setKeyframeTableRequested(bool requested) { m_keyframeTableRequested = requested; }
    KeyframeTable& keyframes() { return m_keyframes; }

private:
    std::int32_t m_maxKeyframeInterval = -1;
    KeyframeTable m_keyframes;
    bool m_keyframeTableRequested = false;
};
