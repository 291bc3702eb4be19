/*
 * Keeps the laid-out texts of a storyboard's text tracks from frame to frame. Update turns each
 * track into a style, reuses an entry whose stored request fits it or creates one, and finally
 * discards entries that no track used. Find builds the style in the same way but only looks up.
 * Layouts are also shared through the host, so a new entry may need only a new text cache around
 * an existing layout.
 */
#include "CVxStoryboardTextLayoutCache.h"

#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrack.h"
#include "IVxEffectSettings.h"
#include "VxCreateTextLayout.h"
#include "VxResolveStoryboardResource.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// The caption engine lays every text out at this size and scales it to the caption.
constexpr float kLayoutFontSize = 256;
// "Caption ScaleX" and "Caption ScaleY" of the storyboard effect.
constexpr std::int32_t kCaptionScaleX = 730;
constexpr std::int32_t kCaptionScaleY = 740;

// One factor serves both axes, so the larger magnitude wins: scales of -2 and 0.5 give 2. Without
// settings the text is unscaled.
float captionScaleOf(IVxEffectSettings* settings)
{
    if (!settings)
        return 1;
    return float(std::max(
        std::fabs(settings->GetFloatParam(kCaptionScaleX)), std::fabs(settings->GetFloatParam(kCaptionScaleY))));
}

SVxTextLayoutOptions optionsOf(const SVxTextLayoutRequest& request)
{
    SVxTextLayoutOptions options;
    // The masks keep the low eight or four bits of each value; an inner alignment of 0x12 becomes
    // 2.
    options.flags.alignment = request.alignment & 0xff;
    options.flags.innerAlignment = request.innerAlignment & 0xf;
    options.flags.wrapMode = request.wrapMode & 0xf;
    options.flags.underline = request.underline ? 1 : 0;
    options.lineSpacing = request.lineSpacing;
    return options;
}

CVxRefPtr<CVxTextLayout> layOut(
    const CVxString& text, const CVxStoryboardTextDesc& textDesc, const SVxTextLayoutRequest& request)
{
    const SVxTextLayoutOptions options = optionsOf(request);
    const std::uint32_t flags = request.vertical ? CVxTextLayout::kVertical : 0;
    // A frame caption is fitted to its box straight from the font request; other texts need the
    // font created first, and a failure there yields no layout.
    if (textDesc.frameCaption) {
        return VxCreateFittedTextLayout(
            text, request.font, options, request.spanList.get(), request.boxWidth, request.boxHeight, flags, nullptr);
    }
    const CVxRefPtr<CVxFont> font = request.font.createFont(request.vertical);
    if (!font)
        return nullptr;
    const CVxRefPtr<CVxQtTextLayout> layout = VxCreateTextLayout(
        text, font.get(), options, request.boxWidth, request.boxHeight, flags, request.spanList.get());
    return CVxRefPtr<CVxTextLayout>(layout);
}

} // namespace

SVxTextItemRequest CVxStoryboardTextLayoutCache::MakeStyle(const CVxString& text, const CVxStoryboardTextDesc& textDesc,
    IVxStoryboardTextHost& host, IVxEffectSettings* settings, float pixelsPerUnit)
{
    SVxTextItemRequest style;
    // Font size 64 gives a scale of 64 / 256 = 0.25. With 2 pixels per unit and a caption scale of
    // 1.5 the render scale is 0.75.
    style.scale = float(textDesc.fontSize) / kLayoutFontSize;
    style.renderScale = style.scale * pixelsPerUnit * captionScaleOf(settings);
    // The host is given the scale without the pixel density or the caption scale, which go only
    // into renderScale.
    host.FillCaptionTextStyle(text, textDesc, style.scale, style.layout);
    // layerDesc stays null for a text without complex rendering.
    if (textDesc.complexRender) {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(textDesc.complexRender->derivedFromStyle ? 1 : 0));
        textDesc.complexRender->fillTextLayerDesc(layers.get());
        style.layerDesc = layers;
    }
    return style;
}

// Returns null for an empty text, a failed layout or a failed text cache; Update then skips the
// track and tries again on its next call.
std::unique_ptr<SVxStoryboardTextLayoutEntry> CVxStoryboardTextLayoutCache::Create(const CVxString& text,
    const CVxStoryboardTextDesc& textDesc, IVxStoryboardTextHost& host, const SVxTextItemRequest& style)
{
    if (text.isEmpty())
        return nullptr;
    CVxRefPtr<CVxTextLayout> layout = host.FindCaptionLayout(style.layout);
    if (!layout) {
        layout = layOut(text, textDesc, style.layout);
        if (!layout)
            return nullptr;
        // Registered before the text cache is made, so the host has the layout even if the next
        // step fails.
        host.AddCaptionLayout(style.layout, layout.get());
    }
    auto entry = std::make_unique<SVxStoryboardTextLayoutEntry>();
    // findEntry compares later styles with this stored request, so an entry without it could not
    // be matched again.
    entry->item.request = style;
    // The layout's own render scale multiplies in: 0.5 with a style scale of 0.25 gives 0.125.
    entry->item.cache = CVxTextCache::Create(
        layout.get(), kLayoutFontSize, layout->renderScale() * style.scale, style.renderScale, style.layerDesc.get());
    if (!entry->item.cache)
        return nullptr;
    // The layout knows one set of bounds so far; its typographic bounds would take the place of the
    // ink rectangle where the text description asks for a typographic constraint.
    entry->bounds = layout->boundingRect();
    entry->inkRect = entry->bounds;
    entry->trackContext.textCache = entry->item.cache;
    entry->trackContext.textBox = entry->inkRect;
    entry->trackContext.renderScale = layout->renderScale();
    return entry;
}

// A linear search that returns the first match; new entries are pushed to the front and so are
// tried first.
SVxStoryboardTextLayoutEntry* CVxStoryboardTextLayoutCache::findEntry(const SVxTextItemRequest& style)
{
    for (const auto& entry : m_entries) {
        if (IsReusableTextItem(entry->item, style))
            return entry.get();
    }
    return nullptr;
}

// Never creates an entry: null means that Update has kept none that fits this text and style. The
// entry stays owned by the cache, so the pointer must not be held across a later Update, which may
// discard it.
SVxStoryboardTextLayoutEntry* CVxStoryboardTextLayoutCache::Find(const CVxString& text,
    const CVxStoryboardTextDesc& textDesc, IVxStoryboardTextHost& host, IVxEffectSettings* settings,
    float pixelsPerUnit)
{
    return findEntry(MakeStyle(text, textDesc, host, settings, pixelsPerUnit));
}

void CVxStoryboardTextLayoutCache::Update(CVxStoryboardDescription* description, IVxStoryboardTextHost& host,
    IVxEffectSettings* settings, float pixelsPerUnit, bool prepareGlyphs, int glyphLimit)
{
    std::unordered_set<const SVxStoryboardTextLayoutEntry*> used;
    // A null or empty description yields no tracks, so the clean-up at the end then removes every
    // entry.
    const std::deque<CVxStoryboardTrack*> tracks
        = description && !description->IsEmpty() ? description->textTracks : std::deque<CVxStoryboardTrack*>();
    for (const CVxStoryboardTrack* track : tracks) {
        const CVxStoryboardTextDesc* textDesc = track->textDesc.get();
        // A text without a font size cannot be laid out (its reading logged why).
        if (!textDesc || textDesc->fontSize <= 0)
            continue;
        const SVxTextItemRequest style = MakeStyle(track->source, *textDesc, host, settings, pixelsPerUnit);
        SVxStoryboardTextLayoutEntry* entry = findEntry(style);
        if (!entry) {
            std::unique_ptr<SVxStoryboardTextLayoutEntry> created = Create(track->source, *textDesc, host, style);
            if (!created)
                continue;
            // The raw pointer stays valid after the move, since only the owning pointer changes
            // place, not the entry.
            entry = created.get();
            m_entries.push_front(std::move(created));
        }
        // Runs for reused entries too, because colours, feather and the glyph limit are passed in
        // afresh on each update.
        if (prepareGlyphs) {
            const SVxStoryboardGlyphPreparation preparation { textDesc->color, textDesc->textColorExplicitlySet,
                textDesc->outlineColor, textDesc->outlineColorExplicitlySet, textDesc->shadowFeather,
                textDesc->drawShadow, glyphLimit };
            // Gives the host the image path of one glyph layer, or an empty string when the
            // description has none. The number is passed on only if the host asked for it.
            const auto glyphImage = [textDesc, &host, settings](int span, int layer, int glyph, int* cafNumber) {
                CVxString name;
                int number = 0;
                int loopMode = -1;
                if (!textDesc->GetGlyphLayerImage(span, layer, glyph, name, number, loopMode))
                    return CVxString();
                if (cafNumber)
                    *cafNumber = number;
                return VxResolveStoryboardResource(host.ResourceFolder(settings), name);
            };
            host.PrepareCaptionGlyphs(*entry->item.cache, preparation, glyphImage);
        }
        // Tracks with a matching text and style share one entry, which the set holds once.
        used.insert(entry);
    }
    // Entries are matched by address. When a track's text changes from "A" to "B", the entry for
    // "A" goes here unless another track still uses it.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [&used](const auto& entry) { return used.count(entry.get()) == 0; }),
        m_entries.end());
}
