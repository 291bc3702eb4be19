#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxColor.h"
#include "SVxComplexRenderLayer.h"

#include <vector>

class CVxTextLayerDesc;

// A caption's layered look: the stack of layers every glyph is drawn with. Made by the reader or
// the factories (VxComplexRenderReader.h, VxComplexRenderFactory.h) and immutable afterwards, so
// that it may be read from several threads; shared by reference count.
class CVxStoryboardCaptionComplexRender : public CVxRefCountedObjBase {
public:
    CVxStoryboardCaptionComplexRender() = default;

    // The colour the design was made in; with adjustColor the glyph renderer shifts layer colours
    // by the text colour's difference from it.
    SVxColor baseColor { 1, 1, 1, 1 };
    bool adjustColor = false;
    // The font height the layer sizes were designed at; 0 for none.
    float refFontHeight = 0;
    std::vector<SVxComplexRenderLayer> layers; // in document order
    // How far the layers reach beyond a glyph, kept by updateMargins.
    float marginX = 0;
    float marginY = 0;
    // Only the default render built from a caption's plain style.
    bool derivedFromStyle = false;

    void updateMargins();
    // Appends the layers, with the base colour and the adjust flag, to a text layer description;
    // nothing for null. Image and mask files stay here: they are resolved per glyph through layerAt.
    void fillTextLayerDesc(CVxTextLayerDesc* desc) const;
    // Null when index is out of range.
    const SVxComplexRenderLayer* layerAt(int index) const;

private:
    ~CVxStoryboardCaptionComplexRender() override = default;
};
