// The effects that once took several times the median effect's time, each rendering a 1280 x 720
// clip through the framework's render on llvmpipe, its inputs uploaded beforehand and the render
// timed until the GPU is done; beside a row's effect, where it has one, the same passes in plain GL
// calls (the effect's own programs, the same targets and uniforms), so that the ratio shows what
// the framework adds to the shaders' work:
//   SlowEffect/<row>/Vx   prints ms (wall milliseconds per frame);
//   SlowEffect/<row>/GL   prints ms and vx/gl, our time over the plain calls'.
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=SlowEffect
#include "CBenchEffectRenderer.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglTexture.h"
#include "CVxOpenGLFunctionTable.h"
#include "IVxEffectSettings.h"
#include "LoadQelShaderStage.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SBenchRgbaPicture.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "VxBenchFigures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Soft gradients with fine detail and a few bright highlights, opaque, as a photograph has.
const SBenchRgbaPicture& photoPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = (x - kWidth * 0.35) / (kWidth * 0.12);
              const double v = (y - kHeight * 0.4) / (kHeight * 0.15);
              const double shine = std::fmax(0.0, 1.0 - std::sqrt(u * u + v * v));
              const double detail = 12 * std::sin(x * 0.3) * std::cos(y * 0.27);
              rgba[0] = std::uint8_t(std::fmin(255.0, 170 + 40 * std::sin(y * 0.004) + detail + 85 * shine));
              rgba[1] = std::uint8_t(std::fmin(255.0, 110 + 30 * std::cos(x * 0.003) + detail + 145 * shine));
              rgba[2] = std::uint8_t(std::fmin(255.0, 90 + 60 * std::sin((x + y) * 0.002) + detail + 165 * shine));
              rgba[3] = 255;
          });
    return picture;
}

// A subject cut out of its background, premultiplied, for the effects that read alpha edges.
const SBenchRgbaPicture& cutOutPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const std::uint8_t* photo = &photoPicture().bytes[std::size_t(y * kWidth + x) * 4];
              const double u = (x - kWidth / 2.0) / (kHeight * 0.35);
              const double v = (y - kHeight * 0.6) / (kHeight * 0.5);
              const double alpha = std::fmin(std::fmax((1.0 - std::sqrt(u * u + v * v)) * 20.0, 0.0), 1.0);
              for (int c = 0; c < 3; ++c)
                  rgba[c] = std::uint8_t(std::lround(photo[c] * alpha));
              rgba[3] = std::uint8_t(std::lround(255 * alpha));
          });
    return picture;
}

// The clip moved 20 pixels since the last frame, as a keyframed position gives it.
void movedClip(IVxEffectSettings& settings)
{
    settings.SetFloatParam(1500, -20.0 / kWidth);
    settings.SetFloatParam(1600, -20.0 / kHeight);
}

// One full-frame pass in plain GL calls: a program of baked stages over a quad of (position,
// texture coordinate) pairs, its uniform block at binding 0 and the source texture with linear
// filtering, into a target of its own, waited for.
class CRawQuadPass {
public:
    CRawQuadPass(const char* vertexStage, const char* fragmentStage, const SBenchRgbaPicture& source,
        int targetWidth, int targetHeight, const std::vector<std::uint8_t>& uniforms)
        : m_context(QelBenchContext())
        , m_width(targetWidth)
        , m_height(targetHeight)
    {
        if (!m_context)
            return;
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + vertexStage, QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + fragmentStage, QelSlotFragment, 0));
        SQelVertexLayout layout;
        const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
        const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(std::begin(attributes), std::end(attributes));
        desc.SetVertexLayout(layout);
        m_pipeline.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_source.reset(m_context->CreateTexture(QelFormatRGBA8, { source.width, source.height }, 1, 0));
        m_target.reset(m_context->CreateTexture(
            QelFormatRGBA8, { targetWidth, targetHeight }, 1, QelTextureRenderTarget));
        if (!m_pipeline || !m_pipeline->IsValid() || !m_source || !m_target
            || !m_context->UploadTextureImage(m_source.get(), source.bytes.data(), source.width * 4, 0, 0,
                std::uint32_t(source.width), std::uint32_t(source.height), 0, 0))
            return;
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        const float quad[] = { -1, 1, 0, 1, -1, -1, 0, 0, 1, 1, 1, 1, 1, -1, 1, 0 };
        gl->glGenBuffers(1, &m_vertices);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        gl->glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        gl->glGenBuffers(1, &m_uniforms);
        gl->glBindBuffer(GL_UNIFORM_BUFFER, m_uniforms);
        gl->glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(uniforms.size()), uniforms.data(), GL_STATIC_DRAW);
        gl->glGenSamplers(1, &m_sampler);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_context->EndExternalGL();
        m_ready = true;
    }
    ~CRawQuadPass()
    {
        if (!m_ready || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteBuffers(1, &m_vertices);
        gl->glDeleteBuffers(1, &m_uniforms);
        gl->glDeleteSamplers(1, &m_sampler);
        m_context->EndExternalGL();
    }
    CRawQuadPass(const CRawQuadPass&) = delete;
    CRawQuadPass& operator=(const CRawQuadPass&) = delete;

    bool ready() const { return m_ready; }
    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
            static_cast<CQelOglTexture*>(m_target.get())->GetName(), 0);
        gl->glViewport(0, 0, m_width, m_height);
        gl->glUseProgram(program->program);
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, 0);
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glBindTexture(GL_TEXTURE_2D, static_cast<CQelOglTexture*>(m_source.get())->GetName());
        gl->glBindSampler(0, m_sampler);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_uniforms);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const GLvoid*>(std::uintptr_t(8)));
        gl->glEnableVertexAttribArray(0);
        gl->glEnableVertexAttribArray(1);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl->glFinish();
    }

private:
    CQelOglContext* m_context;
    int m_width;
    int m_height;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    CVxRefPtr<CQelTexture> m_source;
    CVxRefPtr<CQelTexture> m_target;
    GLuint m_vertices = 0;
    GLuint m_uniforms = 0;
    GLuint m_sampler = 0;
    bool m_ready = false;
};

// std140 bytes of floats and ints, in the order given.
std::vector<std::uint8_t> blockOf(std::initializer_list<float> values, std::size_t intIndex)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::size_t i = 0;
    for (const float value : values) {
        if (i == intIndex) {
            const std::int32_t whole = std::int32_t(value);
            std::memcpy(&bytes[i * 4], &whole, 4);
        } else {
            std::memcpy(&bytes[i * 4], &value, 4);
        }
        ++i;
    }
    return bytes;
}

// The zoom blur's direct pass at its default length of 50: the 1280 x 720 clip grown by the
// length on every side, sixteen taps towards the centre.
std::unique_ptr<CRawQuadPass> rawZoomBlur()
{
    constexpr int kGrownWidth = kWidth + 100;
    constexpr int kGrownHeight = kHeight + 100;
    const float texel = 1.0f / kGrownWidth;
    return std::make_unique<CRawQuadPass>("DrawQuadWithUniformInputs.vert.zvc", "ZoomBlur.frag.zvc", photoPicture(),
        kGrownWidth, kGrownHeight, blockOf({ 0.5f, 0.5f, texel, texel, 50.0f, 16.0f, 0.0f }, 5));
}

struct SSlowEffectRow {
    const char* name;
    const char* effect;
    const SBenchRgbaPicture& (*picture)();
    std::function<void(IVxEffectSettings&)> configure;
    // The same passes in plain GL calls; null where the row has none.
    std::unique_ptr<CRawQuadPass> (*raw)();
};

const std::vector<SSlowEffectRow>& rows()
{
    static const std::vector<SSlowEffectRow> kRows = {
        { "Matte", "matte", photoPicture, [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.5); }, nullptr },
        { "OuterGlow", "outer glow", photoPicture, nullptr, nullptr },
        { "AlphaGlow", "alpha glow", cutOutPicture,
            [](IVxEffectSettings& s) {
                s.SetFloatParam(200, 0.5);
                s.SetFloatParam(300, 0.25);
            },
            nullptr },
        { "CarMotionBlur", "car motion blur", photoPicture, nullptr, nullptr },
        { "PixelMotionBlur", "pixel motion blur", photoPicture, movedClip, nullptr },
        { "ZoomBlur", "zoom blur", photoPicture, nullptr, rawZoomBlur },
        { "ZoomBlurMipmap", "zoom blur", photoPicture,
            [](IVxEffectSettings& s) {
                s.SetFloatParam(100, 200.0);
                s.SetBooleanParam(400, true);
            },
            nullptr },
    };
    return kRows;
}

std::string figureName(const SSlowEffectRow& row, const char* side)
{
    return std::string("SlowEffect/") + row.name + "/" + side;
}

void finishRow(benchmark::State& state, const CBenchClock& clock, const std::string& figure)
{
    const double ms = clock.wallSeconds() * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["busy"] = clock.busyCores();
    benchRecordFigure(figure, 1000.0 / ms);
}

void runOurs(benchmark::State& state, const SSlowEffectRow& row)
{
    CBenchEffectRenderer renderer(row.effect, { &row.picture() }, row.configure);
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        finishRow(state, *clock, figureName(row, "Vx"));
}

void runRaw(benchmark::State& state, const SSlowEffectRow& row)
{
    const std::unique_ptr<CRawQuadPass> pass = row.raw();
    if (!pass->ready() || !QelBenchBeginExternalGL(state)) {
        state.SkipWithError("no plain GL pass");
        return;
    }
    pass->draw();
    const CBenchClock clock;
    for (auto _ : state)
        pass->draw();
    QelBenchContext()->EndExternalGL();
    finishRow(state, clock, figureName(row, "GL"));
    benchReportRatio(state, "vx/gl", figureName(row, "GL"), figureName(row, "Vx"));
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SSlowEffectRow& row : rows()) {
        benchmark::RegisterBenchmark(figureName(row, "Vx").c_str(), runOurs, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (row.raw) {
            benchmark::RegisterBenchmark(figureName(row, "GL").c_str(), runRaw, row)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
