#pragma once

#include "CVxBaseVideoFrame.h"

#include <QImage>

// A host frame over a QImage (an implicitly shared copy); plane 0 is the image's first byte. The
// pixels are never written through the frame.
class CVxQImageVideoFrame : public CVxBaseVideoFrame {
public:
    CVxQImageVideoFrame(const QImage& image, int pixelFormat, int displayRotation);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override;

protected:
    ~CVxQImageVideoFrame() override;

private:
    const QImage m_image;
};

// The image as a frame with one reference in *out (null first): 32-bit RGB images keep their
// layout, greyscale stays grey, anything else becomes premultiplied RGBA. "non-premul" marks the
// straight-alpha layouts. An invalid or empty image logs "Invalid QImage!" and gives no frame.
void VxCreateQImageVideoFrame(const QImage& image, int rotation, IVxVideoFrame** out);
