#pragma once

// An effect's passes in plain GL calls on the benchmarks' back end: its own baked programs over a
// full-frame strip into targets of the given sizes, with the same uniforms, so that a benchmark's
// ratio shows what the framework adds to the shaders' work.
#include "BenchMemberUniforms.h"
#include "CQelOglComputePipelineState.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglTexture.h"
#include "CVxOpenGLFunctionTable.h"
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
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where a plain pass reads a texture from: the clip, a picture of the passes' own (kPicture - i for
// the i-th), or the target of an earlier pass.
constexpr int kClip = -1;
constexpr int kPicture = -2;

// The clip as the plain passes take it, bottom row first: the effects read their uploaded input
// through a quad that turns its rows upright.
inline SBenchRgbaPicture benchRawClip(const SBenchRgbaPicture& clip)
{
    return SBenchRgbaPicture::generate(clip.width, clip.height, [&](int x, int y, std::uint8_t rgba[4]) {
        const std::size_t at = (std::size_t(clip.height - 1 - y) * std::size_t(clip.width) + std::size_t(x)) * 4;
        std::copy_n(&clip.bytes[at], 4, rgba);
    });
}
constexpr const char* kQuadVertexStage = "DrawIdentityTexture2DCommon.vert.zvc";

// Replace: the target takes the pass's colour. Over: laid over what the target holds, premultiplied,
// as a compositor's normal layer. ByTargetAlpha: the colour weighed by the target's alpha, which
// stays, as a line drawn on a frame's shape.
enum class ERawBlend { Replace, Over, ByTargetAlpha };

// One full-frame pass of an effect in plain GL calls: a program of the effect's baked stages over a
// quad of (position, texture coordinate) pairs into a target of its own.
struct SRawPass {
    std::string vertexStage;
    std::string fragmentStage;
    int width;
    int height;
    // The source of each sampler binding, read with linear filtering unless nearest.
    std::vector<std::pair<std::int32_t, int>> textures;
    // The uniform block at binding 0; empty for none.
    std::vector<std::uint8_t> uniforms;
    // The passes' shared storage buffers (by index) at each binding, for the passes that read or
    // write a grid.
    std::vector<std::pair<std::int32_t, int>> storage {};
    // The texture coordinates each vertex hands on: 1, or 3 for the three-texture stages.
    int coordinates = 1;
    bool nearest = false;
    // A second block at binding 1, for the passes that read two; empty for none.
    std::vector<std::uint8_t> secondUniforms {};
    // The earlier pass whose target this one draws into instead of its own; -1 for its own.
    int into = -1;
    // How the pass's colour meets what the target holds.
    ERawBlend blend = ERawBlend::Replace;
    // The rectangle (left, bottom, width, height) of its target the pass draws into, the rest
    // cleared to transparent, as a frame placed on a grown one; empty for the whole target.
    std::optional<std::array<int, 4>> placed {};
    // A dispatch of fragmentStage as a compute stage in these work groups rather than a draw, its
    // target unused; all zero for a draw.
    std::array<GLuint, 3> groups {};
    // The sources a compute stage reads as RGBA8 images at each binding.
    std::vector<std::pair<std::int32_t, int>> images {};

    bool compute() const { return groups[0] != 0; }
};

// An effect's passes made ready, then drawn one after the other and waited for.
class CRawPasses {
public:
    // The pictures, uploaded as they are, for the passes that read a table of the effect's; the
    // storage buffers' first contents, for the passes that share a grid.
    CRawPasses(const SBenchRgbaPicture& clip, std::vector<SRawPass> passes,
        const std::vector<SBenchRgbaPicture>& pictures = {}, const std::vector<std::vector<float>>& storage = {})
        : m_context(QelBenchContext())
        , m_passes(std::move(passes))
    {
        if (!m_context)
            return;
        m_clip = uploaded(clip);
        if (!m_clip)
            return;
        for (const SBenchRgbaPicture& picture : pictures) {
            m_pictures.push_back(uploaded(picture));
            if (!m_pictures.back())
                return;
        }
        for (const SRawPass& pass : m_passes) {
            m_targets.emplace_back(
                m_context->CreateTexture(QelFormatRGBA8, { pass.width, pass.height }, 1, QelTextureRenderTarget));
            if (pass.compute()) {
                SQelComputePipelineDesc desc;
                desc.stage = LoadQelShaderStage(CVxString(":/shaders/") + pass.fragmentStage.c_str(), QelSlotCompute, 0);
                m_computes.emplace_back(m_context->CreateComputePipelineState(&desc));
                m_pipelines.emplace_back();
                if (!m_computes.back() || !m_computes.back()->IsValid() || !m_targets.back())
                    return;
                continue;
            }
            SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
            desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + pass.vertexStage.c_str(), QelSlotVertex, 0));
            desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + pass.fragmentStage.c_str(), QelSlotFragment, 0));
            SQelVertexLayout layout;
            const SQelVertexBinding binding { 8 * (pass.coordinates + 1), QelStepPerVertex, 1 };
            std::vector<SQelVertexAttribute> attributes;
            for (int pair = 0; pair <= pass.coordinates; ++pair)
                attributes.push_back({ 1, 8 * pair, 0, pair, -1 });
            layout.SetBindings(&binding, &binding + 1);
            layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
            desc.SetVertexLayout(layout);
            m_pipelines.emplace_back(m_context->CreateGraphicsPipelineState(&desc));
            m_computes.emplace_back();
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
            for (const auto& [buffer, block] :
                { std::pair { buffers[0], &pass.uniforms }, { buffers[1], &pass.secondUniforms } }) {
                // At least one vec4, the rest zero: a block shorter than its declaration reads zeros.
                std::vector<std::uint8_t> bytes = *block;
                bytes.resize(std::max<std::size_t>(bytes.size(), 16));
                gl->glBindBuffer(GL_UNIFORM_BUFFER, buffer);
                gl->glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
            }
            m_uniforms.push_back(buffers[0]);
            m_secondUniforms.push_back(buffers[1]);
        }
        m_storage.resize(storage.size());
        gl->glGenBuffers(GLsizei(m_storage.size()), m_storage.data());
        for (std::size_t i = 0; i < storage.size(); ++i) {
            gl->glBindBuffer(GL_SHADER_STORAGE_BUFFER, m_storage[i]);
            gl->glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(storage[i].size() * sizeof(float)),
                storage[i].data(), GL_DYNAMIC_COPY);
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
        gl->glDeleteBuffers(GLsizei(m_secondUniforms.size()), m_secondUniforms.data());
        gl->glDeleteSamplers(GLsizei(m_samplers.size()), m_samplers.data());
        m_context->EndExternalGL();
    }
    CRawPasses(const CRawPasses&) = delete;
    CRawPasses& operator=(const CRawPasses&) = delete;

    bool ready() const { return m_ready; }
    // The GL name of the texture the last pass draws into.
    GLuint target() const { return nameOf(targetOf(m_passes.size() - 1)); }
    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        for (std::size_t i = 0; i < m_passes.size(); ++i) {
            const SRawPass& pass = m_passes[i];
            if (pass.compute()) {
                dispatch(i);
                continue;
            }
            gl->glBindBuffer(GL_ARRAY_BUFFER, m_vertices[pass.coordinates == 1 ? 0 : 1]);
            const GLsizei stride = 8 * (pass.coordinates + 1);
            for (GLuint pair = 0; pair <= GLuint(pass.coordinates); ++pair) {
                gl->glVertexAttribPointer(
                    pair, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const GLvoid*>(std::uintptr_t(8 * pair)));
                gl->glEnableVertexAttribArray(pair);
            }
            const SQelOglProgram* program
                = static_cast<CQelOglGraphicsPipelineState*>(m_pipelines[i].get())->GetProgram();
            gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nameOf(targetOf(i)), 0);
            if (pass.placed) {
                gl->glClearColor(0, 0, 0, 0);
                gl->glClear(GL_COLOR_BUFFER_BIT);
                const auto& [left, bottom, width, height] = *pass.placed;
                gl->glViewport(left, bottom, width, height);
            } else {
                gl->glViewport(0, 0, pass.width, pass.height);
            }
            if (pass.blend == ERawBlend::Over) {
                gl->glEnable(GL_BLEND);
                gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else if (pass.blend == ERawBlend::ByTargetAlpha) {
                gl->glEnable(GL_BLEND);
                gl->glBlendFuncSeparate(GL_DST_ALPHA, GL_ZERO, GL_ZERO, GL_ONE);
            } else {
                gl->glDisable(GL_BLEND);
            }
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
            benchSetMemberUniforms(*m_context->GL(), *program, 0, pass.uniforms);
            gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_uniforms[i]);
            if (!pass.secondUniforms.empty())
                gl->glBindBufferBase(GL_UNIFORM_BUFFER, 1, m_secondUniforms[i]);
            bindStorage(pass);
            gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        gl->glDisable(GL_BLEND);
        gl->glFinish();
    }

private:
    void bindStorage(const SRawPass& pass)
    {
        for (const auto& [binding, buffer] : pass.storage)
            m_context->GL()->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, GLuint(binding), m_storage[std::size_t(buffer)]);
    }
    // The compute pass, made visible to every later read.
    void dispatch(std::size_t i)
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        const SRawPass& pass = m_passes[i];
        const SQelOglProgram* program = static_cast<CQelOglComputePipelineState*>(m_computes[i].get())->GetProgram();
        gl->glUseProgram(program->program);
        benchSetMemberUniforms(*gl, *program, 0, pass.uniforms);
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_uniforms[i]);
        for (const auto& [binding, source] : pass.images)
            gl->glBindImageTexture(GLuint(binding), nameOf(source), 0, GL_FALSE, 0, GL_READ_ONLY, GL_RGBA8);
        bindStorage(pass);
        gl->glDispatchCompute(pass.groups[0], pass.groups[1], pass.groups[2]);
        gl->glMemoryBarrier(GL_ALL_BARRIER_BITS);
    }
    CVxRefPtr<CQelTexture> uploaded(const SBenchRgbaPicture& picture)
    {
        CVxRefPtr<CQelTexture> texture(
            m_context->CreateTexture(QelFormatRGBA8, { picture.width, picture.height }, 1, 0));
        if (!texture
            || !m_context->UploadTextureImage(texture.get(), picture.bytes.data(), picture.width * 4, 0, 0,
                std::uint32_t(picture.width), std::uint32_t(picture.height), 0, 0))
            return {};
        return texture;
    }
    int targetOf(std::size_t pass) const { return m_passes[pass].into >= 0 ? m_passes[pass].into : int(pass); }
    GLuint nameOf(int source) const
    {
        const CQelTexture* texture = source == kClip ? m_clip.get()
            : source <= kPicture                     ? m_pictures[std::size_t(kPicture - source)].get()
                                                     : m_targets[std::size_t(source)].get();
        return static_cast<const CQelOglTexture*>(texture)->GetName();
    }

    CQelOglContext* m_context;
    std::vector<SRawPass> m_passes;
    CVxRefPtr<CQelTexture> m_clip;
    std::vector<CVxRefPtr<CQelTexture>> m_pictures;
    // Each pass's pipeline of the two kinds, the other null.
    std::vector<CVxRefPtr<CQelGraphicsPipelineState>> m_pipelines;
    std::vector<CVxRefPtr<CQelComputePipelineState>> m_computes;
    std::vector<CVxRefPtr<CQelTexture>> m_targets;
    // The strips with one and with three texture coordinates.
    std::array<GLuint, 2> m_vertices {};
    std::vector<GLuint> m_uniforms;
    // The storage buffers the passes share.
    std::vector<GLuint> m_storage;
    std::vector<GLuint> m_secondUniforms;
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

// Draws once untimed, then once on every iteration of the state, inside one bracket of plain GL
// calls; the clock returned started after the first draw. Empty, with the benchmark skipped, when
// the draws were not made ready or the bracket cannot be opened.
template <typename Draw> std::optional<CBenchClock> benchTimeRawDraws(benchmark::State& state, bool ready, Draw&& draw)
{
    if (!ready) {
        state.SkipWithError("no plain GL passes");
        return std::nullopt;
    }
    if (!QelBenchBeginExternalGL(state))
        return std::nullopt;
    draw();
    std::optional<CBenchClock> clock(std::in_place);
    for (auto _ : state)
        draw();
    QelBenchContext()->EndExternalGL();
    return clock;
}
