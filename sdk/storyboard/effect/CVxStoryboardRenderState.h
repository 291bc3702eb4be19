#pragma once

#include "CQelContext.h"
#include "CVxMatrix4x4.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"
#include "SVxStoryboardCaptionTiming.h"
#include "SVxStoryboardItemEntry.h"
#include "SVxStoryboardResourceFolder.h"

#include <cstdint>
#include <vector>

class CVxStoryboardPassRecorder;

// Render flags the storyboard reads: the output is the input frame; input-video items take the
// input rectangle as theirs.
inline constexpr std::int32_t kVxStoryboardInPlace = 1 << 0;
inline constexpr std::int32_t kVxStoryboardInputRectItems = 1 << 29;

// What one frame of the storyboard effect is drawn with, built at the start of the render call and
// dropped at its end. Lives on the rendering thread's stack.
struct CVxStoryboardRenderState {
    SVxImagePosition inputPosition { 0, 0, 0, 0 };
    SVxImagePosition outputPosition { 0, 0, 0, 0 };
    SVxRectF inputRect { 0, 0, 0, 0 };
    SVxRectF outputRect { 0, 0, 0, 0 };
    SVxRational inputAspect { 1, 1 };
    SVxRational outputAspect { 1, 1 };
    SVxRational inputProxy { 1, 1 };
    SVxRational outputProxy { 1, 1 };
    std::int32_t outputFormat = 13;
    std::int32_t formatIndex = 0; // 1 for a half-float output
    SVxStoryboardResourceFolder resourceFolder;
    double time = 0; // milliseconds
    SVxStoryboardCaptionTiming captionTiming;
    std::vector<SVxStoryboardItemEntry> items;
    CVxMatrix4x4 projection; // the visible scene to clip space
    SVxRectF visibleScene { 0, 0, 0, 0 };
    double sceneWidth = 0;
    double sceneHeight = 0;
    float globalOpacity = 1;
    float outputPixelsPerUnit = 1;
    float inputPixelsPerUnit = 1;
    float inputToScene = 1;
    float hdrGain = 1;
    std::int32_t flags = 0;
    bool sticker = false;
    CVxTransform stickerTransform;
    CQelContext* context = nullptr;
    CVxStoryboardPassRecorder* target = nullptr;
};
