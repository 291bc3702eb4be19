/*
 * Appends each report to a list under one mutex, so reports from different threads can't corrupt
 * the lists. The methods only store; a test compares the lists afterwards.
 */
#include "CRecordingSceneCallback.h"

VxResult CRecordingSceneCallback::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxARSceneCallback))
        return VxGetInterface(static_cast<IVxARSceneCallback*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CRecordingSceneCallback::onFaceRects(
    const std::vector<std::int32_t>& ids, const std::vector<std::array<float, 4>>& reported)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Both lists grow under the same lock, so equal indexes in rectIds and rects belong to one
    // report.
    rectIds.push_back(ids);
    rects.push_back(reported);
}

void CRecordingSceneCallback::onFaces(const std::vector<SVxFaceDetection>& reported)
{
    const std::lock_guard<std::mutex> guard(lock);
    faces.push_back(reported);
}

void CRecordingSceneCallback::onCustomAvatarReady(bool ready)
{
    const std::lock_guard<std::mutex> guard(lock);
    avatarReady.push_back(ready);
}

void CRecordingSceneCallback::onDetectionTime(float milliseconds)
{
    const std::lock_guard<std::mutex> guard(lock);
    detectionTimes.push_back(milliseconds);
    // The id is that of the calling thread, stored at the same index as its time.
    detectionThreads.push_back(std::this_thread::get_id());
}

void CRecordingSceneCallback::onRenderTime(float milliseconds)
{
    const std::lock_guard<std::mutex> guard(lock);
    renderTimes.push_back(milliseconds);
}
