#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxRect.h"

#include <cstdint>

// The placement bits of CVxSourceVideoFrameDesc::flags.
enum EVxSourceFrameFlag : std::uint32_t {
    // Placing the frame only copies or fits it.
    VxSourceFramePlainCopy = 0x1,
    // The frame needs placing or transforming before it enters the graph.
    VxSourceFramePlace = 0x8,
    // Mirrors of the transform draw.
    VxSourceFrameFlipHorizontal = 0x10,
    VxSourceFrameFlipVertical = 0x20,
    // Fit even when the frame's aspect nearly matches the output's, instead of filling. A bit of
    // its own: on the flip's bit a clip that keeps its fit would be drawn upside down. Only the
    // clip's "videoclip-disable-ambiguous-crop" is stored; these bits live for one frame.
    VxSourceFrameKeepFit = 0x400,
    // Region placement falls back to fit zooming in.
    VxSourceFrameNoRegion = 0x40,
    // The placement stays where the clip starts.
    VxSourceFrameFreezeAnimation = 0x80,
    // A rotated region's centre turns with the frame.
    VxSourceFrameRotateRegionCentre = 0x100,
    // Without a positioner: a plain fit, or a region of interest.
    VxSourceFramePlainFit = 0x200,
};

// How a decoded or positioned source frame is to be placed and filled on its way into the video
// graph. Made by the video source and the positioner, read on the render thread; a plain counted
// record without locks, filled before it is handed on.
class CVxSourceVideoFrameDesc : public CVxRefCountedObjBase {
public:
    // The three flags become bits 0, 1 and 2.
    CVxSourceVideoFrameDesc(
        bool flag0, bool flag1, bool flag2, std::int32_t sourceIndex, std::int32_t value2, std::int64_t value3);

    std::uint32_t flags;
    // The graph's source node, and the clip among those the timeline shows at the frame's time.
    std::int32_t sourceIndex;
    std::int32_t value2;
    std::int64_t value3;
    // 1 puts a blurred copy of the frame behind it; anything else the background colour.
    std::int32_t backgroundMode = 0;
    float backgroundColor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    float opacity = 1.0f;
    // Non-zero: the frame is fitted into the output size instead of placed.
    std::uint8_t fitMode = 0;
    // Handed to the effects when the output is half-float.
    float halfFloatValue = 1.0f;
    // Non-zero: the clip's positioner effect places the frame.
    std::uint8_t hasPositioner = 0;
    std::int32_t int0 = 0;
    std::int32_t int1 = 1;
    std::int32_t int2 = 0;
    std::int32_t referenceWidth = 0;
    std::int32_t referenceHeight = 0;
    // 0 colour, 1 blur, 2 resize.
    std::int32_t referenceFillMode = 0;
    float referenceFillColor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    float referenceBlurStrength = 64.0f;
    // Quarter turns.
    std::int32_t rotation = 0;
    // 0 fit zooming in, 1 fit zooming out, 2 region.
    std::int32_t placementMode = 0;
    // Where the current time lies between the clip's start and end.
    float progress = 0.0f;
    // Normalised: the frame spans -1..1, y up.
    SVxRectF regionStart = { 0.0f, 0.0f, 0.0f, 0.0f };
    SVxRectF regionEnd = { 0.0f, 0.0f, 0.0f, 0.0f };
    SVxRectF visibleRect = { -1.0f, 1.0f, 1.0f, -1.0f };
    // The 2D transform of a frame placed without a positioner: translation in output pixels, scale
    // and rotation in degrees about the frame's centre.
    float translateX = 0.0f;
    float translateY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;

private:
    ~CVxSourceVideoFrameDesc() override = default;
};
