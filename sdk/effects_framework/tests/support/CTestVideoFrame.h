/*
 * Builds a frame from plain values, dividing them between the shape and the metadata that
 * CVxBaseVideoFrame is constructed with.
 */
#pragma once

// Test-only frame whose shape a test chooses and whose pixels do not exist: enough for the checks
// and the format negotiation of effects.

#include "CVxBaseVideoFrame.h"
#include "VxPixelFormat.h"

// The defaults give a 64 by 32 RGBA8 GPU frame with square pixels, so a test sets only the fields
// it cares about.
struct STestFrameShape {
    int pixelFormat = VxPixelFormatTextureRGBA8;
    int memoryLocation = VxMemoryLocationGpu;
    SVxImagePosition imagePosition = { 64, 32, 0, 0 };
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    int displayRotation = 0;
};

class CTestVideoFrame : public CVxBaseVideoFrame {
public:
    static CVxComPtr<IVxVideoFrame> create(const STestFrameShape& shape = {})
    {
        SVxVideoFrameShape fixed;
        fixed.pixelFormat = shape.pixelFormat;
        fixed.memoryLocation = shape.memoryLocation;
        fixed.imagePosition = shape.imagePosition;
        fixed.pixelAspectRatio = shape.pixelAspectRatio;
        SVxVideoFrameMetadata metadata;
        metadata.proxyScale = shape.proxyScale;
        metadata.displayRotation = shape.displayRotation;
        return CVxComPtr<IVxVideoFrame>(new CTestVideoFrame(fixed, metadata));
    }

    // Succeeds with empty planes, so code that goes on to read pixels has nothing to read.
    VxResult GetHostPlanes(SVxImagePlanes* out) override
    {
        *out = {};
        return VxResultSuccess;
    }
    // Null even though the default memory location is the GPU.
    CQelTexture* GetTexture() override { return nullptr; }

private:
    CTestVideoFrame(const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata)
        : CVxBaseVideoFrame(shape, metadata)
    {
    }
};
