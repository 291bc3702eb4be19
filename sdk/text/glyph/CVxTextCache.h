#pragma once

#include "CQelTexture.h"
#include "CVxRectF.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextLayerDesc.h"
#include "CVxTextLayout.h"
#include "SVxColor.h"
#include "SVxGlyphKey.h"
#include "SVxTextGlyphInfo.h"
#include "SVxTextLayoutRequest.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// What a coloured layer texture was made from; a layer whose key changes is made again.
struct SVxGlyphLayerColorKey {
    SVxColor color { 1, 1, 1, 1 };
    bool hasColor = false;
    CVxString imagePath;
    std::int32_t frameIndex = 0;
};

// One layer of a cached glyph, in layout units.
struct SVxGlyphLayerImage {
    CVxRectF rect; // where the texture is drawn
    float outlineInset = 0; // the outline width of an outline layer
    CVxRefPtr<CQelTexture> texture;
    bool built = false;
    // The fill is in the texture; otherwise it is a white coverage mask that the renderer tints.
    bool colored = false;
    std::optional<SVxGlyphLayerColorKey> colorKey; // with colored only
};

// The textures of one glyph: one per layer of its description, and its shadow.
struct SVxCachedGlyph {
    SVxTextGlyphInfo info;
    std::vector<SVxGlyphLayerImage> layerImages;
    CVxRectF shadowRect;
    CVxRefPtr<CQelTexture> shadowTexture;
    float lastShadowFeather = -1; // -1 without a shadow
};

// The rendered layer textures of every glyph of one laid-out caption text at one scale, kept with
// the text while it is drawn again, and where each layer of a glyph will lie before it is drawn.
// Layer widths and offsets of the style are divided by the glyph's layer scale, styleScale over its
// font ratio, to give layout units.
//
// Threads: the rendering thread that owns the textures' QELA context; no locks. Shared by reference
// count.
class CVxTextCache : public CVxRefCountedObjBase {
public:
    using GlyphMap = std::unordered_map<SVxGlyphKey, SVxCachedGlyph>;

    // Null without a layout or default layers. The font ratio is the layout's base pixel size over
    // referenceSize, exactly 1 when the two agree within a relative 1e-5; rasterScale is the pixels
    // per layout unit of every texture.
    static CVxRefPtr<CVxTextCache> Create(CVxTextLayout* layout, float referenceSize, float styleScale,
        float rasterScale, CVxTextLayerDesc* defaultLayers);

    CVxTextLayout* layout() const { return m_layout.get(); }
    float styleScale() const { return m_styleScale; }
    float fontRatio() const { return m_fontRatio; }
    float rasterScale() const { return m_rasterScale; }
    CVxTextLayerDesc* defaultLayers() const { return m_defaultLayers.get(); }
    // The most layers any glyph of the layout has.
    std::int32_t maxLayerCount() const { return m_maxLayerCount; }
    GlyphMap& glyphs() { return m_glyphs; }

    SVxCachedGlyph* findGlyph(const SVxGlyphKey& key);
    // That of the glyph's LayerDescSpan, or the default layers.
    CVxTextLayerDesc* layerDescFor(const SVxTextGlyphInfo& glyph) const;
    // Styles divided by it give layout units.
    float layerScale(const SVxTextGlyphInfo& glyph) const;

    // Where each layer of the glyph will be drawn, one rectangle per layer and zero for those that
    // draw nothing (a blank glyph's, and all but the last of a colour glyph's); with bounds, also
    // their union grown by the shadow's feather. False, with nothing written, for a glyph the
    // layout cannot describe.
    bool computeLayerRects(
        const SVxGlyphKey& key, float shadowFeather, std::vector<CVxRectF>& rects, CVxRectF* bounds = nullptr);
    // Missing keys are passed over.
    void removeGlyphs(const std::vector<SVxGlyphKey>& keys);

private:
    CVxTextCache(
        CVxTextLayout* layout, float styleScale, float fontRatio, float rasterScale, CVxTextLayerDesc* defaultLayers);
    ~CVxTextCache() override;

    CVxRefPtr<CVxTextLayout> m_layout;
    float m_styleScale;
    float m_fontRatio;
    float m_rasterScale;
    CVxRefPtr<CVxTextLayerDesc> m_defaultLayers;
    std::int32_t m_maxLayerCount = 0;
    GlyphMap m_glyphs;
};

// What a caption text is drawn from: its layout request, the request's scale and raster scale and
// its layer description. Plain value.
struct SVxTextItemRequest {
    SVxTextLayoutRequest layout;
    float scale = 1;
    float renderScale = 1;
    CVxRefPtr<CVxTextLayerDesc> layerDesc;
};

// A caption text the storyboard drew lately, with the cache of its glyphs.
struct SVxCachedTextItem {
    SVxTextItemRequest request;
    CVxRefPtr<CVxTextCache> cache;
};

// The cached text serves the request: equal layout requests and layer descriptions, a scale within
// 1 % and a raster scale within 25 % of the cached ones (so textures made at a nearby raster scale
// are reused).
bool IsReusableTextItem(const SVxCachedTextItem& cached, const SVxTextItemRequest& request);
