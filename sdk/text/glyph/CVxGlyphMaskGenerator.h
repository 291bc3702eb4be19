#pragma once

#include "CVxGlyphMaskMap.h"
#include "CVxGraphicsPath.h"
#include "CVxImageCanvas.h"
#include "CVxRectF.h"
#include "CVxRunnable.h"
#include "SVxGlyphKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class CQelContext;
class CVxPathRenderer;
class CVxTextLayerDesc;
class CVxTextLayout;
class CVxThreadPool;
class IVxVideoEffectResourceManager;

// Bits of a mask request's flags.
enum EVxGlyphMaskRequestFlag : std::int32_t {
    VxGlyphMaskCpuRaster = 1, // every glyph on the CPU, whatever its size
    VxGlyphMaskNoAntialias = 2,
    VxGlyphMaskMeasureOnly = 4, // rectangles only: nothing drawn, no texture made
};

// The stroke widths (layout units) of the outline masks that the glyphs of one style get, in the
// order first met, and whether each and the fill are antialiased. Shared by the glyphs of a style
// within one request; complete before any glyph is drawn, then only read.
struct SVxGlyphOutlineSet {
    struct SWidth {
        float width = 0;
        bool antialias = false;
    };
    bool antialiasFill = false;
    std::vector<SWidth> widths;
};

struct SVxGlyphMaskRequest;

// Turns laid-out glyphs into coverage masks, one texture per mask: a fill mask of the glyph's shape
// and one outline mask per distinct stroke width its layers ask for. Glyphs up to 384 pixels are
// rasterised on the CPU by four "Glyph Mask Generator" workers and uploaded, larger ones drawn
// straight into textures by the path renderer, and colour glyphs (emoji) drawn from their glyph run
// on the calling thread.
//
// Threads: made on a rendering thread with its QELA context current, and called there only. The
// workers touch nothing but their glyph's work record, the request's outline sets (read only) and
// their own canvases; everything that uses the layout's glyph runs, the context or the path
// renderer stays on the calling thread, which makes each glyph's masks once its job is done and
// returns when the whole request is.
class CVxGlyphMaskGenerator {
public:
    // The work record of one glyph within one request.
    class GlyphContext {
    public:
        struct SOutlineCanvas {
            float width = 0;
            CVxImageCanvas canvas;
        };

        explicit GlyphContext(const SVxGlyphKey& glyphKey)
            : key(glyphKey)
        {
        }
        virtual ~GlyphContext();

        SVxGlyphKey key;
        bool isColorGlyph = false;
        CVxRectF glyphRect; // layout units
        float pixelSize = 0; // the glyph's font size at the raster scale
        bool cpuRaster = false;
        const SVxGlyphOutlineSet* outlineSet = nullptr; // the request's
        CVxRectF maskRect; // what the fill canvas covers
        CVxImageCanvas canvas; // the CPU fill mask; null until rasterised
        std::vector<CVxRectF> outlineRects;
        std::vector<SOutlineCanvas> outlineCanvases;
    };
    // With the glyph outline as a graphics path and its strokes.
    class CommonGlyphContext : public GlyphContext {
    public:
        using GlyphContext::GlyphContext;

        CVxRefPtr<CVxGraphicsPath> graphicsPath;
        std::vector<CVxRefPtr<CVxGraphicsPath>> outlinePaths; // one per width; null entries without a path
    };

    // A Qt generator for masks of at most maxMaskSize pixels a side, on the current context.
    static std::unique_ptr<CVxGlyphMaskGenerator> Create(int maxMaskSize);
    virtual ~CVxGlyphMaskGenerator();
    CVxGlyphMaskGenerator(const CVxGlyphMaskGenerator&) = delete;
    CVxGlyphMaskGenerator& operator=(const CVxGlyphMaskGenerator&) = delete;

    // Adds a mask for each key (every glyph of the layout when keys is empty) that the layout can
    // describe and results does not hold yet. styleScale turns layer widths into layout units,
    // rasterScale is pixels per layout unit; host is the resource manager of the context the masks are
    // made on and pathRenderer (may be null: then every glyph is rasterised) draws the large glyphs. Nothing without layout, defaultLayers or
    // host.
    void GenerateMasks(CVxTextLayout* layout, CVxTextLayerDesc* defaultLayers, const std::vector<SVxGlyphKey>& keys,
        float styleScale, float rasterScale, IVxVideoEffectResourceManager* host, CVxPathRenderer* pathRenderer,
        std::int32_t flags, CVxGlyphMaskMap& results);

    int maxMaskSize() const { return m_maxMaskSize; }
    CQelContext* context() const { return m_context; }

protected:
    explicit CVxGlyphMaskGenerator(int maxMaskSize);

    // Whether the glyph is rasterised on the CPU (not asked when the request forces it).
    virtual bool UseCpuRaster(const SVxGlyphMaskRequest& request, const GlyphContext& context) = 0;
    // True vetoes antialiasing for the glyph.
    virtual bool SuppressAntialiasing(const SVxGlyphMaskRequest& request, const GlyphContext& context) = 0;
    virtual std::unique_ptr<GlyphContext> CreateGlyphContext(const SVxGlyphKey& key) = 0;
    // On the calling thread, before any worker starts.
    virtual void LoadGlyphOutline(const SVxGlyphMaskRequest& request, GlyphContext& context) = 0;
    // One glyph's job: on a worker, or on the calling thread for a colour glyph.
    virtual void RenderGlyph(const SVxGlyphMaskRequest& request, GlyphContext& context) = 0;
    virtual CVxRefPtr<CVxGraphicsPath> CreateGraphicsPath(GlyphContext& context) = 0;
    // The glyph run is painted in layout units by the canvas's painter, mapped onto maskRect. The
    // fill and the outlines draw onto transparent canvases covering maskRect and
    // outlineRects[outlineIndex].
    virtual void DrawGlyphRun(const SVxGlyphMaskRequest& request, GlyphContext& context, CVxImageCanvas& canvas) = 0;
    virtual void DrawGlyphFill(
        const SVxGlyphMaskRequest& request, GlyphContext& context, bool antialias, CVxImageCanvas& canvas)
        = 0;
    virtual void DrawGlyphOutline(const SVxGlyphMaskRequest& request, GlyphContext& context, int outlineIndex,
        bool antialias, CVxImageCanvas& canvas)
        = 0;
    // The fill (index -1) or an outline into a target covering maskRect, on the calling thread.
    virtual void DrawGlyphOnGpu(const SVxGlyphMaskRequest& request, GlyphContext& context, int outlineIndex,
        const CVxRectF& maskRect, CQelTexture* target)
        = 0;

    // The CPU masks of the glyph: its fill (or glyph run) and, but for colour glyphs, every outline.
    void RasterizeGlyph(const SVxGlyphMaskRequest& request, GlyphContext& context);
    // Antialiasing neither the request's flags nor the generator veto.
    bool AntialiasAllowed(const SVxGlyphMaskRequest& request, const GlyphContext& context);

private:
    void AddGlyph(
        SVxGlyphMaskRequest& request, const SVxGlyphKey& key, CVxTextLayerDesc* defaultLayers, float styleScale);
    // Queues the glyphs' jobs on the workers and draws the colour glyphs meanwhile; the jobs may
    // still run on return.
    void StartRendering(SVxGlyphMaskRequest& request);
    std::unique_ptr<SVxGlyphMask> MeasuredMask(const SVxGlyphMaskRequest& request, const GlyphContext& context) const;
    std::unique_ptr<SVxGlyphMask> GpuMask(const SVxGlyphMaskRequest& request, GlyphContext& context);
    std::unique_ptr<SVxGlyphMask> UploadedMask(const GlyphContext& context) const;

    CQelContext* m_context;
    int m_maxMaskSize;
    std::unique_ptr<CVxThreadPool> m_pool; // made by the first request that draws
};

// What one GenerateMasks call works on.
struct SVxGlyphMaskRequest {
    // Glyphs of one look share an outline set.
    struct SStyleKey {
        const CVxTextLayerDesc* layers = nullptr;
        float fontRatio = 1;
        std::int32_t outlineWidthSpan = -1;

        bool operator<(const SStyleKey& other) const;
    };

    CVxTextLayout* layout = nullptr;
    float rasterScale = 1;
    CVxPathRenderer* pathRenderer = nullptr;
    std::int32_t flags = 0;
    // In the order the keys came.
    std::vector<std::unique_ptr<CVxGlyphMaskGenerator::GlyphContext>> contexts;
    std::unordered_set<SVxGlyphKey> keys;
    std::map<SStyleKey, std::unique_ptr<SVxGlyphOutlineSet>> outlineSets;
    // One per context once rendering started, null where no worker draws the glyph; each finishes
    // before its glyph's mask is made, so the uploads of early glyphs overlap the drawing of later ones.
    std::vector<CVxRefPtr<CVxRunnable>> jobs;
};
