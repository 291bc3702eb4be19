// Ten thousand particles over a 1280 x 720 frame through "particle", beside the same particles
// drawn as instanced quads in plain GL calls (the effect's own programs, sprite and premultiplied
// blending; each particle's birth record an instance, the frame copied in first), both waited for:
//   Particles720p/Vx   the emitter advanced a frame, its vertices filled and drawn; prints ms;
//   Particles720p/GL   the instances uploaded and drawn; prints ms and vx/gl, and of one frame the
//                      pixels that differ between the two sides ("differing") and the pixels the
//                      particles reach ("covered").
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 0,1 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=Particles720p
#include "BenchMemberUniforms.h"
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFolder.h"
#include "CBenchRawGlObjects.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CVxMatrix4x4.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxParticleEmitter.h"
#include "CVxParticleSystemContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SBenchRgbaPicture.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "VxBenchFigures.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 32;
// 5000 a second living two seconds: 10k alive once the effect has caught up from its start to the
// first timed frame.
constexpr int kFirstFrameMs = 3000;
constexpr int kFrameMs = 33;
constexpr std::int64_t kEndUs = 3600LL * 1000000;

// A flat frame, so that the copy under the particles does not depend on which way up it lands.
const SBenchRgbaPicture& particleFrame()
{
    static const SBenchRgbaPicture picture = SBenchRgbaPicture::generate(kWidth, kHeight, [](int, int, std::uint8_t rgba[4]) {
        rgba[0] = 24;
        rgba[1] = 32;
        rgba[2] = 48;
        rgba[3] = 255;
    });
    return picture;
}

// A hard-edged white disc on transparent black: the same texels whether or not a loader
// premultiplies them.
const SBenchRgbaPicture& particleSprite()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kSpriteSize, kSpriteSize, [](int x, int y, std::uint8_t rgba[4]) {
              const double u = x + 0.5 - kSpriteSize / 2.0;
              const double v = y + 0.5 - kSpriteSize / 2.0;
              const std::uint8_t level = u * u + v * v < kSpriteSize * kSpriteSize / 4.0 ? 255 : 0;
              rgba[0] = rgba[1] = rgba[2] = rgba[3] = level;
          });
    return picture;
}

// The sprite written where the effect's description reads it.
class CParticleFolder {
public:
    CParticleFolder()
        : m_folder("tarnelo-particles")
    {
        const SBenchRgbaPicture& sprite = particleSprite();
        const QImage image(sprite.bytes.data(), sprite.width, sprite.height, sprite.width * 4, QImage::Format_RGBA8888);
        m_saved = image.save(QString::fromStdString(m_folder.path() + "/dot.png"));
    }
    bool saved() const { return m_saved; }
    const std::string& path() const { return m_folder.path(); }

private:
    CBenchFolder m_folder;
    bool m_saved = false;
};

const char* const kParticleSystem
    = "<particleSystem sceneWidth=\"1280\" sceneHeight=\"720\"><emitter emitRate=\"5000\" lifeSpan=\"2000\""
      " size=\"18\" endSize=\"8\" width=\"1280\" height=\"720\" source=\"dot.png\" color=\"1,0.6,0.3,0.8\">"
      "<velocity angle=\"0\" angleVariation=\"360\" magnitude=\"40\" magnitudeVariation=\"20\"/>"
      "<acceleration type=\"point\" x=\"0\" y=\"-15\"/></emitter></particleSystem>";

void setFrameTime(IVxEffectSettings& settings, int ms)
{
    settings.SetTimes(std::int64_t(ms) * 1000, 0, kEndUs);
}

// "particle" over the flat frame, its time moved on by a frame before each render.
class CParticleEffect {
public:
    explicit CParticleEffect(const CParticleFolder& folder)
        : m_renderer("particle", { &particleFrame() }, [&folder](IVxEffectSettings& settings) {
            settings.SetStringParam(110, CVxString(kParticleSystem));
            settings.SetStringParam(120, CVxString(folder.path().c_str()));
            setFrameTime(settings, 0);
        })
    {
    }
    CBenchEffectRenderer& renderer() { return m_renderer; }
    // Renders the start and then the first timed frame, two lives later, which the emitter
    // catches up to; false, with the renderer's error set, when a render fails.
    bool renderFirst()
    {
        if (!m_renderer.render())
            return false;
        setFrameTime(*m_renderer.settings(), m_timeMs);
        return m_renderer.render();
    }
    int timeMs() const { return m_timeMs; }
    bool renderNext()
    {
        m_timeMs += kFrameMs;
        setFrameTime(*m_renderer.settings(), m_timeMs);
        return m_renderer.render();
    }
    CVxParticleEmitter* emitter() const
    {
        auto* context = dynamic_cast<CVxParticleSystemContext*>(m_renderer.effectContext());
        return context && context->emitters().size() == 1 ? context->emitters()[0].get() : nullptr;
    }

private:
    CBenchEffectRenderer m_renderer;
    int m_timeMs = kFirstFrameMs;
};

// The emitter's particles as instances: position, birth time, life, start and end size, velocity,
// acceleration and colour, as the effect writes them into each of a quad's vertices.
constexpr int kInstanceFloats = 14;

std::vector<float> instancesOf(const CVxParticleEmitter& emitter)
{
    std::vector<float> instances;
    instances.reserve(emitter.particles().size() * kInstanceFloats);
    for (const std::unique_ptr<SVxParticle>& p : emitter.particles()) {
        instances.insert(instances.end(),
            { p->position[0], p->position[1], p->birthTime, p->lifeTime, p->startSize, p->endSize, p->velocity[0],
                p->velocity[1], p->acceleration[0], p->acceleration[1] });
        for (const std::uint8_t channel : p->color)
            instances.push_back(float(channel) / 255.0f);
    }
    return instances;
}

// The particles of one frame as instanced quads in plain GL calls, through the effect's simple
// programs: the frame blitted into the target, the instances uploaded, one instanced strip drawn
// with premultiplied blending.
class CRawParticles {
public:
    CRawParticles(std::vector<float> instances, float time, std::int32_t entryEffect)
        : m_context(QelBenchContext())
        , m_instances(std::move(instances))
    {
        if (!m_context || m_instances.empty())
            return;
        m_error = "the textures were not made";
        const SBenchRgbaPicture& frame = particleFrame();
        const SBenchRgbaPicture& sprite = particleSprite();
        m_clip.reset(m_context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, 0));
        m_sprite.reset(m_context->CreateTexture(QelFormatRGBA8, { kSpriteSize, kSpriteSize }, 1, 0));
        m_target.reset(m_context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        if (!m_clip || !m_sprite || !m_target
            || !m_context->UploadTextureImage(
                m_clip.get(), frame.bytes.data(), kWidth * 4, 0, 0, kWidth, kHeight, 0, 0)
            || !m_context->UploadTextureImage(
                m_sprite.get(), sprite.bytes.data(), kSpriteSize * 4, 0, 0, kSpriteSize, kSpriteSize, 0, 0))
            return;
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/ParticleSimple.vert.zvc", QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/ParticleSimple.frag.zvc", QelSlotFragment, 0));
        m_pipeline.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_error = "the particle program did not link";
        if (!m_pipeline || !m_pipeline->IsValid())
            return;
        m_context->FlushPendingUploads();
        m_error = "no bracket for plain GL calls";
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        m_objects.make(*gl, 4, 1);
        // The corners as the effect numbers them, each with its texture coordinate.
        const float corners[] = { 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 1, 1 };
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kCorners));
        gl->glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kInstances));
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instances.size() * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
        CVxMatrix4x4 projection;
        projection.ortho(-kWidth / 2.0f, kWidth / 2.0f, -kHeight / 2.0f, kHeight / 2.0f, -1, 1);
        if (const CVxMatrix4x4* correction = m_context->GetCorrectionMatrix())
            projection = *correction * projection;
        // The frame's block: the projection, the time, full opacity and no gain; the emitter's: its
        // entry effect.
        std::array<float, 20> frameBlock {};
        std::copy(projection.constData(), projection.constData() + 16, frameBlock.begin());
        frameBlock[16] = time;
        frameBlock[17] = 1;
        frameBlock[18] = 1;
        m_blocks[0].resize(sizeof frameBlock);
        std::memcpy(m_blocks[0].data(), frameBlock.data(), sizeof frameBlock);
        m_blocks[1].assign(16, 0);
        std::memcpy(m_blocks[1].data(), &entryEffect, sizeof entryEffect);
        for (std::size_t block = 0; block < m_blocks.size(); ++block) {
            gl->glBindBuffer(GL_UNIFORM_BUFFER, m_objects.buffer(kFrameBlock + block));
            gl->glBufferData(
                GL_UNIFORM_BUFFER, GLsizeiptr(m_blocks[block].size()), m_blocks[block].data(), GL_STATIC_DRAW);
        }
        m_context->EndExternalGL();
        m_error = nullptr;
    }

    // Null when the particles are ready to draw; else what failed.
    const char* error() const { return m_error; }
    GLuint target() const { return benchTextureName(m_target.get()); }
    std::size_t particles() const { return m_instances.size() / kInstanceFloats; }

    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_objects.framebuffer(0));
        gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, benchTextureName(m_clip.get()), 0);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target(), 0);
        gl->glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glViewport(0, 0, kWidth, kHeight);

        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kInstances));
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_instances.size() * sizeof(float)), m_instances.data());
        // Locations 0 to 3 per instance (position, birth data, motion, colour), 4 and 5 per corner.
        const GLint sizes[] = { 2, 4, 4, 4 };
        for (GLuint location = 0, offset = 0; location < 4; offset += GLuint(sizes[location]), ++location) {
            gl->glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                reinterpret_cast<const GLvoid*>(std::uintptr_t(offset * 4)));
            gl->glVertexAttribDivisor(location, 1);
            gl->glEnableVertexAttribArray(location);
        }
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kCorners));
        for (GLuint location = 4; location < 6; ++location) {
            gl->glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 16,
                reinterpret_cast<const GLvoid*>(std::uintptr_t((location - 4) * 8)));
            gl->glEnableVertexAttribArray(location);
        }
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glUseProgram(program->program);
        for (const SQelOglBlockBinding& block : program->blockBindings)
            gl->glUniformBlockBinding(program->program, block.blockIndex, GLuint(block.binding));
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_objects.buffer(kFrameBlock));
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 1, m_objects.buffer(kEmitterBlock));
        for (std::int32_t block = 0; block < 2; ++block)
            benchSetMemberUniforms(*gl, *program, block, m_blocks[std::size_t(block)]);
        gl->glActiveTexture(GL_TEXTURE2);
        gl->glBindTexture(GL_TEXTURE_2D, benchTextureName(m_sprite.get()));
        gl->glBindSampler(2, m_objects.sampler());
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glEnable(GL_BLEND);
        gl->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl->glBlendEquation(GL_FUNC_ADD);
        gl->glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particles()));
        gl->glDisable(GL_BLEND);
        for (GLuint location = 0; location < 6; ++location) {
            gl->glVertexAttribDivisor(location, 0);
            gl->glDisableVertexAttribArray(location);
        }
        gl->glFinish();
    }

private:
    enum { kCorners, kInstances, kFrameBlock, kEmitterBlock };

    CQelOglContext* m_context;
    std::vector<float> m_instances;
    CVxRefPtr<CQelTexture> m_clip;
    CVxRefPtr<CQelTexture> m_sprite;
    CVxRefPtr<CQelTexture> m_target;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    // The buffers above, the frame's read framebuffer and the sprite's sampler.
    CBenchRawGlObjects m_objects;
    // The frame's and the emitter's uniform blocks.
    std::array<std::vector<std::uint8_t>, 2> m_blocks;
    const char* m_error = "no particles to draw";
};

void particlesOurs(benchmark::State& state)
{
    const CParticleFolder folder;
    if (!folder.saved()) {
        state.SkipWithError("the sprite was not written");
        return;
    }
    CParticleEffect effect(folder);
    if (!effect.renderFirst()) {
        state.SkipWithError(effect.renderer().error().c_str());
        return;
    }
    const CBenchClock clock;
    for (auto _ : state) {
        if (!effect.renderNext()) {
            state.SkipWithError(effect.renderer().error().c_str());
            return;
        }
    }
    state.counters["particles"] = effect.emitter() ? double(effect.emitter()->particles().size()) : 0.0;
    benchFinishFrameRow(state, clock, "Particles720p/Vx");
}

void particlesRaw(benchmark::State& state)
{
    // One frame of the effect, whose particles and picture the plain calls are held to.
    const CParticleFolder folder;
    CParticleEffect effect(folder);
    if (!folder.saved() || !effect.renderFirst() || !effect.emitter()) {
        state.SkipWithError("no frame of the effect to draw beside");
        return;
    }
    CRawParticles raw(instancesOf(*effect.emitter()), float(effect.timeMs()) / 1000.0f,
        effect.emitter()->renderState().description->entryEffect);
    if (raw.error()) {
        state.SkipWithError(raw.error());
        return;
    }
    state.counters["particles"] = double(raw.particles());
    benchTimeMatchedRawDraws(state, raw, effect.renderer().output()->GetTexture(), kWidth, kHeight, "Particles720p",
        [&state](const std::vector<std::uint8_t>& drawn) {
            // The pixels the particles reach, so that a frame left empty on both sides shows.
            const std::vector<std::uint8_t> background(particleFrame().bytes.begin(), particleFrame().bytes.begin() + 4);
            state.counters["covered"] = benchDifferingPixels(drawn, background);
        });
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Particles720p/Vx", particlesOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Particles720p/GL", particlesRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
