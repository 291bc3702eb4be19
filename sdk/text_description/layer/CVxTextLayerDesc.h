#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxColor.h"
#include "SVxGradientStop.h"

#include <cstdint>
#include <vector>

// One layer of a text's look: which part of the glyph it draws, how it is filled and how it is
// offset, blurred or embossed. Plain value.
struct SVxTextLayer {
    enum Component : std::uint32_t { Body = 0, Outline = 1, BodyAndOutline = 2 };
    enum FillMode : std::uint32_t { ColorFill = 0, GradientFill = 1, ImageFill = 2, MaskFill = 3 };

    std::uint32_t component = Body;
    std::uint32_t fillMode = ColorFill;
    // When the colour is not fixed, the text's secondary (outline) colour applies instead of its main one.
    bool useSecondaryColor = false;
    float opacity = 1;
    float transX = 0;
    float transY = 0;
    float outlineWidth = 0;
    float innerOutlineWidth = 0;
    float blurRadius = 0;
    bool useFastBlur = false;
    float embossX = 0;
    float embossY = 0;
    float embossBlurRadius = 0;
    // False: the text's own colour applies instead of `color`.
    bool fixedColor = true;
    SVxColor color { 1, 1, 1, 1 };
    std::vector<SVxGradientStop> gradientStops;
    float gradientAngle = 90; // degrees
    SVxColor secondaryColor { 0, 0, 0, 1 };
    bool fixedSecondaryColor = true;
};

// The stack of layers a text's glyphs are drawn with, in drawing order. Filled right after
// construction (from a caption's complex render) and treated as immutable once a span or a cache
// holds it; shared by reference count, and then readable from any thread.
class CVxTextLayerDesc : public CVxRefCountedObjBase {
public:
    // 1 when made from a caption's plain style rather than from a written complex render: the glyph
    // renderer then lets per-glyph outline widths and the caption's own colours apply.
    explicit CVxTextLayerDesc(std::uint32_t derivedFromStyle);

    std::uint32_t derivedFromStyle() const { return m_derivedFromStyle; }
    // The colour the design was made in; with adjustColor the renderer shifts layer colours by the
    // text colour's difference from it.
    const SVxColor& baseColor() const { return m_baseColor; }
    void setBaseColor(const SVxColor& color) { m_baseColor = color; }
    bool adjustColor() const { return m_adjustColor; }
    void setAdjustColor(bool adjust) { m_adjustColor = adjust; }
    const std::vector<SVxTextLayer>& layers() const { return m_layers; }

    // Each appends a layer of its component with the given values and the defaults otherwise. The
    // reference stays valid until the next layer is added.
    SVxTextLayer& addBodyLayer(
        std::uint32_t fillMode, float opacity, float transX, float transY, float innerOutlineWidth);
    SVxTextLayer& addOutlineLayer(
        std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth);
    SVxTextLayer& addBodyAndOutlineLayer(
        std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth);

    // Setters by layer index; an index out of range changes nothing. Colours given as three
    // components are opaque, and so are gradient stops.
    void setLayerColor(int index, float red, float green, float blue);
    void setLayerFixedColor(int index, bool fixed);
    void setLayerUseSecondaryColor(int index, bool use);
    void setLayerGradient(int index, const std::vector<SVxGradientStop>& stops, float angle);
    void setLayerSecondaryColor(int index, float red, float green, float blue, bool fixed);
    void setLayerBlur(int index, float radius, bool fast);
    void setLayerEmboss(int index, float x, float y, float blurRadius);

    // Equal within the tolerances the glyph renderer cannot tell apart; hash is consistent with it.
    bool equals(const CVxTextLayerDesc& other) const;
    std::uint64_t hash() const;

    // True when the layer's colour depends on the glyph's own colour (so on its colour spans).
    static bool layerFollowsTextColor(const SVxTextLayer& layer);

private:
    ~CVxTextLayerDesc() override = default;

    SVxTextLayer& addLayer(std::uint32_t component, std::uint32_t fillMode, float opacity, float transX, float transY);
    SVxTextLayer& addLayerWithOutline(
        std::uint32_t component, std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth);
    SVxTextLayer* layerAt(int index);

    std::uint32_t m_derivedFromStyle;
    SVxColor m_baseColor { 1, 1, 1, 1 };
    bool m_adjustColor = false;
    std::vector<SVxTextLayer> m_layers;
};
