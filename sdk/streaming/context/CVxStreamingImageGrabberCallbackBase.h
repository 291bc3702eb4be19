#pragma once

#include "CVxRefCountedObjBase.h"
#include "IVxStreamingVideoFrameGrabberCallback.h"

#include <QImage>

#include <cstdint>

// Receives the image of a grab (CVxStreamingContext::grabImageFromTimeline); the application
// derives from it. Counted: the context holds a count while it is registered.
//
// Threads: the engine calls it on the thread that rendered the frame; an override hands the image
// over to the GUI thread itself.
class CVxStreamingImageGrabberCallbackBase : public CVxRefCountedObjBase, public IVxStreamingVideoFrameGrabberCallback {
public:
    // A null image when the frame was missing or could not be turned into an image.
    virtual void onImageGrabbed(const QImage& image, std::int64_t time) = 0;

    // RGBA, 8 bits a component.
    int getRequiredPixelFormat() override;
    // Copies the frame into a premultiplied RGBA image (the frame's alpha is taken as
    // premultiplied already) and calls onImageGrabbed with it.
    void onVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time) override;

protected:
    ~CVxStreamingImageGrabberCallbackBase() override;
};
