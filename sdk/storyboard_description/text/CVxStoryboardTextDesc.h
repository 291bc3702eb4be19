#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardCaptionComplexRender.h"
#include "CVxStoryboardTextAnimation.h"
#include "CVxString.h"
#include "SVxColor.h"
#include "SVxTextTrackDesc.h"

#include <cstdint>
#include <vector>

// The text of a storyboard "textTrack": font, placement or frame, alignment, spacing, colours,
// shadow, outline, background, images, karaoke, its complex render, style spans and animations.
// Filled by the description reader (VxStoryboardTextReader.h) and finished once its children are
// read; afterwards only read, by the caption layout and drawing. Owned by its track. Rectangles
// are in scene units with y up; alignments use EVxTextTrackAlignment's numbers where they share words.
class CVxStoryboardTextDesc {
public:
    enum EKaraokeMode : std::int32_t { NoKaraoke = 0, Karaoke = 1, OpaqueFill = 2, RenderOnLastLayer = 3 };

    // The image that layer layerIndex of a complex render shows for glyph glyphIndex: the track's
    // own render for spanIndex -1, else that of a complexRender span. Image layers cycle through
    // their images, mask layers through their masks. For a ".caf" name (any case), cafNumber and
    // cafLoopMode come from the layer's per-image lists, and stay as they were where those lists
    // do not reach. False, with nothing written, when there is no such image.
    bool GetGlyphLayerImage(
        int spanIndex, int layerIndex, int glyphIndex, CVxString& name, int& cafNumber, int& cafLoopMode) const;

    CVxString fontFamily;
    bool disableElegantTextHeight = false;
    bool useTypographicConstraint = false;
    bool frameCaption = false;
    std::int32_t fontSize = 72; // scene units; 0 for a track without "height", which is not drawn
    float posX = 0;
    float posY = 0;
    std::int32_t alignX = 0; // 0 centre, 1 left, 2 right
    std::int32_t alignY = 0; // 0 centre, 1 bottom, 2 top
    float frameLeft = -200;
    float frameTop = 50;
    float frameRight = 200;
    float frameBottom = -50;
    float textFrameLeft = -200;
    float textFrameTop = 50;
    float textFrameRight = 200;
    float textFrameBottom = -50;
    bool verticalLayout = false;
    std::int32_t textAlign = VxTextAlignLeft; // left, centre or right
    std::int32_t textVertAlign = VxTextAlignVCenter; // top, bottom or vcenter
    std::int32_t innerTextAlign = VxTextAlignLeft;
    std::int32_t weight = 50; // Qt's 0-99 scale
    bool italic = false;
    bool underline = false;
    std::int32_t letterSpacingType = 0; // 0 percentage, 1 absolute
    float letterSpacing = 100;
    float lineSpacing = 0;
    SVxColor color { 1, 1, 1, 1 };
    bool textColorExplicitlySet = false;
    bool drawShadow = false;
    SVxColor shadowColor { 0.5f, 0.5f, 0.5f, 0.5f };
    float shadowOffsetX = 10;
    float shadowOffsetY = -10;
    float shadowFeather = 5;
    bool drawOutline = false;
    float outlineWidth = 2;
    SVxColor outlineColor { 0, 0, 0, 1 };
    bool outlineColorExplicitlySet = false;
    SVxColor backgroundColor { 0, 0, 0, 0 };
    float backgroundRadius = 10;
    float paddingFontSizeRatio = 0.15f;
    CVxString patternImage;
    std::vector<CVxString> glyphBGImages;
    bool glyphBGImagesUseCharAnimation = false;
    float glyphBGImageScale = 1;
    // The track's render prepared for drawing once the text track is finished.
    CVxRefPtr<CVxStoryboardCaptionComplexRender> complexRender;
    SVxColor secondaryColor { 0, 0, 1, 1 };
    SVxColor secondaryOutlineColor { 0, 0, 0, 0 };
    std::vector<SVxCaptionTextSpan> spans;
    bool charAnimation = false;
    std::int32_t karaokeMode = NoKaraoke;
    std::vector<SVxStoryboardTextAnimationEntry> animations;
};
