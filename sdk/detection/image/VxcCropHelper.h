#pragma once

#include "SVxImagePlanes.h"
#include "VxcImageBuffer.h"
#include "VxcImageRects.h"
#include "VxcScaleImage.h"

// Cuts a rectangle (or the whole frame) out of a frame, turns it upright, scales it to fit a
// network's input size keeping its aspect, and places it at the top-left corner of a target-size
// picture whose rest is the byte 127: a colour picture (the packed source format, or RGBA) and a
// grey one (a planar picture whose first plane is the luminance). Rotations are in degrees (0, 90,
// 180, 270). Failures return false and keep the buffers; nothing is logged. Owned by one context.
class VxcCropHelper {
public:
    // Makes every buffer able to hold NV12, NV21, YUV420P and RGBA at the target size (the scratch
    // at a square of the larger side).
    bool init(int targetWidth, int targetHeight);
    // The frame scaled to width x height (before rotation) and turned by rotation, into the scaled
    // colour and grey pictures.
    bool convertRotateScale(const SVxImagePlanes& source, int sourceWidth, int sourceHeight, int format, int rotation,
        int width, int height, bool wantColour, bool wantGrey);
    // A rectangle of the frame (made even for planar formats; the one used goes to rectOut) into
    // the outputs; scaleOut receives the factor from output to frame pixels.
    bool prepareCrop(const SVxImagePlanes& image, const SVxcRect& rect, int format, int rotation, SVxcRect* rectOut,
        float* scaleOut, bool wantColour, bool wantGrey);
    // The whole frame, recording the size it takes in the outputs.
    bool prepareFrame(const SVxImagePlanes& image, int width, int height, int format, int rotation, float* scaleOut,
        bool wantColour, bool wantGrey);
    // A rectangle into the target size without rotation: colour for packed formats, grey otherwise.
    bool prepareCropUpright(const SVxImagePlanes& image, const SVxcRect& rect, int format, float* scaleOut);

    const VxcImageBuffer& colourOutput() const { return m_colourOutput; }
    const VxcImageBuffer& greyOutput() const { return m_greyOutput; }
    int placedWidth() const { return m_placedWidth; }
    int placedHeight() const { return m_placedHeight; }

private:
    bool placeScaled(int format, int rotation, int scaledWidth, int scaledHeight, bool wantColour, bool wantGrey);

    VxcImageBuffer m_colourOutput;
    VxcImageBuffer m_scaledColour;
    VxcImageBuffer m_greyOutput;
    VxcImageBuffer m_scaledGrey;
    VxcImageBuffer m_scratch;
    VxcScaleContext m_scaler;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    int m_placedWidth = 0;
    int m_placedHeight = 0;
};
