#pragma once

#include "CVxRectF.h"
#include "CVxTextCache.h"
#include "IVxStoryboardTextHost.h"
#include "SVxTextTrackContext.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CVxStoryboardDescription;
class CVxStoryboardTrack;

// The laid-out text of one text style: the style it was made for, its placement and ordinary
// bounds, and what drawing its tracks keeps with it (the glyph cache of its layout, the box, the
// random orders of its character animation).
struct SVxStoryboardTextLayoutEntry {
    SVxCachedTextItem item; // the style and the glyph cache of its layout
    CVxRectF inkRect; // where the text is placed
    CVxTextCache* textCache() const { return item.cache.get(); }
    const SVxTextItemRequest& style() const { return item.request; }
    CVxRectF bounds;
    SVxTextTrackContext trackContext;
};

// The laid-out texts of a storyboard effect context's text tracks, keyed by text style, newest
// first, so that the same text is not laid out again from frame to frame. The storyboard effect
// fills it before it renders; it and the caption renderer look entries up while drawing. Two
// styles match within a hundredth of their font scale and a quarter of their pixel scale.
//
// Owned by its effect context and used by the thread that renders it; no lock.
class CVxStoryboardTextLayoutCache {
public:
    // One entry per distinct style of the description's text tracks, made where missing and
    // prepared when asked; entries no track uses go. Tracks without a height are passed over, and
    // so is everything when there is no usable description.
    void Update(CVxStoryboardDescription* description, IVxStoryboardTextHost& host, IVxEffectSettings* settings,
        float pixelsPerUnit, bool prepareGlyphs, int glyphLimit);
    // The first entry matching the style of text with its text description; never makes one.
    SVxStoryboardTextLayoutEntry* Find(const CVxString& text, const CVxStoryboardTextDesc& textDesc,
        IVxStoryboardTextHost& host, IVxEffectSettings* settings, float pixelsPerUnit);
    void Clear() { m_entries.clear(); }
    std::size_t Size() const { return m_entries.size(); }

    // The style key of a text with its text description: font scale (font size over 256), pixel
    // scale (times pixelsPerUnit and the larger caption scale of the settings), the layout request
    // and the layer description of its complex render.
    static SVxTextItemRequest MakeStyle(const CVxString& text, const CVxStoryboardTextDesc& textDesc,
        IVxStoryboardTextHost& host, IVxEffectSettings* settings, float pixelsPerUnit);
    // A new entry of the style, laid out or taken from the host's caption layouts; null for an
    // empty text, or when no layout or glyph cache can be made.
    static std::unique_ptr<SVxStoryboardTextLayoutEntry> Create(const CVxString& text,
        const CVxStoryboardTextDesc& textDesc, IVxStoryboardTextHost& host, const SVxTextItemRequest& style);

private:
    SVxStoryboardTextLayoutEntry* findEntry(const SVxTextItemRequest& style);

    std::deque<std::unique_ptr<SVxStoryboardTextLayoutEntry>> m_entries;
};
