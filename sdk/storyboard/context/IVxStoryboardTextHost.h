#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "SVxColor.h"
#include "SVxStoryboardResourceFolder.h"

#include <functional>

class CVxStoryboardTextDesc;
class CVxTextCache;
class CVxTextLayout;
class IVxEffectSettings;
struct SVxTextLayoutRequest;

// How a text cache renders its glyph masks ahead of drawing: the text's colours (each used as the
// text description sets it), its shadow, and the glyph area (pixels) from which a glyph is left
// to its drawing. Plain value.
struct SVxStoryboardGlyphPreparation {
    SVxColor color { 1, 1, 1, 1 };
    bool colorExplicitlySet = false;
    SVxColor outlineColor { 0, 0, 0, 1 };
    bool outlineColorExplicitlySet = false;
    float shadowFeather = 0;
    bool drawShadow = false;
    int glyphLimit = 0;
};

// The image a glyph layer shows, as a path to load, for a span index (-1: the track's own render),
// a layer index and a glyph index; *cafNumber receives the first frame of a ".caf". Empty for none.
using VxStoryboardGlyphImageCallback
    = std::function<CVxString(int spanIndex, int layerIndex, int glyphIndex, int* cafNumber)>;

// What the text-layout cache of a storyboard effect context asks of the storyboard effect: its
// caption layout table, the caption engine's fill of a layout request from a text track, the
// ahead-of-time rendering of glyph masks with its glyph resources, and the folder that glyph
// images are resolved in. The storyboard effect implements it; calls come on its rendering thread.
class IVxStoryboardTextHost {
public:
    virtual ~IVxStoryboardTextHost() = default;

    // The layout the table holds for the request, which then moves to the front of the table's use
    // order; null when it holds none.
    virtual CVxRefPtr<CVxTextLayout> FindCaptionLayout(const SVxTextLayoutRequest& request) = 0;
    virtual void AddCaptionLayout(const SVxTextLayoutRequest& request, CVxTextLayout* layout) = 0;
    // The layout request of the text with its text description, lengths divided by fontScale.
    virtual void FillCaptionTextStyle(
        const CVxString& text, const CVxStoryboardTextDesc& textDesc, float fontScale, SVxTextLayoutRequest& request)
        = 0;
    virtual void PrepareCaptionGlyphs(CVxTextCache& textCache, const SVxStoryboardGlyphPreparation& preparation,
        const VxStoryboardGlyphImageCallback& glyphImage)
        = 0;
    // The "Resource Dir" of the settings, else the folder of the description file.
    virtual SVxStoryboardResourceFolder ResourceFolder(IVxEffectSettings* settings) = 0;
};
