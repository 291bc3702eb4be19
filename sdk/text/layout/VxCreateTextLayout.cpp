#include "VxCreateTextLayout.h"

#include "VxTextNumbers_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The text shrinks no further once the font would be this small; the box grows instead.
constexpr float kSmallestShrunkFontSize = 16;

bool isVerticalFlags(std::uint32_t layoutFlags)
{
    return (layoutFlags & CVxTextLayout::kVertical) != 0;
}

// Only the direction in which lines (columns) stack is tested.
bool overflows(CVxTextLayout& layout, float boxWidth, float boxHeight)
{
    const CVxRectF bounds = layout.boundingRect();
    return layout.isVertical() ? bounds.width > boxWidth : bounds.height > boxHeight;
}

bool hasExtent(CVxTextLayout& layout)
{
    const CVxRectF bounds = layout.boundingRect();
    return bounds.width > 0 && bounds.height > 0;
}

void handOut(CVxRefPtr<CVxFont>* outFont, CVxFont* font)
{
    if (!outFont)
        return;
    if (font)
        font->addRef();
    outFont->reset(font);
}

// One trial of the size search: the request's text at another font size, its line spacing shrunk
// with the font.
class CTrialLayouts {
public:
    CTrialLayouts(const CVxString& text, const SVxTextFontRequest& request, const SVxTextLayoutOptions& options,
        CVxTextLayoutSpanList* spanList, std::uint32_t layoutFlags)
        : m_text(text)
        , m_request(request)
        , m_options(options)
        , m_spanList(spanList)
        , m_layoutFlags(layoutFlags)
    {
    }

    CVxRefPtr<CVxTextLayout> at(float fontSize, float boxWidth, float boxHeight) const
    {
        SVxTextFontRequest request = m_request;
        request.fontSize = fontSize;
        const CVxRefPtr<CVxFont> font = request.createFont(isVerticalFlags(m_layoutFlags));
        if (!font)
            return nullptr;
        SVxTextLayoutOptions options = m_options;
        if (m_request.fontSize != 0)
            options.lineSpacing = fontSize / m_request.fontSize * m_options.lineSpacing;
        return VxCreateTextLayout(m_text, font.get(), options, boxWidth, boxHeight, m_layoutFlags, m_spanList);
    }

private:
    const CVxString& m_text;
    const SVxTextFontRequest& m_request;
    const SVxTextLayoutOptions& m_options;
    CVxTextLayoutSpanList* m_spanList;
    std::uint32_t m_layoutFlags;
};

} // namespace

CVxRefPtr<CVxQtTextLayout> VxCreateTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options,
    float boxWidth, float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList)
{
    if (!font || boxWidth <= 0 || boxHeight <= 0)
        return nullptr;
    return CVxRefPtr<CVxQtTextLayout>(
        new CVxQtTextLayout(text, font, options, boxWidth, boxHeight, layoutFlags, spanList));
}

CVxRefPtr<CVxTextLayout> VxCreateFittedTextLayout(const CVxString& text, const SVxTextFontRequest& request,
    const SVxTextLayoutOptions& options, CVxTextLayoutSpanList* spanList, float boxWidth, float boxHeight,
    std::uint32_t layoutFlags, CVxRefPtr<CVxFont>* outFont)
{
    const CVxRefPtr<CVxFont> font = request.createFont(isVerticalFlags(layoutFlags));
    if (!font || boxWidth <= 0 || boxHeight <= 0)
        return nullptr;
    CVxRefPtr<CVxTextLayout> first
        = VxCreateTextLayout(text, font.get(), options, boxWidth, boxHeight, layoutFlags, spanList);
    if (!first || !hasExtent(*first))
        return nullptr;
    if (!overflows(*first, boxWidth, boxHeight)) {
        first->setRenderScale(1.0f);
        handOut(outFont, font.get());
        return first;
    }

    const CVxRectF bounds = first->boundingRect();
    // The factor that would shrink the text's area to the box's; never more than the factor that
    // shrinks its stacking extent to the box's, so that a narrow but tall text shrinks too.
    const float areaFactor = std::sqrt(boxWidth * boxHeight / (bounds.width * bounds.height));
    const float extentFactor = first->isVertical() ? boxWidth / bounds.width : boxHeight / bounds.height;
    const float factor = std::min(areaFactor, extentFactor);
    const float fontSize = request.fontSize;
    const CTrialLayouts trials(text, request, options, spanList, layoutFlags);

    if (factor * fontSize > kSmallestShrunkFontSize) {
        const float shrunk = float(std::max(1, VxTruncateToInt32(double(factor * fontSize))));
        if (shrunk >= fontSize) {
            handOut(outFont, font.get());
            return first;
        }
        const CVxRefPtr<CVxTextLayout> start = trials.at(shrunk, boxWidth, boxHeight);
        if (!start || !hasExtent(*start))
            return nullptr;
        CVxRefPtr<CVxTextLayout> fitted = VxShrinkTextLayoutToFit(
            text, request, options, spanList, boxWidth, boxHeight, layoutFlags, start.get(), outFont);
        if (fitted)
            fitted->setRenderScale(1.0f);
        return fitted;
    }

    // The font stays and the box grows: the layout will be drawn scaled down.
    float scale = factor;
    float width = 0;
    float height = 0;
    CVxRefPtr<CVxTextLayout> layout;
    for (bool firstTry = true;; firstTry = false) {
        if (!firstTry)
            scale *= 2;
        width = boxWidth / scale;
        height = boxHeight / scale;
        if (!(width > 0) || !(height > 0))
            return nullptr;
        layout = VxCreateTextLayout(text, font.get(), options, width, height, layoutFlags, spanList);
        if (!layout || !hasExtent(*layout))
            return nullptr;
        if (overflows(*layout, width, height))
            break;
    }
    CVxRefPtr<CVxTextLayout> fitted
        = VxShrinkTextLayoutToFit(text, request, options, spanList, width, height, layoutFlags, layout.get(), outFont);
    if (fitted)
        fitted->setRenderScale(scale);
    return fitted;
}

CVxRefPtr<CVxTextLayout> VxShrinkTextLayoutToFit(const CVxString& text, const SVxTextFontRequest& request,
    const SVxTextLayoutOptions& options, CVxTextLayoutSpanList* spanList, float boxWidth, float boxHeight,
    std::uint32_t layoutFlags, CVxTextLayout* start, CVxRefPtr<CVxFont>* outFont)
{
    if (outFont)
        outFont->reset();
    if (!start)
        return nullptr;
    start->addRef();
    CVxRefPtr<CVxTextLayout> best(start);
    const CTrialLayouts trials(text, request, options, spanList, layoutFlags);
    const auto pixelSizeOf
        = [](CVxTextLayout& layout) { return VxTruncateToInt32(double(layout.font()->pixelSize())); };

    std::int32_t lo = pixelSizeOf(*best);
    while (overflows(*best, boxWidth, boxHeight)) {
        lo = std::max(1, VxTruncateToInt32(lo * 0.5));
        if (lo < 2) {
            handOut(outFont, best->font());
            return best;
        }
        best = trials.at(float(lo), boxWidth, boxHeight);
        if (!best)
            return nullptr;
    }

    std::int32_t hi = VxTruncateToInt32(double(request.fontSize));
    lo = pixelSizeOf(*best);
    while (hi - lo >= 2) {
        const std::int32_t mid = std::int32_t((std::int64_t(hi) + lo) / 2);
        CVxRefPtr<CVxTextLayout> trial = trials.at(float(mid), boxWidth, boxHeight);
        if (!trial)
            return nullptr;
        const CVxRectF bounds = trial->boundingRect();
        const float reach
            = trial->isVertical() ? std::fabs(bounds.width - boxWidth) : std::fabs(bounds.height - boxHeight);
        if (reach <= 1) {
            handOut(outFont, trial->font());
            return trial;
        }
        if (overflows(*trial, boxWidth, boxHeight)) {
            hi = mid;
            continue;
        }
        lo = mid;
        best = std::move(trial);
    }
    handOut(outFont, best->font());
    return best;
}
