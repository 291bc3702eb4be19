#include "VxCaptionSpanLayout.h"

#include "CVxTextLayerDesc.h"
#include "VxComplexRenderFactory.h"
#include "VxFontWeight.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The layered look of a "normalText" span: white, outlined in white when it has a width.
CVxRefPtr<CVxTextLayerDesc> normalTextLayers(float outlineWidth)
{
    SVxCaptionRenderStyle style;
    style.textColor = { 1, 1, 1, 1 };
    style.drawOutline = outlineWidth != 0;
    style.outlineWidth = outlineWidth;
    style.outlineColor = { 1, 1, 1, 1 };
    const CVxRefPtr<CVxStoryboardCaptionComplexRender> render = CreateDefaultComplexRender(style);
    if (!render)
        return nullptr;
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(1));
    render->fillTextLayerDesc(layers.get());
    return layers;
}

CVxRefPtr<CVxTextLayerDesc> complexRenderLayers(const CVxStoryboardCaptionComplexRender& render)
{
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
    render.fillTextLayerDesc(layers.get());
    return layers;
}

template <typename SpanType, typename Value>
void push(CVxTextLayoutSpanList& list, std::int32_t start, std::int32_t end, const Value& value)
{
    list.push(std::make_unique<SpanType>(start, end, value));
}

// One record's layout span, if it makes one.
void pushSpan(CVxTextLayoutSpanList& list, const SVxCaptionTextSpan& span)
{
    const std::int32_t start = std::max(0, span.start);
    const std::int32_t end = span.end < start ? start + 1 : span.end;
    const CVxVariant& value = span.value;
    const bool valid = value.isValid();
    switch (span.type) {
    case 0:
        if (std::fabs(value.toFloat() - 1) > 0.0005f)
            push<CVxTextLayout::FontSizeRatioSpan>(list, start, end, value.toFloat());
        return;
    case 1:
        if (valid)
            push<CVxTextLayout::ColorSpan>(list, start, end, value.toColor());
        return;
    case 2:
        if (valid)
            push<CVxTextLayout::SecondaryColorSpan>(list, start, end, value.toColor());
        return;
    case 3:
        push<CVxTextLayout::OutlineWidthSpan>(list, start, end, std::max(0.0f, value.toFloat()));
        return;
    case 4:
        push<CVxTextLayout::FamilySpan>(list, start, end, value.toString());
        return;
    case 5:
        if (valid)
            push<CVxTextLayout::WeightSpan>(list, start, end, std::int32_t(VxCssWeightToQtWeight(value.toInt())));
        return;
    case 6:
        if (valid)
            push<CVxTextLayout::ItalicSpan>(list, start, end, value.toBool());
        return;
    case 7:
        if (valid)
            push<CVxTextLayout::UnderlineSpan>(list, start, end, value.toBool());
        return;
    case 8:
        if (valid)
            push<CVxTextLayout::OpacitySpan>(list, start, end, value.toFloat());
        return;
    case 9:
        if (valid)
            push<CVxTextLayout::BodyOpacitySpan>(list, start, end, value.toFloat());
        return;
    case 10:
        if (valid)
            push<CVxTextLayout::OutlineOpacitySpan>(list, start, end, value.toFloat());
        return;
    case 11:
        if (valid)
            push<CVxTextLayout::ShadowOpacitySpan>(list, start, end, value.toFloat());
        return;
    case 12:
        if (valid)
            push<CVxTextLayout::LayerDescSpan>(list, start, end, normalTextLayers(value.toFloat()));
        return;
    case 13:
        if (span.complexRender)
            push<CVxTextLayout::LayerDescSpan>(list, start, end, complexRenderLayers(*span.complexRender));
        return;
    default:
        return;
    }
}

} // namespace

CVxRefPtr<CVxTextLayoutSpanList> buildCaptionSpanList(const std::vector<SVxCaptionTextSpan>& spans)
{
    CVxRefPtr<CVxTextLayoutSpanList> list(new CVxTextLayoutSpanList());
    for (const SVxCaptionTextSpan& span : spans)
        pushSpan(*list, span);
    if (list->spans().empty())
        return nullptr;
    return list;
}
