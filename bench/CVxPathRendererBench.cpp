// Paths at 1920x1080: a hundred DejaVu Sans glyphs at a 64-pixel caption size, and one large
// self-intersecting star of 2,750 segments. Filled, and stroked with round joins at three widths,
// by ours (CVxGraphicsPath::stroke, then CVxPathRenderer::DrawPath into an RGBA8 texture on the
// benchmark's GL context, timed until the GPU has finished) beside cairo (cairo_fill and
// cairo_stroke into an ARGB32 image surface, non-zero winding), aliased and anti-aliased. Also the
// stroke geometry alone beside QPainterPathStroker::createStroke. Every row is timed in real time:
// the GPU's work runs on the driver's threads. On llvmpipe the renderer fills through coverage
// masks rasterised on the CPU, as on any software renderer.
#include "CVxGraphicsPath.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxPathRenderer.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "VxBenchApplication.h"

#include <QFont>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kStrokeWidths[] = { 1.5f, 4.0f, 11.0f };

// Four rows of 25 glyphs.
QPainterPath glyphScene()
{
    benchEnsureApplication();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    QPainterPath path;
    for (int row = 0; row < 4; ++row)
        path.addText(60, 200 + row * 220, font, QStringLiteral("Subtitles&Captions@2024gQ"));
    return path;
}

// An {11/5} star, every edge cut into 250 lines.
QPainterPath starScene()
{
    constexpr int kPoints = 11;
    constexpr int kStep = 5;
    constexpr int kPieces = 250;
    QPainterPath path;
    const auto tip = [](int i) {
        const double angle = 2 * M_PI * double(i * kStep % kPoints) / kPoints - M_PI / 2;
        return QPointF(kWidth / 2 + 520 * std::cos(angle), kHeight / 2 + 520 * std::sin(angle));
    };
    path.moveTo(tip(0));
    for (int i = 0; i < kPoints; ++i) {
        const QPointF from = tip(i);
        const QPointF to = tip(i + 1);
        for (int k = 1; k <= kPieces; ++k)
            path.lineTo(from + (to - from) * (double(k) / kPieces));
    }
    path.closeSubpath();
    return path;
}

const std::vector<QPainterPath>& scenes()
{
    static const std::vector<QPainterPath> all = { glyphScene(), starScene() };
    return all;
}

// The renderer and its target on the benchmark's context, made once.
struct SOurTarget {
    std::unique_ptr<CVxPathRenderer> renderer;
    CVxRefPtr<CQelTexture> texture;
    CVxMatrix4x4 projection;
};

SOurTarget* ourTarget(benchmark::State& state)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return nullptr;
    }
    static SOurTarget target = [context] {
        SOurTarget made;
        made.renderer = std::make_unique<CVxPathRenderer>();
        made.renderer->PrecompilePipelines();
        made.texture.reset(context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        made.projection.ortho(0, kWidth, kHeight, 0, -1, 1);
        if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix())
            made.projection = *correction * made.projection;
        return made;
    }();
    if (!target.texture || !target.texture->IsValid()) {
        state.SkipWithError("no target");
        return nullptr;
    }
    return &target;
}

// The paths drawn one after the other, the first clearing the target; then the wait for the GPU.
void drawOurs(SOurTarget& target, const std::vector<CVxRefPtr<CVxGraphicsPath>>& paths, bool antialias)
{
    SVxPathPaint paint;
    paint.color = { 0.95f, 0.85f, 0.2f, 1 };
    std::uint32_t flags = VxPathDrawClear | (antialias ? VxPathDrawAntialias : 0u);
    for (const CVxRefPtr<CVxGraphicsPath>& path : paths) {
        target.renderer->DrawPath(target.texture.get(), { 0, 0, kWidth, kHeight }, target.projection, 1, flags,
            path.get(), CVxTransform(), paint);
        flags &= ~std::uint32_t(VxPathDrawClear);
    }
    QelBenchContext()->GL()->glFinish();
}

void replay(cairo_t* cr, const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            cairo_close_path(cr);
            cairo_move_to(cr, e.x, e.y);
        } else if (e.type == QPainterPath::LineToElement) {
            cairo_line_to(cr, e.x, e.y);
        } else if (e.type == QPainterPath::CurveToElement) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            cairo_curve_to(cr, e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    cairo_close_path(cr);
}

// A cairo context on a 1920x1080 ARGB32 surface, cleared before every round.
struct SCairoTarget {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    explicit SCairoTarget(bool antialias)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight))
        , cr(cairo_create(surface))
    {
        cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    ~SCairoTarget()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Clear()
    {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 0.95, 0.85, 0.2, 1);
    }
};

void BM_PathFillVx(benchmark::State& state, std::size_t scene, bool antialias)
{
    SOurTarget* target = ourTarget(state);
    if (!target)
        return;
    const std::vector<CVxRefPtr<CVxGraphicsPath>> paths = { CVxGraphicsPath::fromQPainterPath(scenes()[scene]) };
    for (auto _ : state)
        drawOurs(*target, paths, antialias);
}

void BM_PathFillCairo(benchmark::State& state, std::size_t scene, bool antialias)
{
    SCairoTarget target(antialias);
    for (auto _ : state) {
        target.Clear();
        replay(target.cr, scenes()[scene]);
        cairo_fill(target.cr);
        cairo_surface_flush(target.surface);
    }
}

// Both scenes stroked from their source paths each round: the segment table is built anew.
void BM_PathStrokeVx(benchmark::State& state, float width, bool antialias)
{
    SOurTarget* target = ourTarget(state);
    if (!target)
        return;
    for (auto _ : state) {
        std::vector<CVxRefPtr<CVxGraphicsPath>> outlines;
        for (const QPainterPath& scene : scenes())
            outlines.push_back(CVxGraphicsPath::fromQPainterPath(scene)->stroke(width, VxStrokeRoundJoin));
        drawOurs(*target, outlines, antialias);
    }
}

void BM_PathStrokeCairo(benchmark::State& state, float width, bool antialias)
{
    SCairoTarget target(antialias);
    cairo_set_line_width(target.cr, width);
    for (auto _ : state) {
        target.Clear();
        for (const QPainterPath& scene : scenes()) {
            replay(target.cr, scene);
            cairo_stroke(target.cr);
        }
        cairo_surface_flush(target.surface);
    }
}

void BM_StrokeGeometryVx(benchmark::State& state, float width)
{
    for (auto _ : state) {
        for (const QPainterPath& scene : scenes()) {
            CVxRefPtr<CVxGraphicsPath> outline
                = CVxGraphicsPath::fromQPainterPath(scene)->stroke(width, VxStrokeRoundJoin);
            benchmark::DoNotOptimize(outline->points().data());
        }
    }
}

void BM_StrokeGeometryQt(benchmark::State& state, float width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    for (auto _ : state) {
        for (const QPainterPath& scene : scenes()) {
            QPainterPath outline = stroker.createStroke(scene);
            benchmark::DoNotOptimize(outline.elementCount());
        }
    }
}

// Each row of ours is registered next to its peer's, named .../Vx and .../Cairo (or .../Qt).
const bool pathRowsRegistered = [] {
    const char* sceneNames[] = { "glyphs", "star" };
    for (const bool antialias : { false, true }) {
        const std::string aa = antialias ? "/aa" : "/aliased";
        for (std::size_t scene = 0; scene < 2; ++scene) {
            const std::string name = std::string("PathFill/") + sceneNames[scene] + aa;
            benchmark::RegisterBenchmark((name + "/Vx").c_str(), BM_PathFillVx, scene, antialias)->UseRealTime();
            benchmark::RegisterBenchmark((name + "/Cairo").c_str(), BM_PathFillCairo, scene, antialias)->UseRealTime();
        }
        for (const float width : kStrokeWidths) {
            const std::string name = "PathStroke/" + std::to_string(int(width * 10)) + aa;
            benchmark::RegisterBenchmark((name + "/Vx").c_str(), BM_PathStrokeVx, width, antialias)->UseRealTime();
            benchmark::RegisterBenchmark((name + "/Cairo").c_str(), BM_PathStrokeCairo, width, antialias)
                ->UseRealTime();
        }
    }
    for (const float width : kStrokeWidths) {
        const std::string name = "PathStrokeGeometry/" + std::to_string(int(width * 10));
        benchmark::RegisterBenchmark((name + "/Vx").c_str(), BM_StrokeGeometryVx, width)->UseRealTime();
        benchmark::RegisterBenchmark((name + "/Qt").c_str(), BM_StrokeGeometryQt, width)->UseRealTime();
    }
    return true;
}();

} // namespace
