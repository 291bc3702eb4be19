#pragma once

#include "CQelTexture.h"
#include "SVxColor.h"
#include "SVxGlyphDrawContext.h"
#include "SVxImagePosition.h"

#include <cstdint>

// A caption's shadow: its offset in scene units, softness and colour. Plain value.
struct SVxTextShadowParams {
    float offsetX = 10;
    float offsetY = -10;
    float feather = 5;
    SVxColor color { 0.5f, 0.5f, 0.5f, 0.5f };
};

// How the glyphs are revealed through an image fill's mask and coloured by karaoke. Plain value;
// the image is the caller's, null making each glyph image its own mask.
struct SVxTextFillStyle {
    bool imageFill = false;
    CVxRefPtr<CQelTexture> image;
    float progress = 0; // 0 hides all, 1 shows all
    float border = 0; // width of the soft edge in mask levels
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    float scaleX = 1;
    float scaleY = 1;
    float rotationZ = 0; // degrees
    float transX = 0;
    float transY = 0;
    bool intuitiveTransform = false; // the mask keeps its aspect ratio in the text box
    bool karaoke = false;
    bool opaqueFill = false; // the highlighted part at full opacity
    bool renderOnLastLayer = false; // only the last layer of a glyph highlighted
    float karaokeProgress = 0; // 0 to 1 over the whole text
    SVxColor secondaryColor { 0, 0, 1, 1 };
    bool secondaryOutlineColorSet = false;
    SVxColor secondaryOutlineColor { 0, 0, 1, 1 };
};

// What one draw of a caption puts where: the part of the frame drawn (glyphs outside it are
// skipped), the components (bit 0 the glyph layers, bit 1 the shadows, which need shadow), the
// colours and opacities, the gain on the colour channels and the resolver of image layers.
struct SVxTextRenderParams {
    SVxImagePosition area { 0, 0, 0, 0 };
    std::int32_t componentMask = 1;
    const SVxTextShadowParams* shadow = nullptr;
    const SVxTextFillStyle* fillStyle = nullptr;
    float rgbGain = 1;
    SVxColor textColor { 1, 1, 1, 1 };
    SVxColor outlineColor { 0, 0, 0, 1 };
    bool textColorExplicitlySet = false;
    bool outlineColorExplicitlySet = false;
    SVxColor defaultTextColor { 1, 1, 1, 1 };
    SVxColor defaultSecondaryColor { 0, 0, 0, 1 };
    float bodyOpacity = 1;
    float outlineOpacity = 1;
    VxGlyphImageResolver imageResolver;
};
