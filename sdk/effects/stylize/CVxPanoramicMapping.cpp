/*
 * Draws a panorama over the whole output and places a second picture, the map, on it in one pass.
 * RenderEffect chooses the pipeline by the output's format, and Draw fills a four-corner strip and
 * a uniform block with the view matrix, the map's rectangle and the gains. The vertex buffer is
 * written anew for each draw, because the texture coordinates depend on the row order of both
 * inputs. If anything stops the draw, the panorama input is shown and the frame fails.
 */
#include "CVxPanoramicMapping_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <iterator>

namespace {

// Four corners of position, texture and panorama coordinates.
constexpr std::int32_t kPanoramaVertexBytes = 4 * 6 * sizeof(float);
// A 64-byte matrix, three vec2 of 8 bytes and four floats: 64 + 24 + 16 = 104.
constexpr std::int32_t kPanoramaUniformBytes = 104;
// Radians in one degree.
constexpr float kDegrees = 0.017453292f;

SVxGpuPassProgram panoramaProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "PanoramicMapping.vert.zvc";
    program.fragmentShader = "PanoramicMapping.frag.zvc";
    const SQelVertexBinding binding { 6 * sizeof(float), QelStepPerVertex, 1 };
    // Three pairs of floats at bytes 0, 8 and 16 of a 24-byte vertex, in the order in which Draw
    // fills each corner.
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 1, 16, 0, 2, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    return program;
}

// The texture's top row at the top of the output.
float topV(const CQelTexture* texture)
{
    return texture->IsFlipped() == 1 ? 1.0f : 0.0f;
}

float param(IVxEffectSettings* settings, std::int32_t id)
{
    return float(settings->GetFloatParam(id));
}

} // namespace

CVxPanoramicMapping::CVxPanoramicMapping()
    : m_pipelines(panoramaProgram())
{
}

// Takes all three angles in degrees. The two factors in each product cancel to about 1, so a polar
// angle of 90 and an azimuth of 180 leave the matrix close to the identity.
CVxMatrix4x4 CVxPanoramicMapping::NormalizationMatrix(float polarAngle, float azimuth, float roll)
{
    CVxMatrix4x4 matrix;
    matrix.rotate(polarAngle * kDegrees * 57.29578f - 90.0f, 1, 0, 0);
    matrix.rotate(180.0f - azimuth * kDegrees * 57.29578f, 0, 1, 0);
    // A roll this small is left out. A larger one is multiplied on from the left, outside the
    // other two turns; swapping the factors would roll about a different axis.
    if (std::fabs(roll) > 0.001f) {
        CVxMatrix4x4 rolled;
        rolled.rotate(-roll, 0, 0, 1);
        matrix = rolled * matrix;
    }
    return matrix;
}

VxResult CVxPanoramicMapping::InitGpuObjects(CQelContext& context)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kPanoramaUniformBytes);
    // Either buffer may be null after this; RenderEffect tests both before it draws.
    m_vertices.reset(context.CreateBuffer(QelBufferVertex, QelMemoryStatic, kPanoramaVertexBytes));
    return VxResultSuccess;
}

void CVxPanoramicMapping::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxPanoramicMapping::ReleaseRenderer()
{
    m_pipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
    m_vertices.reset();
}

VxResult CVxPanoramicMapping::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // 1 for a half-float output, 0 otherwise. Only variant 0 is prepared ahead, so the other is
    // ensured on demand.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // Whatever stops the draw, the output shows the panorama rather than an older picture.
    if (!m_pipelines.Get(variant) || !m_uniforms || !m_vertices || !Draw(variant, inputs, output, settings)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

// Needs both inputs, the panorama first and the map second. Answers false without recording a pass
// if a texture is missing or the vertices or uniforms cannot be written.
bool CVxPanoramicMapping::Draw(
    std::uint32_t variant, IVxVideoFrame* const* inputs, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CQelTexture* panorama = inputs[0]->GetTexture();
    CQelTexture* map = inputs[1]->GetTexture();
    CQelTexture* target = output->GetTexture();
    if (!panorama || !map || !target)
        return false;
    // Strip order: top left, bottom left, top right, bottom right. The panorama coordinates run the
    // way the map's rows do, so that the map read back from them stands upright.
    const float corners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    float vertices[4][6] = {};
    for (int corner = 0; corner < 4; ++corner) {
        const bool top = corners[corner][1] > 0;
        const float u = corners[corner][0] > 0 ? 1.0f : 0.0f;
        // With an unflipped panorama and a flipped map, the top left corner is -1, 1, 0, 0, 0, 1
        // and the bottom left one -1, -1, 0, 1, 0, 0: the two v coordinates run in opposite
        // directions.
        const float vertex[6] = { corners[corner][0], corners[corner][1], u,
            top ? topV(panorama) : 1.0f - topV(panorama), u, top ? topV(map) : 1.0f - topV(map) };
        std::copy(std::begin(vertex), std::end(vertex), vertices[corner]);
    }
    if (!m_vertices->UploadData(0, vertices, kPanoramaVertexBytes))
        return false;

    const float gain = VxSdrWhiteGain(output, settings);
    // The gain applies to inputs that are not half-float; a half-float input keeps its values.
    // Each input is judged by itself, so the two may differ in one draw.
    const float panoramaGain = IsHalfFloatGpuFrame(inputs[0]) ? 1.0f : gain;
    const float mapGain = IsHalfFloatGpuFrame(inputs[1]) ? 1.0f : gain;
    const CVxMatrix4x4 matrix = NormalizationMatrix(param(settings, 500), param(settings, 600), param(settings, 1100));
    const float divisorX = param(settings, 900);
    const float divisorY = param(settings, 1000);
    // A divisor of 0 leaves no rectangle to receive the map.
    const bool drawsMap = divisorX != 0 && divisorY != 0;
    // Without a map the low corner, 2, lies above the high corner, -1, so no point can be inside
    // both bounds.
    const float low[2] = { drawsMap ? param(settings, 100) : 2.0f, drawsMap ? param(settings, 200) : 2.0f };
    const float high[2] = { drawsMap ? param(settings, 300) : -1.0f, drawsMap ? param(settings, 400) : -1.0f };
    // The shader multiplies rather than divides: a divisor of 0.5 is written as 2, and the
    // fallback of 1 avoids a division by 0.
    const float scale[2] = { drawsMap ? 1 / divisorX : 1.0f, drawsMap ? 1 / divisorY : 1.0f };
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            // The order fixes the offsets: matrix at 0, low at 64, high at 72, scale at 80, the
            // two angles at 88 and 92, the gains at 96 and 100.
            writer.WriteMat4(matrix.constData());
            writer.WriteVec2(low);
            writer.WriteVec2(high);
            writer.WriteVec2(scale);
            // These two angles go over in radians, unlike those given to NormalizationMatrix.
            writer.WriteFloat(param(settings, 700) * kDegrees);
            writer.WriteFloat(param(settings, 800) * kDegrees);
            writer.WriteFloat(panoramaGain);
            writer.WriteFloat(mapGain);
        }))
        return false;
    // The panorama is read unfiltered, the map with interpolation.
    const SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, panorama, m_nearestSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, map, m_linearSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
