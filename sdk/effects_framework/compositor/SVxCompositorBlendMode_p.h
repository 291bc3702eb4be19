#pragma once

#include "CVxString.h"
#include "SQelBlendState.h"

#include <cstdint>
#include <memory>

class CQelContext;

// The compositor's blend modes, numbered as the application names them: 0 normal, 1 multiply,
// 2 subtract, 3 screen, 4 add, 5 exclusion, 6 darken, 7 burn, 8 linearBurn, 9 lighten, 10 dodge,
// 11 overlay, 12 softLight, 13 hardLight, 14 vividLight, 15 pinLight, 16 linearLight, 17 hardMix,
// 18 difference.
inline constexpr std::int32_t kVxCompositorModeCount = 19;

// How one mode is drawn on one kind of target (8-bit or half-float). Plain value.
struct SVxCompositorBlendMode {
    CVxString vertexShader;
    CVxString fragmentShader;
    // Drawn by a blend shader that reads the background as a second texture.
    bool twoTexture = false;
    // The blender applies an advanced equation; the fragment stage is loaded in its form.
    bool advancedEquation = false;
    SQelBlendState blend;
};

// The record of the mode for the target kind: blend factors where they express the mode, an
// advanced equation on 8-bit targets where the context (may be null) blends with it, else the
// mode's blend shader. Null for a mode outside 0 to 18.
std::unique_ptr<SVxCompositorBlendMode> VxMakeCompositorBlendMode(
    std::int32_t mode, bool halfFloat, const CQelContext* context);
