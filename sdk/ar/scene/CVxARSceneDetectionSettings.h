#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "VxUnknown.h"

#include <array>
#include <cstdint>
#include <shared_mutex>


// What hosts set on an AR scene context from any thread and its effect reads on the render thread:
// the detection frame, the status listener, the detection flags and detector tuning, the one-shot
// requests and the detector entries the context holds. Every value is read and written under one
// non-recursive read-write lock (a standard one, whose waits ThreadSanitizer sees); references that a
// setter replaces are released after it is dropped.
class CVxARSceneDetectionSettings {
public:
    CVxARSceneDetectionSettings() = default;
    CVxARSceneDetectionSettings(const CVxARSceneDetectionSettings&) = delete;
    CVxARSceneDetectionSettings& operator=(const CVxARSceneDetectionSettings&) = delete;

    void setDetectionFrame(IVxVideoFrame* frame);
    void setStatusListener(IUnknown* listener);
    void setDetectionFlags(std::int32_t flags);
    void setDetectorIntSetting(std::int32_t value);
    void setDetectorFloatSetting(float value);
    void requestDetectorSwitch5();
    void requestSkinColorUpdate();
    void requestReload();
    void setDetectorSwitch6(bool on);
    void setDetectorSwitch7(bool on);

    // With a reference for the caller; null when none.
    CVxComPtr<IVxVideoFrame> detectionFrame() const;
    CVxComPtr<IUnknown> statusListener() const;
    std::int32_t detectionFlags() const;
    std::int32_t detectorIntSetting() const;
    float detectorFloatSetting() const;
    bool detectorSwitch6() const;
    bool detectorSwitch7() const;
    // Each returns the request and clears it, so that it acts once.
    bool takeDetectorSwitch5Request();
    bool takeSkinColorRequest();
    bool takeReloadRequest();

    // The entry this context uses in the detector manager of the selector, asked for again from the
    // one it gave back last; -1 when there is none (with noRequest, when it never had one).
    std::int32_t acquireDetectorEntry(bool selector, bool noRequest);
    void releaseDetectorEntry(bool selector);

private:
    template <typename Value> Value read(const Value& field) const;
    template <typename Value> void write(Value& field, Value value);
    bool take(bool& request);

    mutable std::shared_mutex m_lock;
    CVxComPtr<IVxVideoFrame> m_detectionFrame;
    CVxComPtr<IUnknown> m_statusListener;
    std::int32_t m_detectionFlags = 0x28;
    std::int32_t m_detectorIntSetting = 8;
    float m_detectorFloatSetting = 0.7f;
    bool m_detectorSwitch5Request = false;
    bool m_skinColorRequest = false;
    bool m_reloadRequest = false;
    bool m_detectorSwitch6 = false;
    bool m_detectorSwitch7 = false;
    // By entry index: 0 for selector true, 1 for false.
    std::array<std::int32_t, 2> m_savedEntry { -1, -1 };
    std::array<std::int32_t, 2> m_currentEntry { -1, -1 };
};
