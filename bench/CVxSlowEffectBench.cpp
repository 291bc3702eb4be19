// The effects that once took several times the median effect's time, each rendering a 1280 x 720
// clip through the framework's render on llvmpipe, its inputs uploaded beforehand and the render
// timed until the GPU is done; beside a row's effect, where it has one, the same passes in plain GL
// calls (the effect's and its sub-effects' own programs, targets of the same sizes, uniforms of the
// same settings), so that the ratio shows what the framework adds to the shaders' work. The outer
// glow has no such row: its passes are still changing.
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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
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

// Where a plain pass reads a texture from: the clip, or the target of an earlier pass.
constexpr int kClip = -1;
constexpr const char* kQuadVertexStage = "DrawIdentityTexture2DCommon.vert.zvc";

// One full-frame pass of an effect in plain GL calls: a program of the effect's baked stages over a
// quad of (position, texture coordinate) pairs into a target of its own.
struct SRawPass {
    const char* vertexStage;
    const char* fragmentStage;
    int width;
    int height;
    // The source of each sampler binding, read with linear filtering unless nearest.
    std::vector<std::pair<std::int32_t, int>> textures;
    // The uniform block at binding 0; empty for none.
    std::vector<std::uint8_t> uniforms;
    // A storage buffer of this many floats at binding 2, for the passes that read a grid.
    std::size_t storageFloats = 0;
    // The texture coordinates each vertex hands on: 1, or 3 for the three-texture stages.
    int coordinates = 1;
    bool nearest = false;
};

// An effect's passes made ready, then drawn one after the other and waited for.
class CRawPasses {
public:
    CRawPasses(const SBenchRgbaPicture& clip, std::vector<SRawPass> passes)
        : m_context(QelBenchContext())
        , m_passes(std::move(passes))
    {
        if (!m_context)
            return;
        m_clip.reset(m_context->CreateTexture(QelFormatRGBA8, { clip.width, clip.height }, 1, 0));
        if (!m_clip
            || !m_context->UploadTextureImage(m_clip.get(), clip.bytes.data(), clip.width * 4, 0, 0,
                std::uint32_t(clip.width), std::uint32_t(clip.height), 0, 0))
            return;
        for (const SRawPass& pass : m_passes) {
            SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
            desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + pass.vertexStage, QelSlotVertex, 0));
            desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + pass.fragmentStage, QelSlotFragment, 0));
            SQelVertexLayout layout;
            const SQelVertexBinding binding { 8 * (pass.coordinates + 1), QelStepPerVertex, 1 };
            std::vector<SQelVertexAttribute> attributes;
            for (int pair = 0; pair <= pass.coordinates; ++pair)
                attributes.push_back({ 1, 8 * pair, 0, pair, -1 });
            layout.SetBindings(&binding, &binding + 1);
            layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
            desc.SetVertexLayout(layout);
            m_pipelines.emplace_back(m_context->CreateGraphicsPipelineState(&desc));
            m_targets.emplace_back(
                m_context->CreateTexture(QelFormatRGBA8, { pass.width, pass.height }, 1, QelTextureRenderTarget));
            if (!m_pipelines.back() || !m_pipelines.back()->IsValid() || !m_targets.back())
                return;
        }
        m_context->FlushPendingUploads();
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        // A strip over the target, each texture coordinate spanning its texture.
        const float corners[4][4] = { { -1, 1, 0, 1 }, { -1, -1, 0, 0 }, { 1, 1, 1, 1 }, { 1, -1, 1, 0 } };
        for (std::size_t kind = 0; kind < m_vertices.size(); ++kind) {
            std::vector<float> strip;
            for (const auto& corner : corners) {
                strip.insert(strip.end(), { corner[0], corner[1] });
                for (std::size_t pair = 0; pair < 1 + 2 * kind; ++pair)
                    strip.insert(strip.end(), { corner[2], corner[3] });
            }
            gl->glGenBuffers(1, &m_vertices[kind]);
            gl->glBindBuffer(GL_ARRAY_BUFFER, m_vertices[kind]);
            gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(strip.size() * sizeof(float)), strip.data(), GL_STATIC_DRAW);
        }
        for (const SRawPass& pass : m_passes) {
            GLuint buffers[2] = {};
            gl->glGenBuffers(2, buffers);
            gl->glBindBuffer(GL_UNIFORM_BUFFER, buffers[0]);
            gl->glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(std::max<std::size_t>(pass.uniforms.size(), 16)),
                pass.uniforms.empty() ? nullptr : pass.uniforms.data(), GL_STATIC_DRAW);
            const std::vector<float> grid(std::max<std::size_t>(pass.storageFloats, 1), 0.5f);
            gl->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[1]);
            gl->glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
            m_uniforms.push_back(buffers[0]);
            m_storage.push_back(buffers[1]);
        }
        gl->glGenSamplers(2, m_samplers.data());
        for (std::size_t i = 0; i < m_samplers.size(); ++i) {
            const GLint filter = i == 0 ? GL_LINEAR : GL_NEAREST;
            gl->glSamplerParameteri(m_samplers[i], GL_TEXTURE_MIN_FILTER, filter);
            gl->glSamplerParameteri(m_samplers[i], GL_TEXTURE_MAG_FILTER, filter);
            gl->glSamplerParameteri(m_samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl->glSamplerParameteri(m_samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        m_context->EndExternalGL();
        m_ready = true;
    }
    ~CRawPasses()
    {
        if (!m_ready || !m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glDeleteBuffers(GLsizei(m_vertices.size()), m_vertices.data());
        gl->glDeleteBuffers(GLsizei(m_uniforms.size()), m_uniforms.data());
        gl->glDeleteBuffers(GLsizei(m_storage.size()), m_storage.data());
        gl->glDeleteSamplers(GLsizei(m_samplers.size()), m_samplers.data());
        m_context->EndExternalGL();
    }
    CRawPasses(const CRawPasses&) = delete;
    CRawPasses& operator=(const CRawPasses&) = delete;

    bool ready() const { return m_ready; }
    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        for (std::size_t i = 0; i < m_passes.size(); ++i) {
            const SRawPass& pass = m_passes[i];
            gl->glBindBuffer(GL_ARRAY_BUFFER, m_vertices[pass.coordinates == 1 ? 0 : 1]);
            const GLsizei stride = 8 * (pass.coordinates + 1);
            for (GLuint pair = 0; pair <= GLuint(pass.coordinates); ++pair) {
                gl->glVertexAttribPointer(
                    pair, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const GLvoid*>(std::uintptr_t(8 * pair)));
                gl->glEnableVertexAttribArray(pair);
            }
            const SQelOglProgram* program
                = static_cast<CQelOglGraphicsPipelineState*>(m_pipelines[i].get())->GetProgram();
            gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nameOf(int(i)), 0);
            gl->glViewport(0, 0, pass.width, pass.height);
            gl->glUseProgram(program->program);
            // Each texture on the unit of its binding, which the dialects without binding layouts
            // learn from their sampler uniforms.
            for (const auto& [binding, source] : pass.textures) {
                gl->glActiveTexture(GLenum(GL_TEXTURE0 + binding));
                gl->glBindTexture(GL_TEXTURE_2D, nameOf(source));
                gl->glBindSampler(GLuint(binding), m_samplers[pass.nearest ? 1 : 0]);
            }
            for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
                gl->glUniform1i(sampler.location, sampler.binding);
            setMemberUniforms(*program, pass.uniforms);
            gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_uniforms[i]);
            gl->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 2, m_storage[i]);
            gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        gl->glFinish();
    }

private:
    // The dialects without uniform blocks declare the block's members as plain uniforms; arrays
    // are of floats, 16 bytes apart in the block.
    void setMemberUniforms(const SQelOglProgram& program, const std::vector<std::uint8_t>& block)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        for (const SQelOglMemberUniform& member : program.memberUniforms) {
            const std::size_t count = std::size_t(std::max(member.arrayCount, 1));
            const std::size_t stride = member.arrayCount > 0 ? 16 : 4;
            if (member.blockBinding != 0 || std::size_t(member.offset) + stride * (count - 1) + 4 > block.size())
                continue;
            std::vector<float> values(std::max<std::size_t>(count, 4));
            if (member.arrayCount > 0) {
                for (std::size_t k = 0; k < count; ++k)
                    std::memcpy(&values[k], block.data() + member.offset + stride * k, 4);
            } else {
                std::memcpy(values.data(), block.data() + member.offset,
                    std::min<std::size_t>(16, block.size() - std::size_t(member.offset)));
            }
            // The back end's type codes: 1 to 4 floats, 14 an int.
            switch (member.type) {
            case 2:
                gl->glUniform2fv(member.location, 1, values.data());
                break;
            case 3:
                gl->glUniform3fv(member.location, 1, values.data());
                break;
            case 4:
                gl->glUniform4fv(member.location, 1, values.data());
                break;
            case 14: {
                GLint whole = 0;
                std::memcpy(&whole, values.data(), sizeof whole);
                gl->glUniform1i(member.location, whole);
                break;
            }
            default:
                gl->glUniform1fv(member.location, GLsizei(count), values.data());
                break;
            }
        }
    }
    GLuint nameOf(int source) const
    {
        const CQelTexture* texture = source == kClip ? m_clip.get() : m_targets[std::size_t(source)].get();
        return static_cast<const CQelOglTexture*>(texture)->GetName();
    }

    CQelOglContext* m_context;
    std::vector<SRawPass> m_passes;
    CVxRefPtr<CQelTexture> m_clip;
    std::vector<CVxRefPtr<CQelGraphicsPipelineState>> m_pipelines;
    std::vector<CVxRefPtr<CQelTexture>> m_targets;
    // The strips with one and with three texture coordinates.
    std::array<GLuint, 2> m_vertices {};
    std::vector<GLuint> m_uniforms;
    std::vector<GLuint> m_storage;
    // Linear, nearest.
    std::array<GLuint, 2> m_samplers {};
    bool m_ready = false;
};

// A uniform block's bytes laid out as std140 lays out its members.
class CStd140Block {
public:
    CStd140Block& scalar(float value) { return put(4, { value }); }
    CStd140Block& whole(std::int32_t value)
    {
        float bits = 0;
        std::memcpy(&bits, &value, 4);
        return put(4, { bits });
    }
    CStd140Block& vec2(float x, float y) { return put(8, { x, y }); }
    CStd140Block& vec3(float x, float y, float z) { return put(16, { x, y, z }); }
    // Each element 16 bytes from the last.
    CStd140Block& array(const std::vector<float>& values)
    {
        for (const float value : values)
            put(16, { value });
        m_bytes.resize((m_bytes.size() + 15) / 16 * 16);
        return *this;
    }
    std::vector<std::uint8_t> bytes() const { return m_bytes; }

private:
    CStd140Block& put(std::size_t alignment, std::initializer_list<float> values)
    {
        m_bytes.resize((m_bytes.size() + alignment - 1) / alignment * alignment);
        for (const float value : values) {
            const std::size_t at = m_bytes.size();
            m_bytes.resize(at + 4);
            std::memcpy(&m_bytes[at], &value, 4);
        }
        return *this;
    }

    std::vector<std::uint8_t> m_bytes;
};

// A symmetric kernel's taps, unnormalised, from the centre out: exp(-i^2 / (2 sigma^2)).
std::vector<float> gaussianTaps(int count, float sigma)
{
    std::vector<float> taps;
    for (int i = 0; i < count; ++i)
        taps.push_back(std::exp(-float(i * i) / (2 * sigma * sigma)));
    return taps;
}

// The two passes of "gaussian blur" at a radius beyond its widest tier: 16 weights, each pass
// stepping radius / 15 pixels along its axis.
std::vector<SRawPass> rawGaussianBlur(int source, int first, int width, int height, float radius)
{
    const std::vector<float> weights = gaussianTaps(16, 7.5f);
    const float step = radius / 15;
    return {
        { kQuadVertexStage, "GaussianBlurSample4.frag.zvc", width, height, { { 1, source } },
            CStd140Block().array(weights).vec2(step / float(width), 0).bytes() },
        { kQuadVertexStage, "GaussianBlurSample4.frag.zvc", width, height, { { 1, first } },
            CStd140Block().array(weights).vec2(0, step / float(height)).bytes() },
    };
}

// The two passes of "inflation" of that many taps and spacing.
std::vector<SRawPass> rawInflation(int source, int first, int width, int height, int taps, float spacing)
{
    const char* stage = taps == 3 ? "InflationSample3.frag.zvc" : "InflationSample7.frag.zvc";
    std::vector<float> weights(std::size_t(taps), 0.5f);
    return {
        { kQuadVertexStage, stage, width, height, { { 1, source } },
            CStd140Block().array(weights).scalar(float(taps) / 2).scalar(0).vec2(spacing / float(width), 0).bytes() },
        { kQuadVertexStage, stage, width, height, { { 1, first } },
            CStd140Block().array(weights).scalar(float(taps) / 2).scalar(0).vec2(0, spacing / float(height)).bytes() },
    };
}

// A copy of a texture into a target of that size, with linear filtering.
SRawPass rawCopy(int source, int width, int height)
{
    return { kQuadVertexStage, "CopyTexture2DCommon.frag.zvc", width, height, { { 0, source } }, {} };
}

// The zoom blur's direct pass over the clip into a target of that size.
SRawPass rawZoomPass(int width, int height, float length)
{
    const float texel = 1.0f / float(width);
    return { "DrawQuadWithUniformInputs.vert.zvc", "ZoomBlur.frag.zvc", width, height, { { 1, kClip } },
        CStd140Block().vec2(0.5f, 0.5f).vec2(texel, texel).scalar(length).whole(16).scalar(0).bytes() };
}

std::vector<SRawPass> joined(std::vector<SRawPass> passes, const std::vector<SRawPass>& more)
{
    passes.insert(passes.end(), more.begin(), more.end());
    return passes;
}

// The matte at strength 0.5 and its default grid of 8 x 8 cells and 4 bins: its full-frame passes
// (the chromaticity estimates, the grid's slice, the maximum, the shine and the fill); the grid's
// work on its few cells is left out.
std::vector<SRawPass> rawMatte()
{
    const std::vector<std::uint8_t> block = CStd140Block()
                                                .whole(1)
                                                .scalar(0.5f)
                                                .scalar(15)
                                                .scalar(15.0f / kWidth)
                                                .scalar(15.0f / kHeight)
                                                .scalar(0.1f)
                                                .whole(8)
                                                .whole(8)
                                                .whole(4)
                                                .bytes();
    return {
        { kQuadVertexStage, "MatteMaxChrom.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} },
        { kQuadVertexStage, "MatteApproxMaxDiffuseChrom.frag.zvc", kWidth, kHeight, { { 0, kClip } }, {} },
        { "MatteDrawIdentity.vert.zvc", "MatteInterpolate.frag.zvc", kWidth, kHeight, { { 1, 1 } }, block, 8 * 8 * 4 },
        { kQuadVertexStage, "MatteMax.frag.zvc", kWidth, kHeight, { { 0, 0 }, { 1, 2 } }, {} },
        { kQuadVertexStage, "MatteShine.frag.zvc", kWidth, kHeight, { { 1, kClip }, { 2, 3 } }, block },
        { "MatteDrawIdentity.vert.zvc", "MatteFill.frag.zvc", kWidth, kHeight, { { 1, kClip }, { 2, 4 } }, block },
    };
}

// The alpha glow of intensity 0.5, widening 0.25 and radius 100 on the cut-out: the frame grown by
// the reach; its alpha edges, widened over seven taps, averaged down to a quarter in two halvings,
// blurred there, and added on through the three-texture strip.
std::vector<SRawPass> rawAlphaGlow()
{
    constexpr int kGrownWidth = 1488;
    constexpr int kGrownHeight = 934;
    const float spread = 0.25f * 20.0f / 1080.0f * float(kHeight);
    std::vector<SRawPass> passes { { kQuadVertexStage, "AlphaEdge.frag.zvc", kGrownWidth, kGrownHeight, { { 1, kClip } },
        CStd140Block().vec3(1, 1, 1).scalar(1).vec2(1.0f / kGrownWidth, 1.0f / kGrownHeight).scalar(0).scalar(0).bytes() } };
    passes = joined(passes, rawInflation(0, 1, kGrownWidth, kGrownHeight, 7, spread / 2));
    passes.push_back(rawCopy(2, kGrownWidth / 2, kGrownHeight / 2));
    passes.push_back(rawCopy(3, kGrownWidth / 4, kGrownHeight / 4));
    passes = joined(passes, rawGaussianBlur(4, 5, kGrownWidth / 4, kGrownHeight / 4, 25));
    SRawPass composite { "BlendWithMask.vert.zvc", "AlphaGlow.frag.zvc", kGrownWidth, kGrownHeight,
        { { 1, kClip }, { 3, 6 } }, CStd140Block().vec3(1, 1, 1).scalar(0.5f).bytes() };
    composite.coordinates = 3;
    passes.push_back(composite);
    return passes;
}

// The car motion blur at its defaults: the 30 % copy and the history's, the still mask over eight
// history textures, the mask at half size and widened there, averaged down to a quarter and blurred
// there, the zoom blur of the clip, and the blend through the mask.
std::vector<SRawPass> rawCarMotionBlur()
{
    constexpr int kSmallWidth = 384;
    constexpr int kSmallHeight = 216;
    std::vector<SRawPass> passes { rawCopy(kClip, kSmallWidth, kSmallHeight), rawCopy(0, kSmallWidth, kSmallHeight) };
    SRawPass still { kQuadVertexStage, "CarMotionBlur.frag.zvc", kSmallWidth, kSmallHeight, {},
        CStd140Block().vec2(1, 1).bytes() };
    for (std::int32_t binding = 1; binding <= 8; ++binding)
        still.textures.push_back({ binding, 1 });
    still.nearest = true;
    passes.push_back(still);
    passes.push_back(rawCopy(2, kWidth / 2, kHeight / 2));
    passes = joined(passes, rawInflation(3, 4, kWidth / 2, kHeight / 2, 3, 0.5f));
    passes.push_back(rawCopy(5, kWidth / 4, kHeight / 4));
    passes = joined(passes, rawGaussianBlur(6, 7, kWidth / 4, kHeight / 4, 25));
    passes.push_back(rawZoomPass(kWidth, kHeight, 40));
    SRawPass blend { "BlendWithMask.vert.zvc", "BlendWithMask.frag.zvc", kWidth, kHeight,
        { { 1, kClip }, { 2, 9 }, { 3, 8 } }, CStd140Block().scalar(0).bytes() };
    blend.coordinates = 3;
    passes.push_back(blend);
    return passes;
}

// The pixel motion blur of a clip moved (4, 7) pixels during the shutter: the copy into the
// padded frame, the blur along the motion and the placement, drawn as a copy.
std::vector<SRawPass> rawPixelMotionBlur()
{
    constexpr int kPaddedWidth = kWidth + 8;
    constexpr int kPaddedHeight = kHeight + 14;
    const float u = 4.0f / kPaddedWidth;
    const float v = 7.0f / kPaddedHeight;
    CStd140Block blur;
    blur.vec2(1.0f / kPaddedWidth, 1.0f / kPaddedHeight);
    for (int corner = 0; corner < 4; ++corner)
        blur.vec2(u, v);
    return {
        { kQuadVertexStage, "PixelMotionBlurCopy.frag.zvc", kPaddedWidth, kPaddedHeight, { { 1, kClip } },
            CStd140Block().scalar(u).scalar(1 - u).scalar(v).scalar(1 - v).scalar(1).bytes() },
        { kQuadVertexStage, "PixelMotionBlur.frag.zvc", kPaddedWidth, kPaddedHeight, { { 1, 0 } }, blur.bytes() },
        rawCopy(1, kPaddedWidth, kPaddedHeight),
    };
}

// The zoom blur's direct pass at its default length of 50: the clip grown by the length on every
// side, sixteen taps towards the centre.
std::vector<SRawPass> rawZoomBlur()
{
    return { rawZoomPass(kWidth + 100, kHeight + 100, 50) };
}

struct SSlowEffectRow {
    const char* name;
    const char* effect;
    const SBenchRgbaPicture& (*picture)();
    std::function<void(IVxEffectSettings&)> configure;
    // The same passes in plain GL calls; null where the row has none.
    std::vector<SRawPass> (*raw)();
};

const std::vector<SSlowEffectRow>& rows()
{
    static const std::vector<SSlowEffectRow> kRows = {
        { "Matte", "matte", photoPicture, [](IVxEffectSettings& s) { s.SetFloatParam(100, 0.5); }, rawMatte },
        { "OuterGlow", "outer glow", photoPicture, nullptr, nullptr },
        { "AlphaGlow", "alpha glow", cutOutPicture,
            [](IVxEffectSettings& s) {
                s.SetFloatParam(200, 0.5);
                s.SetFloatParam(300, 0.25);
            },
            rawAlphaGlow },
        { "CarMotionBlur", "car motion blur", photoPicture, nullptr, rawCarMotionBlur },
        { "PixelMotionBlur", "pixel motion blur", photoPicture, movedClip, rawPixelMotionBlur },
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
    CRawPasses passes(row.picture(), row.raw());
    if (!passes.ready() || !QelBenchBeginExternalGL(state)) {
        state.SkipWithError("no plain GL passes");
        return;
    }
    passes.draw();
    const CBenchClock clock;
    for (auto _ : state)
        passes.draw();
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
