#pragma once

#include "CVxTransform.h"
#include "SVxRect.h"

#include <cstdint>
#include <limits>

class IVxEffectSettings;

// How the storyboard effect places its scene on the output and picks the scene time; pure functions
// of the effect's parameters, shared by rendering and preloading.

// The part of a W x H scene that an output rectangle shows in the fill mode (0 fill, 1 fit, 2 one
// scene unit per output unit; other values fill), in scene units.
SVxRectF VxStoryboardVisibleScene(const SVxRectF& output, double sceneWidth, double sceneHeight, std::int32_t fillMode);

// The rectangle scaled about its middle to the aspect (width over height): a rectangle without width
// gets its width from its height, any other its height from its width.
SVxRectF VxFitRectToAspect(const SVxRectF& rect, double aspect);

// The largest (fit) or smallest (cover) rectangle of the aspect inside or around the box, centred.
SVxRectF VxAspectRectInBox(const SVxRectF& box, double aspect, bool cover);

// The animated sticker's transform from parameters 1200-1900 and the description's sticker centre.
CVxTransform VxStoryboardStickerTransform(IVxEffectSettings& settings, double centreX, double centreY);

// The caption transform from parameters 710-900 and 3100; the identity when nothing moves.
CVxTransform VxStoryboardCaptionTransform(IVxEffectSettings& settings);

inline constexpr std::int64_t kVxUnsetTime = std::numeric_limits<std::int64_t>::min();

// The description time and stretch of one frame, from the settings' times (microseconds) and the
// caption and sticker parameters.
struct SVxStoryboardTimes {
    double time = 0; // milliseconds
    double stretch = 1;
};
SVxStoryboardTimes VxStoryboardFrameTimes(IVxEffectSettings& settings, std::int64_t current, std::int64_t start,
    std::int64_t end, double duration, double posterTime, double stickerPosterTime);
