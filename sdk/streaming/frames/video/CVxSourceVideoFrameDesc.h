#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxRect.h"

#include <cstdint>

// The placement bits of CVxSourceVideoFrameDesc::flags.
enum EVxSourceFrameFlag : std::uint32_t {
    // Fit even when the frame's aspect nearly matches the output's, instead of filling.
    VxSourceFrameKeepFit = 0x20,
    // Region placement falls back to fit zooming in.
    VxSourceFrameNoRegion = 0x40,
    // The placement stays where the clip starts.
    VxSourceFrameFreezeAnimation = 0x80,
    // A rotated region's centre turns with the frame.
    VxSourceFrameRotateRegionCentre = 0x100,
};

// How a decoded or positioned source frame is to be placed and filled on its way into the video
// graph. Made by the video source and the positioner, read on the render thread; a plain counted
// record without locks, filled before it is handed on.
class CVxSourceVideoFrameDesc : public CVxRefCountedObjBase {
public:
    // The three flags become bits 0, 1 and 2.
    CVxSourceVideoFrameDesc(
        bool flag0, bool flag1, bool flag2, std::int32_t value, std::int32_t value2, std::int64_t value3);

    std::uint32_t flags;
    std::int32_t value;
    std::int32_t value2;
    std::int64_t value3;
    // 1 puts a blurred copy of the frame behind it; anything else the background colour.
    std::int32_t backgroundMode = 0;
    float backgroundColor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    float opacity = 1.0f;
    std::uint8_t byte0 = 0;
    // Handed to the effects when the output is half-float.
    float halfFloatValue = 1.0f;
    std::uint8_t byte1 = 0;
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

private:
    ~CVxSourceVideoFrameDesc() override = default;
};
