#pragma once

#include "CVxLightUnknown.h"
#include "IVxARSceneCallback.h"
#include "SVxFaceDetection.h"

#include <mutex>
#include <thread>
#include <vector>

// A host's listener that answers IVxARSceneCallback and keeps every report, with the thread of each
// detection time. Reports may come from the detection thread; read them once the render is done.
class CRecordingSceneCallback : public CVxLightUnknown, public IVxARSceneCallback {
public:
    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;
    // What a host hands IVxARSceneContext::SetStatusListener.
    IUnknown* listener() { return static_cast<IVxARSceneCallback*>(this); }

    void onFaceRects(const std::vector<std::int32_t>& ids, const std::vector<std::array<float, 4>>& rects) override;
    void onFaces(const std::vector<SVxFaceDetection>& faces) override;
    void onCustomAvatarReady(bool ready) override;
    void onDetectionTime(float milliseconds) override;
    void onRenderTime(float milliseconds) override;

    std::mutex lock;
    std::vector<std::vector<std::int32_t>> rectIds;
    std::vector<std::vector<std::array<float, 4>>> rects;
    std::vector<std::vector<SVxFaceDetection>> faces;
    std::vector<bool> avatarReady;
    std::vector<float> detectionTimes;
    std::vector<std::thread::id> detectionThreads;
    std::vector<float> renderTimes;
};
