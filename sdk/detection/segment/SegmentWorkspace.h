#pragma once

#include "ResizeBuffer.h"
#include "SVxImagePlanes.h"
#include "SVxcSegmentResult.h"
#include "VxcScaleImage.h"

// The geometry of the last prepared frame, read by the mask steps of the same run.
struct SSegmentFrameGeometry {
    int frameWidth = 0;
    int frameHeight = 0;
    // The picture's size before rotation: the letterboxed size, or the network size turned back.
    int scaledWidth = 0;
    int scaledHeight = 0;
    int padTop = 0;
    int padBottom = 0;
    int padLeft = 0;
    int padRight = 0;
    int degrees = 0;
};

// The work images of one segmentation network: the network picture made from a frame, the masks
// made from the network's output, and the rotated copies of finished results. Network-side images
// are allocated at creation, frame-side and rotated ones when a larger frame or result arrives;
// none shrinks. Belongs to one SegmentModel, driven by one thread.
class SegmentWorkspace {
public:
    // False without memory.
    bool create(int networkWidth, int networkHeight, int maskMode);

    // The frame letterboxed into the W x W network picture (mask mode 0), or stretched to W x H
    // (every other mode); turned upright by degrees. False, after "convert image buffer failed.",
    // when the frame cannot be converted.
    bool prepareLetterbox(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees);
    bool prepareFullFrame(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees);
    const ResizeBuffer& networkPicture() const { return m_maskMode == 0 ? m_paddedColour : m_colour; }

    // The mask(s) of the network output values into result, as the mode reads them: false when a
    // step fails, result then untouched.
    bool produceMasks(const float* values, float threshold, bool maskAtFrameSize, bool complement,
        bool frameOrientation, SVxcSegmentResult* result);

    // 0, 9 (a rotation failed) or 11 (no memory for the rotated images).
    int rotateResult(const SVxcSegmentResult& source, SVxcSegmentResult* destination, int rotationCode,
        bool mirrorHorizontal, bool flipVertical);

    const SSegmentFrameGeometry& geometry() const { return m_geometry; }

private:
    bool convertFrame(const SVxImagePlanes& image, int width, int height, int pixelFormat, int degrees, int scaledWidth,
        int scaledHeight);
    bool growFrameImages(int planes);
    bool setFrameImageGeometry(ResizeBuffer& image, bool frameOrientation);
    bool setTurnBackScratch(bool frameOrientation);
    bool turnBack(const ResizeBuffer& networkImage, bool frameOrientation);
    bool produceLetterboxMask(const float* values, bool maskAtFrameSize, bool complement, SVxcSegmentResult* result);
    bool produceNetworkMask(const float* values, float threshold, bool maskAtFrameSize, bool complement,
        bool frameOrientation, SVxcSegmentResult* result);
    bool producePlaneMasks(
        const float* values, bool maskAtFrameSize, bool complement, bool frameOrientation, SVxcSegmentResult* result);
    bool scaleScratchInto(ResizeBuffer& target);
    bool finishSingleMask(bool maskAtFrameSize, ResizeBuffer& frameMask, SVxcSegmentResult* result);

    VxcScaleContext m_scaler;
    ResizeBuffer m_paddedColour;
    ResizeBuffer m_colour;
    ResizeBuffer m_grey;
    ResizeBuffer m_scratch;
    ResizeBuffer m_networkMasks[3];
    ResizeBuffer m_frameMasks[3];
    ResizeBuffer m_rotatedPlanes[3];
    int m_networkWidth = 0;
    int m_networkHeight = 0;
    int m_letterboxSide = 0;
    int m_workSide = 0;
    int m_maskMode = 0;
    SSegmentFrameGeometry m_geometry;
};
