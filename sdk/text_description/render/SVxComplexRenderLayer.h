#pragma once

#include "CVxString.h"
#include "SVxColor.h"
#include "SVxGradientStop.h"

#include <cstdint>
#include <vector>

// One layer of a caption's complex render, as written in its "layer" element. Plain value.
struct SVxComplexRenderLayer {
    // SolidOutline is never written: the split and the default render make it.
    enum Component : std::int32_t {
        Body = 0,
        Outline = 1,
        BodyAndOutline = 2,
        SolidBodyAndOutline = 3,
        SolidOutline = 4
    };
    enum FillMode : std::int32_t { ColorFill = 0, GradientFill = 1, ImageFill = 2, MaskFill = 3 };
    enum LoopMode : std::int32_t { DefaultLoop = -1, NoLoop = 0, RepeatLoop = 1, MirrorLoop = 2, RepeatLastFrame = 3 };

    std::int32_t component = Body;
    float outlineWidth = 0;
    std::int32_t fillMode = ColorFill;
    SVxColor color { 1, 1, 1, 1 }; // always opaque
    std::vector<SVxGradientStop> gradientStops; // opaque colours
    float gradientAngle = 90;
    // Image fills as written, with per image the first frame and loop mode of an animated ".caf";
    // the three lists always have the same length.
    std::vector<CVxString> images;
    std::vector<CVxString> masks;
    std::vector<std::int32_t> imageStartFrames;
    std::vector<std::int32_t> imageLoopModes;
    bool fixedColor = true;
    bool useSecondaryColor = false;
    float blurRadius = 0;
    bool useFastBlur = false;
    float innerOutlineWidth = 0;
    float embossX = 0;
    float embossY = 0;
    float embossBlurRadius = 0;
    // The outline colour of a solid body-and-outline layer, the emboss colour of an embossed body.
    SVxColor secondaryColor { 0, 0, 0, 1 };
    bool fixedSecondaryColor = true;
    float transX = 0;
    float transY = 0;
    float opacity = 1;
};
