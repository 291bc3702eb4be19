// Reads arbitrary text as a caption's complexRender element, prepares it for a font height and
// transfers it into a text layer description. What must hold for any input: every image has its
// start frame and loop mode, opacities stay in [0, 1], no solid body-and-outline layer survives the
// split, and two transfers of one render are equal and hash alike.
#include "CVxTextLayerDesc.h"
#include "VxComplexRenderFactory.h"
#include "VxComplexRenderReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const CVxStoryboardCaptionComplexRender& render)
{
    for (const SVxComplexRenderLayer& layer : render.layers) {
        if (layer.images.size() != layer.imageStartFrames.size() || layer.images.size() != layer.imageLoopModes.size())
            std::abort();
        if (!(layer.opacity >= 0 && layer.opacity <= 1))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const CVxString element = ExtractComplexRenderXml(text);
    if (!element.isNull() && text.indexOf(element) < 0)
        std::abort();
    const CVxRefPtr<CVxStoryboardCaptionComplexRender> render = ParseComplexRenderDescription(text);
    if (!render)
        return 0;
    check(*render);
    for (const float fontSize : { 0.0f, 36.0f, 256.0f }) {
        const auto prepared = PrepareComplexRender(render.get(), fontSize);
        check(*prepared);
        for (const SVxComplexRenderLayer& layer : prepared->layers) {
            if (layer.component == SVxComplexRenderLayer::SolidBodyAndOutline)
                std::abort();
        }
        CVxRefPtr<CVxTextLayerDesc> first(new CVxTextLayerDesc(0));
        CVxRefPtr<CVxTextLayerDesc> second(new CVxTextLayerDesc(0));
        prepared->fillTextLayerDesc(first.get());
        prepared->fillTextLayerDesc(second.get());
        if (first->layers().size() != prepared->layers.size())
            std::abort();
        // NaN values never compare equal; equal descriptions must hash alike.
        if (first->equals(*second) && first->hash() != second->hash())
            std::abort();
        for (int i = -1; i <= int(prepared->layers.size()); ++i)
            prepared->layerAt(i);
    }
    return 0;
}
