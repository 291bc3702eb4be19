/*
 * Looks up the image name a glyph shows in one layer of a complex render, taken from the track or
 * from a span. The outputs are written only after every check has passed.
 */
#include "CVxStoryboardTextDesc.h"

#include "VxCaptionSpanList.h"

namespace {

constexpr std::int32_t kComplexRenderSpan = 13;

} // namespace

bool CVxStoryboardTextDesc::GetGlyphLayerImage(
    int spanIndex, int layerIndex, int glyphIndex, CVxString& name, int& cafNumber, int& cafLoopMode) const
{
    // A span's render is held for the call, as the span list may be all that keeps it.
    CVxRefPtr<CVxStoryboardCaptionComplexRender> render;
    if (spanIndex == -1) {
        render = complexRender;
    } else if (spanIndex >= 0 && std::size_t(spanIndex) < spans.size()
        && spans[std::size_t(spanIndex)].type == kComplexRenderSpan) {
        render = spans[std::size_t(spanIndex)].complexRender;
    }
    // The sign is tested before the cast below, which would turn -1 into a huge but usable index.
    if (!render || glyphIndex < 0)
        return false;
    const SVxComplexRenderLayer* layer = render->layerAt(layerIndex);
    if (!layer)
        return false;
    const std::vector<CVxString>* names = nullptr;
    if (layer->fillMode == SVxComplexRenderLayer::ImageFill)
        names = &layer->images;
    else if (layer->fillMode == SVxComplexRenderLayer::MaskFill)
        names = &layer->masks;
    // An empty list must stop here, as the modulo below would divide by zero.
    if (!names || names->empty())
        return false;
    const std::size_t index = std::size_t(glyphIndex) % names->size();
    name = (*names)[index];
    if (!name.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase))
        return true;
    // The lists may be shorter than the names; with two entries, index 2 leaves the caller's
    // number untouched.
    if (index < layer->imageStartFrames.size())
        cafNumber = layer->imageStartFrames[index];
    if (index < layer->imageLoopModes.size())
        cafLoopMode = layer->imageLoopModes[index];
    return true;
}
