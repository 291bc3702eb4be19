// "face mesh internal" with the eye-size description at full strength on a 1920 x 1080 frame,
// beside the same deformed grid drawn in plain GL calls (the effect's own programs, one indexed
// draw of the grid's triangles with the control points' block), both waited for:
//   FaceMesh1080p/Vx      the description combined, the face placed and the grid drawn; prints ms;
//   FaceMesh1080p/GL      the block uploaded and the grid drawn; prints ms and vx/gl, and of one
//                         frame the pixels that differ between the two sides ("differing") and the
//                         pixels the warp moved ("moved");
//   FaceMeshVertexUpdate  the per-frame update of the 119 control points on the processor: the
//                         description combined, the landmarks placed, the block written; prints ms.
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 0,1 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=FaceMesh
#include "BenchMemberUniforms.h"
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchRawGlObjects.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CVxFaceMeshGrid.h"
#include "CVxFaceMeshModel.h"
#include "CVxMatrix4x4.h"
#include "CVxOpenGLFunctionTable.h"
#include "FrontalFace.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SBenchRgbaPicture.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelOglProgram.h"
#include "VxBenchFigures.h"
#include "VxFaceMeshPlacement_p.h"
#include "VxGpuPass_p.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Landmark units to pixels: pupils 240 pixels apart.
constexpr float kFaceScale = 300;

const SBenchRgbaPicture& faceMeshPicture()
{
    static const SBenchRgbaPicture picture = SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
        const bool square = ((x / 24) ^ (y / 24)) & 1;
        rgba[0] = std::uint8_t(x * 255 / kWidth);
        rgba[1] = std::uint8_t(y * 255 / kHeight);
        rgba[2] = square ? 220 : 30;
        rgba[3] = 255;
    });
    return picture;
}

// The frontal face's landmarks in the detection image (the frame's size, y down) around the
// centre, moved right by shift pixels.
std::vector<float> facePairs(float shift)
{
    std::vector<float> pairs;
    for (const auto& point : kFrontalFace) {
        pairs.push_back(kWidth / 2.0f + shift + kFaceScale * point[0]);
        pairs.push_back(kHeight / 2.0f - kFaceScale * point[1]);
    }
    return pairs;
}

void setEyeSize(IVxEffectSettings& settings)
{
    settings.SetStringParam(800, "Internal");
    settings.SetFloatParam(1140, 1.0);
    settings.SetIntParam(900, kWidth);
    settings.SetIntParam(1000, kHeight);
    const std::vector<float> pairs = facePairs(0);
    settings.SetFloatArrayParam(-1000, pairs.data(), std::uint32_t(pairs.size()));
}

// The control points of a frame as the effect makes them: the eye-size description at full
// strength, the landmarks placed on the frame; and the vertex stage's block of them (positions
// and offsets, the head's turn, upright texture flag, size and eye distance, the face's centre).
class CFaceMeshPoints {
public:
    CFaceMeshPoints()
        : m_eyeSize(CVxFaceMeshModel::loadFile(":/internal/eyeSize.xml"))
    {
    }
    bool loaded() const { return m_eyeSize != nullptr; }
    const CVxFaceMeshModel& model() const { return m_model; }
    float eyeDistance() const
    {
        const CVxVector3D between = m_model.pointPosition(105) - m_model.pointPosition(104);
        return std::hypot(between.x, between.y);
    }
    // False when the landmarks cannot be placed.
    bool update(const std::vector<float>& pairs, float flip)
    {
        m_model.reset();
        m_model.addWeighted(m_eyeSize.get(), 1.0f);
        if (!VxPlaceFaceMeshPoints(&m_model, pairs, kWidth, kHeight, kWidth, kHeight))
            return false;
        const CVxMatrix4x4 rotation;
        const CVxVector3D centre = m_model.centroid();
        const SVxFaceMeshPointData& points = m_model.pointData();
        const float tail[] = { flip, float(kWidth), float(kHeight), eyeDistance(), centre.x, centre.y };
        m_block.resize(sizeof points.values + 64 + sizeof tail);
        std::uint8_t* at = m_block.data();
        std::memcpy(at, points.values.data(), sizeof points.values);
        std::memcpy(at += sizeof points.values, rotation.constData(), 64);
        std::memcpy(at + 64, tail, sizeof tail);
        return true;
    }
    const std::vector<std::uint8_t>& block() const { return m_block; }

private:
    std::unique_ptr<CVxFaceMeshModel> m_eyeSize;
    CVxFaceMeshModel m_model;
    std::vector<std::uint8_t> m_block;
};

// The effect's grid of the eye distance's cells drawn in plain GL calls over the clip's texture
// into a target of the frame's size: the vertices and triangles uploaded once, the block on
// every draw.
class CRawFaceMesh {
public:
    CRawFaceMesh(std::vector<std::uint8_t> block, int cells, const CQelTexture* clip)
        : m_context(QelBenchContext())
        , m_block(std::move(block))
        , m_clip(benchTextureName(clip))
    {
        if (!m_context || cells == 0)
            return;
        m_grid.build(cells);
        m_target.reset(m_context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/FaceMesh.vert.zvc", QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(":/shaders/FaceMesh.frag.zvc", QelSlotFragment, 0));
        m_pipeline.reset(m_context->CreateGraphicsPipelineState(&desc));
        m_error = "the face mesh program did not link";
        if (!m_target || !m_pipeline || !m_pipeline->IsValid())
            return;
        m_error = "no bracket for plain GL calls";
        if (!m_context->BeginExternalGL())
            return;
        CVxOpenGLFunctionTable* gl = m_context->GL();
        m_objects.make(*gl, 3, 0);
        const std::vector<CVxFaceMeshGrid::SVertex>& vertices = m_grid.vertices();
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kVertices));
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(CVxFaceMeshGrid::SVertex)),
            vertices.data(), GL_STATIC_DRAW);
        const std::vector<std::uint16_t>& triangles = m_grid.listData(0);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_objects.buffer(kTriangles));
        gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(std::uint16_t)),
            triangles.data(), GL_STATIC_DRAW);
        gl->glBindBuffer(GL_UNIFORM_BUFFER, m_objects.buffer(kBlock));
        gl->glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(m_block.size()), nullptr, GL_DYNAMIC_DRAW);
        m_context->EndExternalGL();
        m_error = nullptr;
    }

    // Null when the grid is ready to draw; else what failed.
    const char* error() const { return m_error; }
    GLuint target() const { return benchTextureName(m_target.get()); }

    // Between BeginExternalGL and EndExternalGL.
    void draw()
    {
        CVxOpenGLFunctionTable* gl = m_context->GL();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target(), 0);
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_objects.buffer(kVertices));
        gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CVxFaceMeshGrid::SVertex), nullptr);
        gl->glEnableVertexAttribArray(0);
        gl->glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(CVxFaceMeshGrid::SVertex),
            reinterpret_cast<const GLvoid*>(std::uintptr_t(8)));
        gl->glEnableVertexAttribArray(1);
        gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_objects.buffer(kTriangles));
        const SQelOglProgram* program = static_cast<CQelOglGraphicsPipelineState*>(m_pipeline.get())->GetProgram();
        gl->glUseProgram(program->program);
        gl->glBindBuffer(GL_UNIFORM_BUFFER, m_objects.buffer(kBlock));
        gl->glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(m_block.size()), m_block.data());
        gl->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_objects.buffer(kBlock));
        benchSetMemberUniforms(*gl, *program, 0, m_block);
        gl->glActiveTexture(GL_TEXTURE1);
        gl->glBindTexture(GL_TEXTURE_2D, m_clip);
        gl->glBindSampler(1, m_objects.sampler());
        for (const SQelOglSamplerLocation& sampler : program->samplerLocations)
            gl->glUniform1i(sampler.location, sampler.binding);
        gl->glDrawElements(GL_TRIANGLES, GLsizei(m_grid.listSize(0)), GL_UNSIGNED_SHORT, nullptr);
        gl->glDisableVertexAttribArray(0);
        gl->glDisableVertexAttribArray(1);
        gl->glFinish();
    }

private:
    enum { kVertices, kTriangles, kBlock };

    CQelOglContext* m_context;
    std::vector<std::uint8_t> m_block;
    GLuint m_clip;
    CVxFaceMeshGrid m_grid;
    CVxRefPtr<CQelTexture> m_target;
    CVxRefPtr<CQelGraphicsPipelineState> m_pipeline;
    CBenchRawGlObjects m_objects;
    const char* m_error = "no grid to draw";
};

void faceMeshOurs(benchmark::State& state)
{
    CBenchEffectRenderer renderer("face mesh internal", { &faceMeshPicture() }, setEyeSize);
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer))
        benchFinishFrameRow(state, *clock, "FaceMesh1080p/Vx");
}

void faceMeshRaw(benchmark::State& state)
{
    // A frame of the effect, whose picture the plain calls are held to, over the same uploaded clip.
    CBenchEffectRenderer renderer("face mesh internal", { &faceMeshPicture() }, setEyeSize);
    CFaceMeshPoints points;
    IVxVideoFrame* clip = renderer.input(0);
    if (!renderer.render() || !points.loaded()
        || !points.update(facePairs(0), VxIsRendered(clip->GetTexture()) ? 0.0f : 1.0f)) {
        state.SkipWithError("no frame of the effect to draw beside");
        return;
    }
    CRawFaceMesh raw(points.block(), VxFaceMeshGridCells(points.eyeDistance(), kWidth, kHeight), clip->GetTexture());
    if (raw.error()) {
        state.SkipWithError(raw.error());
        return;
    }
    benchTimeMatchedRawDraws(state, raw, renderer.output()->GetTexture(), kWidth, kHeight, "FaceMesh1080p",
        [&state, clip](const std::vector<std::uint8_t>& drawn) {
            // The pixels the warp moved; the clip's rows stand the other way up from the drawn frame's.
            std::vector<std::uint8_t> upright = benchReadTexels(benchTextureName(clip->GetTexture()), kWidth, kHeight);
            if (!VxIsRendered(clip->GetTexture())) {
                const std::size_t row = std::size_t(kWidth) * 4;
                for (std::size_t top = 0, bottom = upright.size() - row; top < bottom; top += row, bottom -= row)
                    std::swap_ranges(upright.begin() + std::ptrdiff_t(top),
                        upright.begin() + std::ptrdiff_t(top + row), upright.begin() + std::ptrdiff_t(bottom));
            }
            state.counters["moved"] = benchDifferingPixels(upright, drawn);
        });
}

void faceMeshVertexUpdate(benchmark::State& state)
{
    CFaceMeshPoints points;
    // The face a little to one side and back, as a tracked face moves between frames.
    const std::array<std::vector<float>, 2> frames { facePairs(0), facePairs(0.75f) };
    if (!points.loaded()) {
        state.SkipWithError("no eye-size description");
        return;
    }
    const CBenchClock clock;
    std::size_t frame = 0;
    for (auto _ : state) {
        if (!points.update(frames[frame++ % 2], 1.0f)) {
            state.SkipWithError("the landmarks were not placed");
            return;
        }
        benchmark::DoNotOptimize(points.block().data());
    }
    benchFinishFrameRow(state, clock, "FaceMeshVertexUpdate");
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("FaceMesh1080p/Vx", faceMeshOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FaceMesh1080p/GL", faceMeshRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FaceMeshVertexUpdate", faceMeshVertexUpdate)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    return true;
}();

} // namespace
