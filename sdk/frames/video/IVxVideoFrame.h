#pragma once

#include "CVxVariant.h"
#include "SVxImagePlanes.h"
#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "VxUnknown.h"

#include <cstdint>

class CQelTexture;

// {50584ABE-EF4B-48B9-93E6-59CE1AE29AC5}
inline constexpr IID IID_IVxVideoFrame
    = { 0x50584ABE, 0xEF4B, 0x48B9, { 0x93, 0xE6, 0x59, 0xCE, 0x1A, 0xE2, 0x9A, 0xC5 } };

// Where a frame's pixels live.
enum VxMemoryLocation : int { VxMemoryLocationHost = 0, VxMemoryLocationGpu = 1 };

// Every picture of the SDK: decoded, rendered, read from a file or handed to an encoder. A frame is
// reference counted and handed on without copying its pixels. Its pixel format (VxPixelFormat),
// memory location, image position and pixel aspect ratio are fixed by its creator; the rest is
// metadata that any thread may read or change, each accessor being atomic. Pixels carry no lock:
// the producer finishes writing them before it hands the frame on, and consumers only read.
class IVxVideoFrame : public IUnknown {
public:
    virtual int GetPixelFormat() = 0;
    virtual int GetMemoryLocation() = 0;
    // {width, height, centre x, centre y}, y growing upwards; the centre is 0, 0 for a whole image.
    virtual VxResult GetImagePosition(SVxImagePosition* out) = 0;
    virtual VxResult GetPixelAspectRatio(SVxRational* out) = 0;
    virtual VxResult SetProxyScale(const SVxRational& scale) = 0;
    virtual VxResult GetProxyScale(SVxRational* out) = 0;
    // Quarter turns clockwise, 0-3, that show the picture upright.
    virtual VxResult SetDisplayRotation(int rotation) = 0;
    virtual int GetDisplayRotation() = 0;
    // The planes of a host frame; an all-zero record for a GPU frame.
    virtual VxResult GetHostPlanes(SVxImagePlanes* out) = 0;
    // The texture of a GPU frame, without a reference added; null for a host frame.
    virtual CQelTexture* GetTexture() = 0;
    // VxNoStreamTime when the frame has none.
    virtual VxResult SetStreamTime(std::int64_t time) = 0;
    virtual std::int64_t GetStreamTime() = 0;
    // A pointer the frame carries for whoever set it, neither owned nor read.
    virtual VxResult SetUserPointer(void* pointer) = 0;
    virtual void* GetUserPointer() = 0;
    // Named values (VxVideoFrameProperties.h); a missing name reads as an invalid variant.
    virtual VxResult SetProperty(const char* name, const CVxVariant& value) = 0;
    virtual CVxVariant GetProperty(const char* name) = 0;
    // Objects held for other components under an interface identifier, one reference each; a null
    // object removes the entry. Get answers VxResultNotFound when nothing is attached.
    virtual VxResult SetAttachedObject(const IID& iid, IUnknown* object) = 0;
    virtual VxResult GetAttachedObject(const IID& iid, IUnknown** out) = 0;
    // A second frame over the same pixels with its own copy of the metadata; host frames only
    // (VxResultNotPossible for others).
    virtual VxResult CreateAlias(IVxVideoFrame** out) = 0;

protected:
    ~IVxVideoFrame() = default;
};
