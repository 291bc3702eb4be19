// Reads arbitrary text as a storyboard description and every "textAnimatorDesc" in it, turns each
// into animator lists at a few track times, and evaluates them over a fixed two-line layout. What
// must hold for any input: every keyword the lists hold is one of its kind's values (bad words take
// the fallbacks), every weight lies in 0 to 1 and belongs to a glyph of the layout, and the
// evaluation answers for every glyph.
#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardTextAnimatorDesc.h"
#include "CVxTextAnimatorEvaluator.h"
#include "FuzzFixedTextLayout.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "EVxTextAnimProperty.h"
#include "SVxTextTrackState.h"
#include "VxParseTextAnimatorDesc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

bool within(std::int32_t value, std::int32_t last)
{
    return value >= 0 && value <= last;
}

void checkList(const CVxTextAnimatorList& list, CVxTextLayout& layout)
{
    if (!within(list.anchorPointGrouping, VxAnchorAll))
        std::abort();
    const SVxTextGlyphIndex& index = layout.getGlyphIndex();
    for (const auto& animator : list.animators()) {
        for (const auto& selector : animator->selectors()) {
            const auto& range = static_cast<const CVxTextAnimator::RangeSelector&>(*selector);
            if (!within(range.units, VxTextAnimIndex) || !within(range.basedOn, VxTextAnimLines)
                || !within(range.mode, VxTextAnimDifference) || !within(range.shape, VxTextAnimSmooth)
                || range.start > range.end)
                std::abort();
        }
        VxGlyphWeightMap weights;
        animator->computeGlyphWeights(&layout, weights);
        for (const auto& [key, weight] : weights) {
            if (!(weight >= 0 && weight <= 1) || !index.find(key))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    static CVxStoryboardParamRegistry registry(false);
    static CVxRefPtr<CVxTextLayout> layout(new CFixedLayout);
    static const float frame[4] = { -100, 50, 100, -50 };
    static CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner(new CVxZelvanTextLayoutPositioner(frame, 2));
    CVxRefPtr<CVxExpressionVarCtx> vars(new CVxExpressionVarCtx);
    vars->variables()[CVxByteArray("progress")] = CVxVariant(0.5);

    CVxXmlStreamReader reader(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement
            || !(reader.name() == CVxLatin1String("textAnimatorDesc")))
            continue;
        const std::unique_ptr<CVxStoryboardTextAnimatorDesc> desc
            = ParseStoryboardTextAnimatorDesc(registry, reader, 2000);
        if (!desc)
            continue;
        SVxTextTrackState state;
        for (const double time : { 0.0, 500.0, 1999.0, -10.0, 1e9 }) {
            state.time = time;
            ParseTextAnimatorDesc(desc.get(), state, vars.get());
            if (!state.animatorList)
                std::abort();
            checkList(*state.animatorList, *layout);
            const CVxTextAnimatorEvaluator evaluator(state.animatorList.get(), layout.get(), positioner.get());
            for (const SVxGlyphKey& key : layout->getGlyphIndex().glyphs) {
                if (const SVxGlyphAnimState* glyph = evaluator.find(key)) {
                    glyph->value(VxTextAnimOpacity, 1);
                    glyph->matrix.map(CVxPointF { 1, 2 });
                }
            }
        }
    }
    return 0;
}
