#pragma once

#include "CVxMediaObject.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

// What a frame's creator fixes for the frame's life; read without a lock.
struct SVxVideoFrameShape {
    int pixelFormat = VxPixelFormatNone;
    int memoryLocation = VxMemoryLocationHost;
    SVxImagePosition imagePosition = {};
    SVxRational pixelAspectRatio = { 1, 1 };
};

// What may change while the frame is passed along; guarded by the frame's lock.
struct SVxVideoFrameMetadata {
    SVxRational proxyScale = { 1, 1 };
    int displayRotation = 0;
    std::int64_t streamTime = VxNoStreamTime;
    void* userPointer = nullptr;
    CVxMediaAttributes attributes;
};

// The shared implementation of IVxVideoFrame: the fixed shape, and the metadata behind the lock
// of CVxMediaObject. Subclasses say where the pixels are (GetHostPlanes, GetTexture) and may answer
// further interfaces before deferring to nonDelegatingQueryInterface here.
class CVxBaseVideoFrame : public CVxMediaObject<IVxVideoFrame> {
public:
    // IID_IVxVideoFrame, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    int GetPixelFormat() override;
    int GetMemoryLocation() override;
    VxResult GetImagePosition(SVxImagePosition* out) override;
    VxResult GetPixelAspectRatio(SVxRational* out) override;
    VxResult SetProxyScale(const SVxRational& scale) override;
    VxResult GetProxyScale(SVxRational* out) override;
    VxResult SetDisplayRotation(int rotation) override;
    int GetDisplayRotation() override;
    VxResult SetUserPointer(void* pointer) override;
    void* GetUserPointer() override;
    // The alias takes a snapshot of the metadata under the read lock and a reference to this frame.
    VxResult CreateAlias(IVxVideoFrame** out) override;

protected:
    CVxBaseVideoFrame() = default;
    CVxBaseVideoFrame(const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata);
    // A new frame: no stream time, properties or attached objects yet.
    CVxBaseVideoFrame(const SVxVideoFrameShape& shape, const SVxRational& proxyScale, int displayRotation);
    ~CVxBaseVideoFrame() override;

private:
    const SVxVideoFrameShape m_shape {};
    SVxRational m_proxyScale = { 1, 1 };
    int m_displayRotation = 0;
    void* m_userPointer = nullptr;
};
