#pragma once

#include "CQelSampler.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxBufferRecycler.h"
#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "CVxStoryboardCaptionLayouts.h"
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDrawPrograms.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxStoryboardRenderState.h"
#include "CVxTextTrackDrawResources.h"
#include "IVxStoryboardTextHost.h"
#include "IVxTextTrackDrawingHost.h"
#include "IVxVideoEffectPreloader.h"
#include "SVxStoryboardRenderParams.h"
#include "VxStoryboardGlyphMotion.h"
#include "VxStringHash.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class CVxStoryboardDescription;
class CVxStoryboardEffectContext;
class CVxStoryboardGroupItem;
class CVxStoryboardTrackItem;

// Frames rendered for the groups of one frame by group name; the first frame of a name stays.
using CVxStoryboardGroupFrameMap = std::unordered_map<CVxString, CVxComPtr<IVxVideoFrame>>;

// The built-in effect "storyboard": draws the description its parameters name (a file, 100, or a
// text, 110), evaluated at the effect time, item by item over its input on the GPU. Items blend
// in the pipeline where the device can blend their mode onto the target format; other modes are
// drawn into a frame of their own and laid over by the compositor. Filters of items and groups run
// through the filter manager; text items are laid out by the effect context's text-layout cache and
// drawn by the text-track code, which asks the effect what only it knows through the two text host
// interfaces. It also preloads, through IVxVideoEffectPreloader, the CAF frames its uses show.
//
// Lives on the rendering thread of its resource manager; GPU objects are made and released there.
class CVxStoryboard : public CVxBaseGPUVideoEffect,
                      public IVxStoryboardTextHost,
                      public IVxTextTrackDrawingHost {
public:
    CVxStoryboard();

    // IID_IVxVideoEffectPreloader, then the base's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Values above 10,000,000 become the CAF cache's byte budget; others restore its 192 frames.
    void SetCafCacheMemorySize(std::uint64_t bytes);
    // The images and external images of the use's description into the caches.
    void PreloadResources(IVxEffectContext* context, IVxEffectSettings* settings);
    // Decodes the CAF frames of the use's description until the cache's limit; the bytes counted
    // (64-bit, saturating). Nothing with flags bit 0, the engine's budget being spent.
    std::uint64_t PreloadCafFrames(IVxEffectContext* context, IVxEffectSettings* settings, std::int32_t flags);

    // Creates the filter manager when absent.
    void EnsureFilterManager();
    void ClearTextureCaches();
    CVxStoryboardFilterManager* filterManager() const { return m_filterManager.get(); }
    CVxImageTextureCache* imageCache() const { return m_imageCache.get(); }
    CVxCafTextureCache* cafCache() const { return m_cafCache.get(); }

    // IVxStoryboardTextHost (CVxStoryboard_text.cpp).
    CVxRefPtr<CVxTextLayout> FindCaptionLayout(const SVxTextLayoutRequest& request) override;
    void AddCaptionLayout(const SVxTextLayoutRequest& request, CVxTextLayout* layout) override;
    void FillCaptionTextStyle(const CVxString& text, const CVxStoryboardTextDesc& textDesc, float fontScale,
        SVxTextLayoutRequest& request) override;
    void PrepareCaptionGlyphs(CVxTextCache& textCache, const SVxStoryboardGlyphPreparation& preparation,
        const VxStoryboardGlyphImageCallback& glyphImage) override;
    SVxStoryboardResourceFolder ResourceFolder(IVxEffectSettings* settings) override;

    // IVxTextTrackDrawingHost, for the frame being drawn.
    CVxString CharTimingList() override;
    bool KaraokeOverInDuration() override;
    CVxExpressionVarCtx* ExpressionVariables() override;
    CVxString ImagePath(const CVxString& name) override;
    CVxRefPtr<CQelTexture> ImageTexture(const CVxString& path, double time) override;
    std::int32_t MapBlendMode(std::int32_t storyboardBlendMode, std::int32_t targetKind) override;
    SVxTextTrackContext* FindTextTrackContext(const SVxTextTrackState& track) override;

    // Tracks that follow a caption's glyphs (CVxStoryboard_glyphs.cpp).
    // The first text item met before any group, else the first in the first group (by this rule).
    static CVxStoryboardTrackItem* FindFirstTextItem(std::vector<SVxStoryboardItemEntry>& items);
    // The n-th counted glyph (no blanks or underlines) of the text and its line, in scene units.
    static bool GetGlyphRect(
        SVxTextTrackContext& text, const CVxStoryboardTextDesc& textDesc, std::int32_t n, SVxGlyphPlace& place);
    // The CAF frame a glyph-following CAF item shows; false when it shows its own.
    bool ComputeGlyphFrameIndex(CVxStoryboardRenderState& state, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context, const CVxStoryboardTrackItem& item, std::int32_t& frameNumber);
    // Moves the item onto the caption's current glyph; false when it is not to be drawn.
    bool ApplyGlyphMotion(CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context);

protected:
    ~CVxStoryboard() override;

    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareResources() override;
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void ReleaseCachedResources() override;
    bool ShouldPrepareSubEffect(const CVxByteArray& name) override;

private:
    class CPreloader;
    friend class CPreloader;
    struct SGlyphStep;

    // Where the caption's animation stands for a glyph-following item; false when it places none.
    bool glyphStep(CVxStoryboardRenderState& state, IVxEffectSettings& settings, CVxStoryboardEffectContext& context,
        const CVxStoryboardTrackItem& item, SGlyphStep& step);
    // The time of the CAF frame of the item's glyph, else its own time.
    std::int64_t glyphCafMicroseconds(CVxStoryboardRenderState& state, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context, const CVxStoryboardTrackItem& item, const CVxString& path,
        std::int32_t loopMode, std::int64_t ownMicroseconds);

    // The description of the use loaded into its context; false when the context holds none.
    bool loadDescription(CVxStoryboardEffectContext& context, IVxEffectSettings& settings);
    SVxStoryboardResourceFolder resourceFolder(CVxStoryboardEffectContext& context, IVxEffectSettings& settings) const;
    // The scene size parameters 130 and 140 set for the use, into the description.
    static void applySceneSize(CVxStoryboardDescription& description, IVxEffectSettings& settings);
    // The caption layouts and glyphs of the use laid out ahead, for frames of the last output's size.
    void prepareCaptionLayouts(CVxStoryboardEffectContext& context, IVxEffectSettings& settings);
    // Fills the state; false when nothing of the description is to be drawn.
    bool buildRenderState(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state);

    // Item drawing (CVxStoryboard_items.cpp).
    bool drawItem(IVxVideoFrame* input0, IVxVideoFrame* input1, IVxVideoFrame* target, bool clear,
        IVxEffectSettings& settings, CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
        CVxStoryboardTrackItem& item, CVxStoryboardGroupFrameMap& groups);
    // The item's draw (given the target's format index) blended onto the target: in the pipeline,
    // or into a frame of its own that the compositor lays over the target.
    bool drawBlended(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
        const CVxStoryboardTrackItem& item, const std::function<void(std::int32_t formatIndex)>& draw);
    bool drawItemContent(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
        CVxStoryboardTrackItem& item, IVxVideoFrame* content);
    // The render parameters of the frame's text tracks (CVxStoryboard_text.cpp).
    SVxStoryboardRenderParams textRenderParams(CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state);
    // Animators, positioners and cameras of every text track of the frame, before anything is drawn.
    void prepareTextTracks(CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state);
    // A text item through the text-track code; false when its text has no layout.
    bool drawTextItem(IVxVideoFrame* target, bool clear, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item);
    // The group's frame drawn as an item with the group's transform, opacity and alpha pattern.
    bool drawGroupFrame(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
        const CVxStoryboardGroupItem& group, IVxVideoFrame* frame);
    CVxComPtr<IVxVideoFrame> renderGroup(IVxVideoFrame* input0, IVxVideoFrame* input1, IVxEffectSettings& settings,
        CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state, CVxStoryboardGroupItem& group,
        CVxStoryboardGroupFrameMap& groups);
    CVxComPtr<IVxVideoFrame> prepareItemContent(IVxVideoFrame* input0, IVxVideoFrame* input1,
        IVxEffectSettings& settings, CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
        CVxStoryboardTrackItem& item, CVxStoryboardGroupFrameMap& groups);
    CVxComPtr<IVxVideoFrame> applyItemFilters(CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
        CVxStoryboardTrackItem& item, IVxVideoFrame* frame);
    CVxComPtr<IVxVideoFrame> applyItemInputFilters(CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
        CVxStoryboardTrackItem& item, CQelTexture* texture);
    // One of the four item programs over the item's quad into the open pass.
    void drawQuad(CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item, IVxVideoFrame* content,
        std::int32_t formatIndex);
    // Copies or fits the source onto the target with the Texture2D program.
    void drawFrame(CVxStoryboardRenderState& state, IVxVideoFrame* source, std::int32_t variant, IVxVideoFrame* target);
    // The texture of a pattern or alpha source, looked up only; null when missing.
    CVxRefPtr<CQelTexture> sourceTexture(const CVxString& path, bool isCaf, double time);
    CVxComPtr<IVxVideoFrame> allocateFrame(const CVxStoryboardRenderState& state);

    CVxStoryboardDescParser m_parser;
    std::unique_ptr<CVxStoryboardFilterManager> m_filterManager;
    std::int32_t m_maxTextureSize = 4096;
    std::unique_ptr<CVxImageTextureCache> m_imageCache;
    std::unique_ptr<CVxCafTextureCache> m_cafCache;
    std::uint64_t m_cafByteBudget = 0;
    std::unique_ptr<CVxBufferRecycler> m_uniforms;
    std::unique_ptr<CVxBufferRecycler> m_vertices;
    CVxRefPtr<CQelBuffer> m_quadIndices;
    std::array<CVxRefPtr<CQelSampler>, 6> m_samplers;
    CVxStoryboardDrawPrograms m_programs;
    std::unique_ptr<CVxTextTrackDrawResources> m_text;
    CVxStoryboardCaptionLayouts m_captionLayouts;
    // The use being drawn, for the text host's questions during the frame.
    IVxEffectSettings* m_frameSettings = nullptr;
    CVxStoryboardEffectContext* m_frameContext = nullptr;
    // The frame's pixels per scene unit, by which the text contexts of its text tracks are found.
    float m_framePixelsPerUnit = 1;
    std::unique_ptr<CPreloader> m_preloader;
    // The output of the last frame drawn; the engine's preloading does not tell the output's size.
    struct SOutputGeometry {
        SVxRectF rect;
        float height = 0;
    };
    std::optional<SOutputGeometry> m_lastOutput;
};
