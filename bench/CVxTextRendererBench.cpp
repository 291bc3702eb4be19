// A three-line caption of about 60 characters drawn into a 1920 x 1080 frame, every frame with an
// outline, a soft shadow and a text animator that moves and fades every glyph. Ours is
// CVxTextRenderer::Draw on the GPU into an RGBA8 texture, waited for with glFinish: the first frame
// builds the glyph cache, the steady state draws the cached layer textures. Beside it QPainter
// draws the same glyph outlines with their shadow, outline stroke and per-glyph transform and
// opacity into a QImage, rasterising every outline every frame.
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxPathRenderer.h"
#include "CVxQtTextLayout.h"
#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardTextAnimatorDesc.h"
#include "CVxTextAnimatorEvaluator.h"
#include "CVxTextRenderer.h"
#include "EVxTextAnimProperty.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SVxTextTrackState.h"
#include "VxBenchApplication.h"
#include "VxCreateTextLayout.h"
#include "VxParseTextAnimatorDesc.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr float kLayoutSize = 256;
constexpr float kCaptionHeight = 72; // frame pixels
constexpr float kScale = kCaptionHeight / kLayoutSize;
constexpr float kOutlineWidth = 16; // layout units
constexpr float kShadowFeather = 16; // layout units
const SVxTextShadowParams kShadow { 4, -4, kShadowFeather, { 0, 0, 0, 0.6f } };

// Every glyph rises and fades in turn as the ramp's offset runs through the text over a second.
const char* const kAnimatorDesc = R"(<textAnimatorDesc><charAnimation><effect>
    <param name="transY" value="-40"/><param name="opacity" value="0.2"/></effect>
    <selector><param name="basedOn" value="glyphs"/><param name="shape" value="rampUp"/>
    <animation paramName="offset"><key time="0" value="-1"/><key time="1000" value="1"/></animation>
    </selector></charAnimation></textAnimatorDesc>)";

// The caption and what draws it, made for one benchmark and taken down before the context goes:
// what was made on the context first, then the host and the frame pool it came from.
struct SCaptionScene {
    SCaptionScene();
    ~SCaptionScene();
    SCaptionScene(const SCaptionScene&) = delete;
    SCaptionScene& operator=(const SCaptionScene&) = delete;

    bool ready() const { return resources && frame && animator; }

    CQelOglContext* context = nullptr;
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    CVxComPtr<IVxVideoEffectResourceManager> host;
    std::unique_ptr<CVxTextRenderResources> resources;
    std::unique_ptr<CVxPathRenderer> pathRenderer;
    std::unique_ptr<CVxBufferRecycler> uniforms;
    std::unique_ptr<CVxBufferRecycler> vertices;
    CVxRefPtr<CVxQtTextLayout> layout;
    CVxRefPtr<CVxTextLayerDesc> layers;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner;
    CVxRefPtr<CQelTexture> frame;
    CVxStoryboardParamRegistry registry { false };
    std::unique_ptr<CVxStoryboardTextAnimatorDesc> animator;
    SVxTextCamera camera;
};

SCaptionScene::SCaptionScene()
{
    benchEnsureApplication();
    context = QelBenchContext();
    if (!context)
        return;
    IVxVideoFrameAllocator* made = nullptr;
    if (VxCreateGpuVideoFrameAllocator(nullptr, 1u << 27, VxTextureManagerThreadBound, &made) != VxResultSuccess)
        return;
    allocator.reset(made);
    IVxVideoEffectResourceManager* manager = nullptr;
    if (CreateVideoEffectResourceManager(nullptr, made, nullptr, true, &manager) != VxResultSuccess)
        return;
    host.reset(manager);
    resources = CVxTextRenderResources::Create(manager, 2048);
    pathRenderer = std::make_unique<CVxPathRenderer>();
    uniforms = VxCreateTextUniformBufferRecycler();
    vertices = VxCreateTextVertexBufferRecycler();
    SVxFontDesc desc;
    desc.family = CVxString("DejaVu Sans");
    desc.pixelSize = kLayoutSize;
    const CVxString text = CVxString::fromUtf8("Captions are drawn\ninto every frame with\nshadows and outlines");
    layout = VxCreateTextLayout(text, CVxFont::create(desc).get(), {}, 40000, 4000, 0, nullptr);
    layers.reset(new CVxTextLayerDesc(0));
    layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, kOutlineWidth);
    layers->setLayerColor(0, 0.1f, 0.1f, 0.1f);
    layers->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
    layers->setLayerColor(1, 1, 0.85f, 0.2f);
    const CVxRectF bounds = layout->boundingRect();
    const float box[4] = { bounds.x, bounds.y, bounds.width, bounds.height };
    const float anchor[2] = { 0, -350 };
    positioner.reset(new CVxZelvanTextLayoutPositioner(box, anchor, 0, 0, kScale));
    frame.reset(context->CreateTexture(QelFormatRGBA8, { kFrameWidth, kFrameHeight }, 1, QelTextureRenderTarget));
    CVxXmlStreamReader reader(CVxString::fromUtf8(kAnimatorDesc));
    while (!reader.atEnd() && !animator) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement)
            animator = ParseStoryboardTextAnimatorDesc(registry, reader, 1000);
    }
    camera.left = -kFrameWidth / 2.0f;
    camera.right = kFrameWidth / 2.0f;
    camera.bottom = -kFrameHeight / 2.0f;
    camera.top = kFrameHeight / 2.0f;
    camera.area = { kFrameWidth, kFrameHeight, 0, 0 };
}

SCaptionScene::~SCaptionScene()
{
    frame = nullptr;
    vertices.reset();
    uniforms.reset();
    pathRenderer.reset();
    resources.reset();
    if (host)
        host->Cleanup();
    host.reset();
    if (allocator)
        allocator->Shutdown();
}

// The animators at the frame's time, as the storyboard rebuilds them each frame.
CVxRefPtr<CVxTextAnimatorList> animatorsAt(SCaptionScene& scene, double time)
{
    SVxTextTrackState track;
    track.time = time;
    ParseTextAnimatorDesc(scene.animator.get(), track, nullptr);
    return track.animatorList;
}

void drawFrame(SCaptionScene& scene, CVxTextCache* cache, double time)
{
    const CVxRefPtr<CVxTextAnimatorList> animators = animatorsAt(scene, time);
    const auto renderer = CVxTextRenderer::Create(
        scene.layout.get(), scene.positioner.get(), animators.get(), CVxMatrix4x4(), scene.camera);
    CVxRefPtr<CQelCommandBuffer> commands(scene.context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(scene.frame.get()), nullptr, 0));
    target->colorLoadAction = QelLoadClear;
    commands->BeginGraphicsPass(target.get(), 0);
    SVxTextRenderTarget into;
    into.commandBuffer = commands.get();
    into.x1 = kFrameWidth - 1;
    into.y1 = kFrameHeight - 1;
    into.uniformBuffers = scene.uniforms.get();
    into.vertexBuffers = scene.vertices.get();
    SVxTextRenderParams params;
    params.area = scene.camera.area;
    params.componentMask = 3;
    params.shadow = &kShadow;
    renderer->Draw(scene.resources.get(), cache, scene.pathRenderer.get(), into, params);
    commands->EndGraphicsPass();
    commands->Commit();
    scene.uniforms->Recycle();
    scene.vertices->Recycle();
    scene.context->GL()->glFinish();
}

CVxRefPtr<CVxTextCache> newCache(SCaptionScene& scene)
{
    return CVxTextCache::Create(scene.layout.get(), kLayoutSize, 1, kScale, scene.layers.get());
}

// True, with the benchmark skipped, when the scene could not be made.
bool skipWithoutScene(benchmark::State& state, const SCaptionScene& scene)
{
    if (scene.ready())
        return false;
    state.SkipWithError("no OpenGL context or no caption");
    return true;
}

void BM_AnimatedCaptionFirstFrame_Vx(benchmark::State& state)
{
    SCaptionScene scene;
    if (skipWithoutScene(state, scene))
        return;
    // The programs are built once for all captions; a first frame builds the glyphs.
    drawFrame(scene, newCache(scene).get(), 400);
    for (auto _ : state) {
        const CVxRefPtr<CVxTextCache> cache = newCache(scene);
        drawFrame(scene, cache.get(), 400);
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AnimatedCaptionSteady_Vx(benchmark::State& state)
{
    SCaptionScene scene;
    if (skipWithoutScene(state, scene))
        return;
    const CVxRefPtr<CVxTextCache> cache = newCache(scene);
    drawFrame(scene, cache.get(), 0);
    double time = 0;
    for (auto _ : state) {
        time = time >= 1000 ? 0 : time + 40;
        drawFrame(scene, cache.get(), time);
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The same caption through QPainter: each glyph's outline, moved and faded by the same animators,
// filled offset in the shadow colour, stroked and filled.
void BM_AnimatedCaption_QPainter(benchmark::State& state)
{
    SCaptionScene scene;
    if (skipWithoutScene(state, scene))
        return;
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    const CVxQtTextLayout::Lines& lines = scene.layout->lines();
    double time = 0;
    for (auto _ : state) {
        time = time >= 1000 ? 0 : time + 40;
        const CVxRefPtr<CVxTextAnimatorList> animators = animatorsAt(scene, time);
        const CVxTextAnimatorEvaluator evaluator(animators.get(), scene.layout.get(), scene.positioner.get());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const CVxTransform& place = scene.positioner->transform();
        const QTransform toImage(place.m11(), -place.m12(), place.m21(), -place.m22(), place.dx() + kFrameWidth / 2.0,
            kFrameHeight / 2.0 - place.dy());
        for (std::size_t line = 0; line < lines.size(); ++line) {
            for (std::size_t index = 0; index < lines[line].size(); ++index) {
                const SVxQtTextGlyph& glyph = *lines[line][index];
                if (glyph.isBlank || glyph.path.isEmpty())
                    continue;
                QTransform moved = toImage;
                double opacity = 1;
                if (const SVxGlyphAnimState* animated = evaluator.find({ std::int32_t(line), std::int32_t(index) })) {
                    opacity = animated->value(VxTextAnimOpacity, 1);
                    const CVxMatrix4x4& m = animated->matrix;
                    moved = toImage * QTransform(1, 0, 0, 1, m(0, 3), -m(1, 3));
                }
                painter.setOpacity(opacity);
                painter.setTransform(QTransform(1, 0, 0, 1, kShadow.offsetX, -kShadow.offsetY) * moved);
                painter.fillPath(glyph.path, QColor(0, 0, 0, 153));
                painter.setTransform(moved);
                painter.strokePath(glyph.path, QPen(QColor(25, 25, 25), kOutlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.fillPath(glyph.path, QColor(255, 217, 51));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_AnimatedCaptionFirstFrame_Vx)
    ->Name("AnimatedCaption1080p/FirstFrame/Vx")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedCaptionSteady_Vx)->Name("AnimatedCaption1080p/Steady/Vx")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimatedCaption_QPainter)
    ->Name("AnimatedCaption1080p/Steady/QPainter")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
