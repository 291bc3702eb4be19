#pragma once

#include "CVxString.h"

#include <cstdint>

// What a sticker package's storyboard description tells about the sticker: its scene, its box, its
// natural duration and its sound. Plain value.
struct SVxAnimatedStickerInfo {
    float sceneWidth = 1280;
    float sceneHeight = 720;
    float stickerCenterX = 0;
    float stickerCenterY = 0;
    float stickerWidth = 100;
    float stickerHeight = 100;
    float stickerBoundingCenterOffsetX = 0;
    float stickerBoundingCenterOffsetY = 0;
    std::int32_t stickerDuration = 4000; // milliseconds
    CVxString audioSourcePath; // full path; empty without sound
    bool audioRepeat = false;
};
