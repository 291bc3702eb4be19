// Reads arbitrary text as a storyboard description and plays every "charAnimationDesc" of its
// text tracks over a fixed two-line layout at a few track times, with a timing list and without.
// What must hold for any input: each animator covers exactly one glyph of the layout, and the
// track keeps a list only when it holds animators.
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrack.h"
#include "FuzzFixedTextLayout.h"
#include "VxCharAnimationAnimators.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void checkList(const SVxTextTrackState& state, CVxTextLayout& layout)
{
    if (!state.animatorList)
        return;
    const auto& animators = state.animatorList->animators();
    const std::int32_t glyphs = std::int32_t(layout.getGlyphIndex().glyphs.size());
    if (animators.empty())
        std::abort();
    for (const auto& animator : animators) {
        if (animator->selectors().size() != 1)
            std::abort();
        const auto& range = static_cast<const CVxTextAnimator::RangeSelector&>(*animator->selectors()[0]);
        if (!(range.start >= 0 && range.start < float(glyphs) && range.end == range.start + 1))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    static CVxStoryboardDescParser parser;
    static CVxRefPtr<CVxTextLayout> layout(new CFixedLayout);
    static CVxRefPtr<CVxTextLayerDesc> layers = [] {
        CVxRefPtr<CVxTextLayerDesc> made(new CVxTextLayerDesc(1));
        made->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        return made;
    }();

    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("storyboard")))
            continue;
        const std::unique_ptr<CVxStoryboardDescription> description = parser.CreateDescription(reader, 0);
        if (!description)
            continue;
        for (CVxStoryboardTrack* track : description->textTracks) {
            const CVxStoryboardTextDesc* text = track->textDesc.get();
            if (!text)
                continue;
            SVxTextTrackContext context;
            context.textCache = CVxTextCache::Create(layout.get(), 256, 1, 1, layers.get());
            context.textBox = layout->boundingRect();
            for (const auto& entry : text->animations) {
                if (!entry.charAnimation)
                    continue;
                SVxTextTrackState state;
                state.textDesc = text;
                for (const double time : { 0.0, 300.0, 2500.0, -50.0, 1e9 }) {
                    state.time = time;
                    for (const char* timing : { "", "0,100,2,400,5,900", "-1,200,3,1000" }) {
                        BuildCharAnimationAnimators(
                            *entry.charAnimation, state, nullptr, CVxString(timing), context);
                        checkList(state, *layout);
                    }
                }
            }
        }
    }
    return 0;
}
