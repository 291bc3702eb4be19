/*
 * Renders the input through a regular grid, with the placed face mesh points handed to the shader
 * as uniforms. RenderEffect drives each frame in a fixed order: resolve the model, place its
 * points on the frame, measure the eye distance from them, choose and upload the grid, then draw.
 * Programs, buffers, grid and eye distance are kept between frames for reuse. When a step fails,
 * the input is copied to the output instead.
 */
#include "CVxFaceMesh_p.h"

#include "CQelContext.h"
#include "CVxFaceMeshContext_p.h"
#include "CVxFaceMeshModel.h"
#include "CVxMatrix4x4.h"
#include "CVxStringList.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFaceMeshPlacement_p.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

// The grid vertex: texture coordinate, then 1 for the locked outer rings.
SVxGpuPassProgram faceMeshProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "FaceMesh.vert.zvc";
    program.fragmentShader = "FaceMesh.frag.zvc";
    // The stride and the offset 8, which skips the floats x and y to reach border, follow the
    // layout of SVertex and must change with it.
    const SQelVertexBinding binding { std::int32_t(sizeof(CVxFaceMeshGrid::SVertex)), QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 0, 8, 0, 1, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    program.topology = QelTriangleList;
    return program;
}

constexpr std::uint32_t faceMeshUniformBytes(std::uint32_t points)
{
    // One vec4 of 16 bytes per point, then 64 for the mat4, 16 for a vec4 and 8 for a vec2, as
    // DrawMesh writes them; 119 points need 1992 bytes.
    return 16 * points + 88;
}

// Both bounds count as frontal. Parameter 600 is left out because a turn within the image plane
// does not alter the distance between the eyes.
bool nearFrontal(IVxEffectSettings* settings)
{
    const double pitch = settings->GetFloatParam(400);
    const double yaw = settings->GetFloatParam(500);
    return pitch >= -5 && pitch <= 5 && yaw >= -5 && yaw <= 5;
}

} // namespace

CVxFaceMesh::CVxFaceMesh()
    : m_programs(faceMeshProgram())
    , m_indices(QelBufferIndex, QelMemoryStatic, 128)
    , m_vertices(QelBufferVertex, QelMemoryDynamic, 128)
{
}

CVxFaceMesh::~CVxFaceMesh() = default;

// The face model is asked only when neither landmark source is filled; fewer than two floats make
// no point, and the string counts as soon as it is not empty.
bool CVxFaceMesh::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // Without landmarks in the parameters the mesh needs a face model to have found a face.
    const bool faceless = settings->GetFloatArrayCount(-1000) < 2 && settings->GetStringParam(700).isEmpty()
        && !m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::Faces);
    if (!faceless && !CVxFaceMeshSelection::SelectsNothing(settings))
        return false;
    if (passIndex)
        *passIndex = 0;
    return true;
}

void CVxFaceMesh::PrepareRenderObjects()
{
    // Only variant 0 is readied here; RenderEffect asks for variant 1 when the output is half
    // float.
    m_programs.Ensure(0);
}

VxResult CVxFaceMesh::LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void*)
{
    // The result is not looked at: RenderEffect resolves again and copies the input when there is
    // no model.
    m_selection.Resolve(settings, dynamic_cast<CVxFaceMeshContext*>(context));
    return VxResultSuccess;
}

VxResult CVxFaceMesh::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxFaceMesh::ReleaseRenderer()
{
    m_sampler.reset();
    m_indices.Release();
    m_vertices.Release();
    m_uniforms.reset();
    m_programs.Release();
    m_gridCells = 0;
}

// The float array wins over the string once it holds two values. Empty parts of the string are
// dropped, so "10,,20" gives 10 and 20.
std::vector<float> CVxFaceMesh::ControlPointPairs(IVxEffectSettings* settings)
{
    std::vector<float> values;
    const std::uint32_t count = settings->GetFloatArrayCount(-1000);
    if (count >= 2) {
        for (std::uint32_t i = 0; i < count; ++i)
            values.push_back(settings->GetFloatArrayElement(-1000, i));
        return values;
    }
    for (const CVxString& part : settings->GetStringParam(700).split(CVxChar(','), CVxString::DropEmpty))
        values.push_back(part.toFloat());
    return values;
}

// A turned head shortens the projected distance, so the last near-frontal value is kept: 60
// measured from the front stays 60 at a yaw of 30, where the points would give about 52. While the
// stored value is negative, any pose is measured.
float CVxFaceMesh::MeasureEyeDistance(IVxEffectSettings* settings, const CVxFaceMeshModel& model)
{
    if (m_eyeDistance < 0 || nearFrontal(settings)) {
        const CVxVector3D between = model.pointPosition(105) - model.pointPosition(104);
        m_eyeDistance = std::hypot(between.x, between.y);
    }
    return m_eyeDistance;
}

bool CVxFaceMesh::UpdateGrid(int cells)
{
    if (cells == m_gridCells && m_indices.Get() && m_vertices.Get())
        return true;
    m_grid.build(cells);
    m_indexCount = std::uint32_t(m_grid.listSize(0));
    if (!VxUploadGrowable(m_indices, m_grid.listData(0)) || !VxUploadGrowable(m_vertices, m_grid.vertices()))
        return false;
    // Set only after both uploads, so after a failure the next call with this count tries again.
    m_gridCells = cells;
    return true;
}

bool CVxFaceMesh::DrawMesh(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings, const CVxFaceMeshModel& model)
{
    CQelTexture* texture = input->GetTexture();
    if (!texture || !output->GetTexture())
        return false;
    const std::uint32_t bytes = faceMeshUniformBytes(std::uint32_t(model.pointCount()));
    if (!m_uniforms || std::uint32_t(m_uniforms->GetSize()) < bytes)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, std::int32_t(bytes));
    const SVxImagePosition position = VxFramePosition(output);
    CVxMatrix4x4 rotation;
    rotation.rotate(float(settings->GetFloatParam(400)), 1, 0, 0);
    rotation.rotate(float(settings->GetFloatParam(500)), 0, 1, 0);
    rotation.rotate(float(settings->GetFloatParam(600)), 0, 0, 1);
    const CVxVector3D centre = model.centroid();
    const float param[4]
        = { VxIsRendered(texture) ? 0.0f : 1.0f, float(position.width), float(position.height), m_eyeDistance };
    const float centreXY[2] = { centre.x, centre.y };
    // The order of these writes is the uniform layout that faceMeshUniformBytes sizes. Each vec4
    // of the array is one point, position x and y, then offset x and y.
    if (!m_uniforms || !VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec4Array(model.pointData().values.data(), std::uint32_t(model.pointCount()));
            writer.WriteMat4(rotation.constData());
            writer.WriteVec4(param);
            writer.WriteVec2(centreXY);
        }))
        return false;
    SVxGpuDraw draw { m_programs.Get(variant), m_vertices.Get(),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_sampler.get()) },
        m_indices.Get(), m_indexCount, true };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}

VxResult CVxFaceMesh::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // The output still gets a picture, while the result reports failure.
    const auto copied = [&] {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    };
    if (CVxFaceMeshSelection::SelectsNothing(settings))
        return copied();
    CVxFaceMeshModel* model = m_selection.Resolve(settings, dynamic_cast<CVxFaceMeshContext*>(context));
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    if (!model || !m_programs.Ensure(variant) || !m_programs.Get(variant))
        return copied();
    const SVxImagePosition position = VxFramePosition(output);
    // Without a detection size or an eye distance the face has no place or scale on the frame.
    if (!VxPlaceFaceMeshPoints(model, ControlPointPairs(settings), float(settings->GetIntParam(900)),
            float(settings->GetIntParam(1000)), position.width, position.height))
        return copied();
    const int cells = VxFaceMeshGridCells(MeasureEyeDistance(settings, *model), position.width, position.height);
    if (cells == 0 || !UpdateGrid(cells) || !DrawMesh(variant, inputs[0], output, settings, *model))
        return copied();
    return VxResultSuccess;
}
