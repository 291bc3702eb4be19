// The people cut-out and face masks on llvmpipe, each beside the same programs driven by plain GL
// calls into targets of the same sizes, so that the ratio shows what the framework adds to the
// shaders' work:
//   GuideFilter     the guided filter's refinement of a 384 x 192 sky mask (its compute dispatches
//                   and the scale-up draw), the history full;
//   MaskSmoothing   "seg mask smoothing" of a 1920 x 1080 mask with its history (closing, the two
//                   Gaussian halves, the boundary, the temporal blend, the mix and the copy out),
//                   MaskSmoothing720p the same of a 1280 x 720 one;
//   Person1080p     "segmentation" of people at 1920 x 1080 over a scripted 256 x 144 mask, the
//                   detection left out, beside the floor of its passes;
//   FaceMask1080p   "human mask" type 11 at 1920 x 1080 beside its shape-mask draws.
//   Segmentation/<row>/Vx   prints ms (wall milliseconds per frame);
//   Segmentation/<row>/GL   prints ms and vx/gl, our time over the plain calls'; the smoothing and
//                           face mask rows also the pixels where the plain frame parts from ours
//                           ("differing").
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=Segmentation/
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFolder.h"
#include "CBenchRawPasses.h"
#include "CQelOglComputePipelineState.h"
#include "CVxGuideFilter_p.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxHumanMaskEffect_p.h"
#include "CVxHumanMaskLandmarks.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "QelBenchContext.h"
#include "SBenchRgbaPicture.h"
#include "VxBenchFigures.h"
#include "VxHumanDetectionRegistration.h"
#include "VxHumanMaskRegions.h"
#include "VxOutlinedFaceLandmarks.h"
#include "VxPixelFormat.h"
#include "VxScriptedDetectionCore.h"
#include "VxShapeMaskGeometry_p.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMaskWidth = 1920;
constexpr int kMaskHeight = 1080;
constexpr int kWorkColumns = int(CVxGuideFilter::kWorkColumns);
constexpr int kWorkRows = int(CVxGuideFilter::kWorkRows);
constexpr int kFullColumns = int(CVxGuideFilter::kFullColumns);
constexpr int kFullRows = int(CVxGuideFilter::kFullRows);

// A soft-edged figure on black with a few specks and holes, as a network's person mask comes.
SBenchRgbaPicture personMask(int width, int height)
{
    return SBenchRgbaPicture::generate(width, height, [width, height](int x, int y, std::uint8_t rgba[4]) {
        const double u = (x - width * 0.5) / (width * 0.2);
        const double v = (y - height * 0.62) / (height * 0.45);
        double level = std::fmin(std::fmax((1.0 - std::sqrt(u * u + v * v)) * 12.0, 0.0), 1.0);
        if ((x * 7 + y * 13) % 251 == 0)
            level = 1.0 - level;
        const std::uint8_t value = std::uint8_t(std::lround(255 * level));
        rgba[0] = rgba[1] = rgba[2] = value;
        rgba[3] = 255;
    });
}

// The guide: a sky brightening upwards over a darker, detailed ground.
SBenchRgbaPicture guidePicture()
{
    return SBenchRgbaPicture::generate(kWorkColumns, kWorkRows, [](int x, int y, std::uint8_t rgba[4]) {
        const bool sky = y < kWorkRows * 0.45 + 12 * std::sin(x * 0.05);
        const double detail = 20 * std::sin(x * 0.7) * std::cos(y * 0.9);
        const double blue = sky ? 230 - 0.3 * y : 80 + detail;
        rgba[0] = std::uint8_t(sky ? 120 : 90 + detail);
        rgba[1] = std::uint8_t(sky ? 170 : 100 + detail);
        rgba[2] = std::uint8_t(std::fmin(std::fmax(blue, 0.0), 255.0));
        rgba[3] = 255;
    });
}

const SBenchRgbaPicture& smoothingMask()
{
    static const SBenchRgbaPicture picture = personMask(kMaskWidth, kMaskHeight);
    return picture;
}

const SBenchRgbaPicture& skyMask()
{
    static const SBenchRgbaPicture picture = personMask(kWorkColumns, kWorkRows);
    return picture;
}

const SBenchRgbaPicture& skyGuide()
{
    static const SBenchRgbaPicture picture = guidePicture();
    return picture;
}

std::string figureName(const char* row, const char* side)
{
    return std::string("Segmentation/") + row + "/" + side;
}

// An uploaded picture that compute shaders may read as an image; null when it cannot be made.
CVxRefPtr<CQelTexture> uploadedTexture(const SBenchRgbaPicture& picture)
{
    CQelOglContext* context = QelBenchContext();
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatRGBA8, { picture.width, picture.height }, 1,
        QelTextureImageLoad | QelTextureImageStore | QelTextureRenderTarget));
    if (!texture || !texture->IsValid()
        || !context->UploadTextureImage(texture.get(), picture.bytes.data(), picture.width * 4, 0, 0,
            std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0))
        return {};
    return texture;
}

GLuint glNameOf(const CVxRefPtr<CQelTexture>& texture)
{
    return static_cast<const CQelOglTexture*>(texture.get())->GetName();
}

void guideFilterOurs(benchmark::State& state)
{
    CQelOglContext* context = QelBenchContext();
    const CVxRefPtr<CQelTexture> guide = context ? uploadedTexture(skyGuide()) : CVxRefPtr<CQelTexture>();
    const CVxRefPtr<CQelTexture> mask = context ? uploadedTexture(skyMask()) : CVxRefPtr<CQelTexture>();
    CVxGuideFilter filter;
    if (!guide || !mask || !filter.EnsureResources()) {
        state.SkipWithError("no compute shaders or textures");
        return;
    }
    filter.BuildPipelines();
    // Three frames fill the history, so that every timed one blends with it.
    for (int frame = 0; frame < 3; ++frame) {
        if (!filter.Refine(guide.get(), mask.get())) {
            state.SkipWithError("the guided filter answered no mask");
            return;
        }
    }
    context->GL()->glFinish();
    const CBenchClock clock;
    for (auto _ : state) {
        filter.Refine(guide.get(), mask.get());
        context->GL()->glFinish();
    }
    benchFinishFrameRow(state, clock, figureName("GuideFilter", "Vx"));
    filter.ReleaseResources();
}

// The guided filter's dispatches and draw in plain GL calls over buffers and textures of its own,
// the programs made from the same baked stages.
class CRawGuideFilter {
public:
    CRawGuideFilter()
        : m_context(QelBenchContext())
    {
        if (!m_context)
            return;
        m_guide = uploadedTexture(skyGuide());
        m_mask = uploadedTexture(skyMask());
        for (const char* name : { "GuideFilterCopy", "GuideFilterLoad", "GuideFilterStore", "GuideFilterMul",
                 "GuideFilterDiv", "GuideFilterEval1", "GuideFilterEval2", "GuideFilterEval3",
                 "GuideFilterRowPrefixSum", "GuideFilterRowTransform", "GuideFilterColPrefixSum",
                 "GuideFilterColTransform", "GuideFilterErode3", "GuideFilterSmooth" }) {
            SQelComputePipelineDesc desc;
            desc.stage = LoadQelShaderStage(CVxString(":/shaders/") + name + ".comp.zvc", QelSlotCompute, 0);
            m_stages.emplace_back(m_context->CreateComputePipelineState(&desc));
            if (!m_stages.back() || !m_stages.back()->IsValid())
                return;
        }
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/GuideFilterUpSample.vert.zvc", QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/GuideFilterUpSample.frag.zvc", QelSlotFragment, 0));
        SQelVertexLayout layout;
        const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
        const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(attributes, attributes + 2);
        desc.SetVertexLayout(layout);
        m_upSample.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_workTexture = uploadedTexture(SBenchRgbaPicture::generate(kWorkColumns, kWorkRows, fillBlack));
        m_fullTexture = uploadedTexture(SBenchRgbaPicture::generate(kFullColumns, kFullRows, fillBlack));
        if (!m_guide || !m_mask || !m_upSample || !m_upSample->IsValid() || !m_workTexture || !m_fullTexture)
            return;
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glGenBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        const std::vector<float> ones(std::size_t(kWorkColumns * kWorkRows), 1.0f);
        for (std::size_t i = 0; i < m_buffers.size(); ++i) {
            const bool full = i >= Loaded && i <= History2;
            gl->glBindBuffer(GL_SHADER_STORAGE_BUFFER, m_buffers[i]);
            gl->glBufferData(GL_SHADER_STORAGE_BUFFER,
                GLsizeiptr(sizeof(float) * std::size_t(full ? kFullColumns * kFullRows : kWorkColumns * kWorkRows)),
                i == Counts ? ones.data() : nullptr, GL_DYNAMIC_COPY);
        }
        gl->glGenBuffers(GLsizei(m_blocks.size()), m_blocks.data());
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            gl->glBindBuffer(GL_UNIFORM_BUFFER, m_blocks[i]);
            gl->glBufferData(GL_UNIFORM_BUFFER, 16, nullptr, GL_STATIC_DRAW);
            gl->glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof kBlockValues[i], kBlockValues[i]);
        }
        // The rendered work texture is read from its bottom row up.
        const float strip[4][4] = { { -1, 1, 0, 1 }, { -1, -1, 0, 0 }, { 1, 1, 1, 1 }, { 1, -1, 1, 0 } };
        gl->glGenBuffers(1, &m_quad);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_quad);
        gl->glBufferData(GL_ARRAY_BUFFER, sizeof strip, strip, GL_STATIC_DRAW);
        gl->glGenSamplers(1, &m_sampler);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        boxSum(Counts);
        gl->glFinish();
        m_context->EndExternalGL();
        m_ready = true;
    }
    ~CRawGuideFilter()
    {
        if (!m_ready || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        gl->glDeleteBuffers(GLsizei(m_blocks.size()), m_blocks.data());
        gl->glDeleteBuffers(1, &m_quad);
        gl->glDeleteSamplers(1, &m_sampler);
        m_context->EndExternalGL();
    }
    CRawGuideFilter(const CRawGuideFilter&) = delete;
    CRawGuideFilter& operator=(const CRawGuideFilter&) = delete;

    bool ready() const { return m_ready; }
    // One refinement, as the filter's Refine dispatches it, waited for; between BeginExternalGL and
    // EndExternalGL.
    void refine()
    {
        load(m_guide, Guide, UploadedOrigin, WorkSize);
        load(m_mask, Mask, UploadedOrigin, WorkSize);
        cells(Copy, { Guide, SumGuide });
        boxSum(SumGuide);
        cells(Copy, { Mask, SumMask });
        boxSum(SumMask);
        cells(Copy, { Mask, SumProduct });
        cells(Multiply, { SumProduct, Guide });
        boxSum(SumProduct);
        cells(Evaluate1, { SumProduct, Counts, SumGuide, SumMask });
        cells(Copy, { Guide, SumSquare });
        cells(Multiply, { SumSquare, Guide });
        boxSum(SumSquare);
        cells(Evaluate1, { SumSquare, Counts, SumGuide, SumGuide });
        cells(Divide, { SumProduct, SumSquare });
        cells(Evaluate2, { SumMask, SumProduct, SumGuide, Counts });
        boxSum(SumProduct);
        boxSum(SumMask);
        cells(Evaluate3, { SumProduct, Guide, SumMask, Counts });
        store(SumProduct, m_workTexture, WorkSize);
        upSample();
        const std::size_t current = History0 + m_history;
        load(m_fullTexture, Loaded, RenderedOrigin, FullSize);
        dispatch(Erode, { { 1, Loaded }, { 2, current } }, FullSize, FullSize);
        cells(Smooth, { current, History0 + (m_history + 2) % 3 }, FullSize);
        store(current, m_fullTexture, FullSize);
        m_history = (m_history + 1) % 3;
        m_context->GL()->glFinish();
    }

private:
    enum EBuffer {
        Guide,
        Mask,
        SumGuide,
        SumMask,
        SumProduct,
        SumSquare,
        Scratch,
        Counts,
        Loaded,
        History0,
        History1,
        History2,
        BufferCount
    };
    enum EBlock { RenderedOrigin, UploadedOrigin, WorkSize, FullSize, BlockCount };
    // The origin blocks (top left or not) and the size blocks (rows, columns).
    static constexpr std::int32_t kBlockValues[BlockCount][2]
        = { { 0, 0 }, { 1, 0 }, { kWorkRows, kWorkColumns }, { kFullRows, kFullColumns } };
    using EStage = CVxGuideFilter::EStage;
    static constexpr EStage Copy = CVxGuideFilter::Copy;
    static constexpr EStage Multiply = CVxGuideFilter::Multiply;
    static constexpr EStage Divide = CVxGuideFilter::Divide;
    static constexpr EStage Evaluate1 = CVxGuideFilter::Evaluate1;
    static constexpr EStage Evaluate2 = CVxGuideFilter::Evaluate2;
    static constexpr EStage Evaluate3 = CVxGuideFilter::Evaluate3;
    static constexpr EStage Erode = CVxGuideFilter::Erode;
    static constexpr EStage Smooth = CVxGuideFilter::Smooth;

    static void fillBlack(int, int, std::uint8_t rgba[4]) { rgba[0] = rgba[1] = rgba[2] = 0, rgba[3] = 255; }

    // The stage over the grid of the size block, its storage buffers at their bindings, the block
    // at binding 0 when it has one.
    void dispatch(EStage stage, std::initializer_list<std::pair<GLuint, std::size_t>> buffers, EBlock grid,
        EBlock block, std::uint32_t x = 0, std::uint32_t y = 0)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        const SQelOglProgram* program = static_cast<CQelOglComputePipelineState*>(m_stages[stage].get())->GetProgram();
        gl->glUseProgram(program->program);
        for (const auto& [binding, buffer] : buffers)
            gl->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, m_buffers[buffer]);
        if (block != BlockCount) {
            gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_blocks[block]);
            // The dialects without uniform blocks declare the block's two ints as plain uniforms.
            for (const SQelOglMemberUniform& member : program->memberUniforms)
                if (member.blockBinding == 0 && member.offset >= 0 && member.offset < 8)
                    gl->glUniform1i(member.location, kBlockValues[block][member.offset / 4]);
        }
        const bool full = grid == FullSize;
        gl->glDispatchCompute(x ? x : GLuint((full ? kFullRows : kWorkRows) / 8),
            y ? y : GLuint((full ? kFullColumns : kWorkColumns) / 8), 1);
        gl->glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT
            | GL_TEXTURE_FETCH_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT);
    }
    void dispatch(EStage stage, std::initializer_list<std::pair<GLuint, std::size_t>> buffers, EBlock grid)
    {
        dispatch(stage, buffers, grid, grid);
    }
    void cells(EStage stage, std::initializer_list<std::size_t> buffers, EBlock grid = WorkSize)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        GLuint binding = 0;
        for (const std::size_t buffer : buffers)
            gl->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding++, m_buffers[buffer]);
        dispatch(stage, {}, grid, BlockCount);
    }
    void boxSum(std::size_t buffer)
    {
        dispatch(
            CVxGuideFilter::ColumnPrefixSum, { { 1, buffer }, { 2, Scratch } }, WorkSize, WorkSize, kWorkColumns, 1);
        dispatch(
            CVxGuideFilter::ColumnTransform, { { 1, Scratch }, { 2, buffer } }, WorkSize, WorkSize, kWorkColumns, 1);
        dispatch(CVxGuideFilter::RowPrefixSum, { { 1, buffer }, { 2, Scratch } }, WorkSize, WorkSize, kWorkRows, 1);
        dispatch(CVxGuideFilter::RowTransform, { { 1, Scratch }, { 2, buffer } }, WorkSize, WorkSize, kWorkRows, 1);
    }
    void load(const CVxRefPtr<CQelTexture>& texture, std::size_t buffer, EBlock origin, EBlock grid)
    {
        m_context->GL()->glBindImageTexture(1, glNameOf(texture), 0, GL_FALSE, 0, GL_READ_ONLY, GL_RGBA8);
        dispatch(CVxGuideFilter::Load, { { 2, buffer } }, grid, origin);
    }
    void store(std::size_t buffer, const CVxRefPtr<CQelTexture>& texture, EBlock grid)
    {
        m_context->GL()->glBindImageTexture(2, glNameOf(texture), 0, GL_FALSE, 0, GL_WRITE_ONLY, GL_RGBA8);
        dispatch(CVxGuideFilter::Store, { { 1, buffer } }, grid, RenderedOrigin);
    }
    void upSample()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glNameOf(m_fullTexture), 0);
        gl->glViewport(0, 0, kFullColumns, kFullRows);
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_upSample.get())->GetProgram();
        gl->glUseProgram(program->program);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_quad);
        for (GLuint pair = 0; pair < 2; ++pair) {
            gl->glVertexAttribPointer(
                pair, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const GLvoid*>(std::uintptr_t(8 * pair)));
            gl->glEnableVertexAttribArray(pair);
        }
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glBindTexture(GL_TEXTURE_2D, glNameOf(m_workTexture));
        gl->glBindSampler(0, m_sampler);
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl->glMemoryBarrier(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT);
    }

    CQelOglContext* m_context;
    CVxRefPtr<CQelTexture> m_guide;
    CVxRefPtr<CQelTexture> m_mask;
    CVxRefPtr<CQelTexture> m_workTexture;
    CVxRefPtr<CQelTexture> m_fullTexture;
    std::vector<CVxRefPtr<CQelComputePipelineState>> m_stages;
    CVxRefPtr<CQelGraphicsPipelineState> m_upSample;
    std::array<GLuint, BufferCount> m_buffers {};
    std::array<GLuint, BlockCount> m_blocks {};
    GLuint m_quad = 0;
    GLuint m_sampler = 0;
    std::size_t m_history = 0;
    bool m_ready = false;
};

void guideFilterRaw(benchmark::State& state)
{
    CRawGuideFilter filter;
    const std::optional<CBenchClock> clock = benchTimeRawDraws(state, filter.ready(), [&filter] { filter.refine(); });
    if (!clock)
        return;
    benchFinishFrameRow(state, *clock, figureName("GuideFilter", "GL"));
    benchReportRatio(state, "vx/gl", figureName("GuideFilter", "GL"), figureName("GuideFilter", "Vx"));
}

// A closing of the mask of people on black at every frame, blended with the history.
void smoothingSettings(IVxEffectSettings& settings)
{
    settings.SetBooleanParam(100, true);
    settings.SetIntParam(200, 2);
}

// The smoothing's draws as its render makes them once a previous result is held, the passes
// numbered from first: dilation and erosion, the Gaussian's two halves, the boundary of the closed
// mask, the temporal blend with the last mix, the mix and the copy into the output.
std::vector<SRawPass> rawSmoothing(int source, int first, int width, int height)
{
    const auto stepped = [width, height](const char* stage, int from, float x, float y) {
        return SRawPass { kQuadVertexStage, stage, width, height, { { 1, from } }, CStd140Block().vec2(x, y).bytes() };
    };
    const auto plain = [width, height](const char* stage, std::vector<std::pair<std::int32_t, int>> textures) {
        return SRawPass { kQuadVertexStage, stage, width, height, std::move(textures), {} };
    };
    const float column = 1.0f / float(width);
    const float row = 1.0f / float(height);
    return {
        stepped("SegMaskSmoothingDilate.frag.zvc", source, column, row),
        stepped("SegMaskSmoothingErode.frag.zvc", first, column, row),
        stepped("SegMaskSmoothingGauss.frag.zvc", first + 1, column, 0),
        stepped("SegMaskSmoothingGauss.frag.zvc", first + 2, 0, row),
        plain("SegMaskSmoothingBoundary.frag.zvc", { { 0, first + 1 } }),
        plain("SegMaskSmoothing.frag.zvc", { { 0, first + 3 }, { 1, first + 6 } }),
        plain("SegMaskSmoothingMix.frag.zvc", { { 0, first + 3 }, { 1, first + 5 }, { 2, first + 4 } }),
        plain("CopyTexture2DCommon.frag.zvc", { { 0, first + 6 } }),
    };
}

void drawRawPasses(benchmark::State& state, const SBenchRgbaPicture& clip, std::vector<SRawPass> raw, const char* row)
{
    CRawPasses passes(clip, std::move(raw));
    const std::optional<CBenchClock> clock = benchTimeRawDraws(state, passes.ready(), [&passes] { passes.draw(); });
    if (!clock)
        return;
    benchFinishFrameRow(state, *clock, figureName(row, "GL"));
    benchReportRatio(state, "vx/gl", figureName(row, "GL"), figureName(row, "Vx"));
}

// "segmentation" of people at 1920 x 1080 on a mask that the scripted detection core answers at
// once, on a small host frame handed over as the graph hands its detection frame; the detection
// itself stays out of the time.
class CScriptedSegmentation {
public:
    static constexpr int kMaskColumns = 256;
    static constexpr int kMaskRows = 144;

    CScriptedSegmentation()
        : m_folder("tarnelo-segmentation")
    {
        const SBenchRgbaPicture mask = personMask(kMaskColumns, kMaskRows);
        m_scope.core.paintedMaskWidth = kMaskColumns;
        for (std::size_t i = 0; i < mask.bytes.size(); i += 4)
            m_scope.core.paintedMask.push_back(mask.bytes[i]);
        // The scripted core loads any file; only the flags choose the model type.
        const auto model = [this](const char* name) {
            const std::string path = m_folder.path() + "/" + name;
            std::ofstream(path) << name;
            return CVxString(path.c_str());
        };
        m_registered = registerHumanDetectionModel(true, model("face.model"), CVxString(), 43, nullptr)
            && addHumanDetectionModel(true, model("seg.model"), CVxString(), 256, nullptr);
    }
    ~CScriptedSegmentation() { closeHumanDetection(true); }
    CScriptedSegmentation(const CScriptedSegmentation&) = delete;
    CScriptedSegmentation& operator=(const CScriptedSegmentation&) = delete;

    bool registered() const { return m_registered; }

private:
    CBenchFolder m_folder;
    SVxScriptedCoreScope m_scope;
    bool m_registered = false;
};

const SBenchRgbaPicture& smoothingMask720p()
{
    static const SBenchRgbaPicture picture = personMask(1280, 720);
    return picture;
}

// The smoothing of a mask of that row, with a segmentation model registered as the segmentation
// effect that runs it finds one (without one the framework passes a picture through untouched).
void smoothingOurs(benchmark::State& state, const SBenchRgbaPicture& mask, const char* row)
{
    const CScriptedSegmentation detection;
    if (!detection.registered()) {
        state.SkipWithError("no scripted detection");
        return;
    }
    CBenchEffectRenderer renderer("seg mask smoothing", { &mask }, smoothingSettings);
    // The untimed render leaves the history, so that every timed one draws all its passes.
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, figureName(row, "Vx"));
}

void smoothingRaw(benchmark::State& state, const SBenchRgbaPicture& mask, const char* row)
{
    // Our frame, for the comparison with the plain passes': both drawn twice before it, so that
    // each blends with a history.
    const CScriptedSegmentation detection;
    CBenchEffectRenderer renderer("seg mask smoothing", { &mask }, smoothingSettings);
    CRawPasses passes(benchRawClip(mask), rawSmoothing(kClip, 0, mask.width, mask.height));
    if (!detection.registered() || !renderer.render() || !renderer.render() || !passes.ready()) {
        state.SkipWithError("the frames could not be drawn to compare");
        return;
    }
    if (!QelBenchBeginExternalGL(state))
        return;
    passes.draw();
    QelBenchContext()->EndExternalGL();
    benchTimeMatchedRawDraws(state, passes, renderer.output()->GetTexture(), mask.width, mask.height,
        std::string("Segmentation/") + row, [](const std::vector<std::uint8_t>&) {});
}

const SBenchRgbaPicture& framePicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kMaskWidth, kMaskHeight, [](int x, int y, std::uint8_t rgba[4]) {
              rgba[0] = std::uint8_t(60 + (x * 150) / kMaskWidth);
              rgba[1] = std::uint8_t(200 - (y * 120) / kMaskHeight);
              rgba[2] = std::uint8_t(90 + 40 * std::sin(x * 0.01) * std::cos(y * 0.013));
              rgba[3] = 255;
          });
    return picture;
}

// A host RGBA frame of the mask's size, the frame detection runs on; null when it cannot be made.
CVxComPtr<IVxVideoFrame> detectionFrame()
{
    IVxVideoFrameAllocator* made = nullptr;
    if (VxCreateHostVideoFrameAllocator(nullptr, 64, &made) != VxResultSuccess)
        return {};
    const CVxComPtr<IVxVideoFrameAllocator> allocator(made);
    IVxVideoFrame* frame = nullptr;
    allocator->AllocateVideoFrame(VxPixelFormatRGBA,
        { std::uint32_t(CScriptedSegmentation::kMaskColumns), std::uint32_t(CScriptedSegmentation::kMaskRows), 0, 0 },
        { 1, 1 }, { 1, 1 }, 0, &frame);
    return CVxComPtr<IVxVideoFrame>(frame);
}

void segmentationOurs(benchmark::State& state)
{
    CScriptedSegmentation detection;
    CBenchEffectRenderer renderer("segmentation", { &framePicture() }, nullptr);
    const CVxComPtr<IVxVideoFrame> handed = detectionFrame();
    IVxDetectionDataConsumer* consumer = nullptr;
    if (!detection.registered() || !handed || !renderer.effectContext()
        || renderer.effectContext()->QueryInterface(
               IID_IVxSegmentationDetectionData, reinterpret_cast<void**>(&consumer))
            < 0) {
        state.SkipWithError("no scripted detection");
        return;
    }
    const CVxComPtr<IVxDetectionDataConsumer> held(consumer);
    consumer->SetDetectionData(handed.get());
    // The untimed render leaves the smoothing's history, as every later frame of a clip finds it.
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, figureName("Person1080p", "Vx"));
    consumer->SetDetectionData(nullptr);
}

// The floor of the segmentation's own passes: the mask copied and smoothed at its size, drawn
// into the 1920 x 1080 output and a full-frame read in place of the cut-out's blended copy of the
// input.
void segmentationRaw(benchmark::State& state)
{
    static const SBenchRgbaPicture mask
        = personMask(CScriptedSegmentation::kMaskColumns, CScriptedSegmentation::kMaskRows);
    std::vector<SRawPass> passes { { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", mask.width, mask.height,
        { { 0, kClip } }, {} } };
    for (SRawPass& pass : rawSmoothing(0, 1, mask.width, mask.height))
        passes.push_back(std::move(pass));
    const int smoothed = int(passes.size()) - 1;
    passes.push_back({ kQuadVertexStage, "SegmentationCopy.frag.zvc", kMaskWidth, kMaskHeight, { { 1, smoothed } },
        CStd140Block().whole(0).bytes() });
    passes.push_back(
        { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", kMaskWidth, kMaskHeight, { { 0, smoothed + 1 } }, {} });
    passes.back().nearest = true;
    drawRawPasses(state, mask, std::move(passes), "Person1080p");
}

CVxRefPtr<CVxHumanMaskLandmarks> benchFace()
{
    return outlinedFaceLandmarks(kMaskWidth, kMaskHeight, 300);
}

// Type 11, the whole face under a feather of 200.
constexpr std::int32_t kFaceMaskType = 11;
constexpr float kFaceMaskFeather = 200;

std::function<void(IVxEffectSettings&)> faceMaskSettings(const CVxRefPtr<CVxHumanMaskLandmarks>& face)
{
    return [face](IVxEffectSettings& settings) {
        settings.SetMenuParam(100, kFaceMaskType);
        settings.SetObjectParam(200, face.get());
    };
}

void humanMaskOurs(benchmark::State& state)
{
    const CVxRefPtr<CVxHumanMaskLandmarks> face = benchFace();
    CBenchEffectRenderer renderer("human mask", { &framePicture() }, faceMaskSettings(face));
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, figureName("FaceMask1080p", "Vx"));
}

// The shape mask's draws of the type's face region in plain GL calls: its meshes, built once as
// the shape mask builds them, uploaded and drawn with maximum blending into a cleared target.
class CRawFaceMask {
public:
    CRawFaceMask()
        : m_context(QelBenchContext())
    {
        if (!m_context)
            return;
        const CVxRefPtr<CVxHumanMaskLandmarks> face = benchFace();
        CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
        const SVxHumanMaskRegion* region = VxFindHumanMaskRegion(8);
        const CVxHumanMaskEffect::SMaskType* type = CVxHumanMaskEffect::FindMaskType(kFaceMaskType);
        if (!region || !type || type->layers.size() != 1 || type->layers[0].regions != std::vector<std::int32_t> { 8 }
            || type->layers[0].featherWidth != kFaceMaskFeather)
            return;
        VxAddFaceOutlineRegion(*info, face.get(), *region);
        SVxShapeMaskRenderParams params;
        params.imagePosition = { std::uint32_t(kMaskWidth), std::uint32_t(kMaskHeight), 0, 0 };
        params.featherWidth = kFaceMaskFeather;
        params.regionInfo = info.get();
        CVxShapeMaskGeometry::BuildMeshes(params);
        m_meshes = params.meshes;
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/MaskGenerator.vert.zvc", QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/MaskGenerator.frag.zvc", QelSlotFragment, 0));
        SQelVertexLayout layout;
        const SQelVertexBinding binding { 3 * sizeof(float), QelStepPerVertex, 1 };
        const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 0, 8, 0, 1, -1 } };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(attributes, attributes + 2);
        desc.SetVertexLayout(layout);
        desc.topology = QelTriangleList;
        m_pipeline.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_target.reset(
            m_context->CreateTexture(QelFormatRGBA8, { kMaskWidth, kMaskHeight }, 1, QelTextureRenderTarget));
        if (m_meshes.empty() || !m_pipeline || !m_pipeline->IsValid() || !m_target || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glGenBuffers(2, m_buffers.data());
        m_context->EndExternalGL();
        m_ready = true;
    }
    ~CRawFaceMask()
    {
        if (!m_ready || !m_context->BeginExternalGL())
            return;
        m_context->GL()->glDeleteBuffers(2, m_buffers.data());
        m_context->EndExternalGL();
    }
    CRawFaceMask(const CRawFaceMask&) = delete;
    CRawFaceMask& operator=(const CRawFaceMask&) = delete;

    bool ready() const { return m_ready; }
    GLuint target() const { return static_cast<const CQelOglTexture*>(m_target.get())->GetName(); }
    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target(), 0);
        gl->glViewport(0, 0, kMaskWidth, kMaskHeight);
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glUseProgram(static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram()->program);
        gl->glEnable(GL_BLEND);
        gl->glBlendEquation(GL_MAX);
        gl->glBlendFunc(GL_ONE, GL_ONE);
        for (const SVxMaskMesh& mesh : m_meshes) {
            gl->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
            gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(),
                GL_DYNAMIC_DRAW);
            gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
            gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                mesh.indices.data(), GL_DYNAMIC_DRAW);
            gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 12, nullptr);
            gl->glEnableVertexAttribArray(0);
            gl->glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 12, reinterpret_cast<const GLvoid*>(std::uintptr_t(8)));
            gl->glEnableVertexAttribArray(1);
            gl->glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        gl->glDisable(GL_BLEND);
        gl->glFinish();
    }

private:
    CQelOglContext* m_context;
    std::vector<SVxMaskMesh> m_meshes;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    CVxRefPtr<CQelTexture> m_target;
    std::array<GLuint, 2> m_buffers {};
    bool m_ready = false;
};

void humanMaskRaw(benchmark::State& state)
{
    // Our frame, for the comparison with the plain draws'.
    const CVxRefPtr<CVxHumanMaskLandmarks> face = benchFace();
    CBenchEffectRenderer renderer("human mask", { &framePicture() }, faceMaskSettings(face));
    CRawFaceMask mask;
    if (!renderer.render() || !mask.ready()) {
        state.SkipWithError("the frames could not be drawn to compare");
        return;
    }
    benchTimeMatchedRawDraws(state, mask, renderer.output()->GetTexture(), kMaskWidth, kMaskHeight,
        "Segmentation/FaceMask1080p", [](const std::vector<std::uint8_t>&) {});
}

[[maybe_unused]] const bool kRegistered = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> rows[] = {
        { "GuideFilter/Vx", guideFilterOurs },
        { "GuideFilter/GL", guideFilterRaw },
        { "MaskSmoothing/Vx", [](benchmark::State& state) { smoothingOurs(state, smoothingMask(), "MaskSmoothing"); } },
        { "MaskSmoothing/GL", [](benchmark::State& state) { smoothingRaw(state, smoothingMask(), "MaskSmoothing"); } },
        { "MaskSmoothing720p/Vx",
            [](benchmark::State& state) { smoothingOurs(state, smoothingMask720p(), "MaskSmoothing720p"); } },
        { "MaskSmoothing720p/GL",
            [](benchmark::State& state) { smoothingRaw(state, smoothingMask720p(), "MaskSmoothing720p"); } },
        { "Person1080p/Vx", segmentationOurs },
        { "Person1080p/GL", segmentationRaw },
        { "FaceMask1080p/Vx", humanMaskOurs },
        { "FaceMask1080p/GL", humanMaskRaw },
    };
    for (const auto& [name, run] : rows)
        benchmark::RegisterBenchmark((std::string("Segmentation/") + name).c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

} // namespace
