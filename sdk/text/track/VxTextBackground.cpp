/*
 * Builds the mesh of a rounded rectangle and records its indexed draw. The point count of the rim
 * ties everything together: vertex count, index count, index values and vertex order all follow
 * from it, so the shared index buffer fits every panel whatever its size or radius. Only the
 * vertices and the uniform block are uploaded for each draw. Commands are recorded after all
 * resources are there, so a failure records nothing.
 */
#include "VxTextBackground.h"

#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxTextTrackDrawResources.h"
#include "SQelResourceBinding.h"

#include <algorithm>
#include <cmath>

namespace {

// 21 points make 20 steps of 4.5 degrees, a quarter circle with both ends included. Changing this
// count means changing kArcStep and the factor 20 in BuildRoundedRectMesh with it.
constexpr int kArcPoints = 21;
constexpr float kArcStep = 3.14159265358979f / 40; // 4.5 degrees
constexpr float kEdgePixels = 0.5f;

} // namespace

int RoundedRectRimPointCount()
{
    return 4 * kArcPoints;
}

int RoundedRectVertexCount(int rimPoints)
{
    // Inner rim, outer rim and the centre: 84 rim points give 169 vertices.
    return 2 * rimPoints + 1;
}

int RoundedRectIndexCount(int rimPoints)
{
    // Each rim point brings one fan triangle (3 indices) and one ring quad of two triangles (6
    // indices), so 84 points give 756.
    return 9 * rimPoints;
}

std::vector<std::uint16_t> BuildRoundedRectIndices(int rimPoints)
{
    const int n = rimPoints;
    // Rim indices start at 1 because 0 is the centre. The step past the last point returns to the
    // first: with n = 84, 85 becomes 1, which closes the outline.
    const auto next = [n](int index) { return index > n ? 1 : index; };
    std::vector<std::uint16_t> indices;
    indices.reserve(std::size_t(RoundedRectIndexCount(n)));
    for (int i = 0; i < n; ++i) {
        for (const int index : { 0, i + 1, next(i + 2) })
            indices.push_back(std::uint16_t(index));
    }
    // The quad between rim points j + 1 and k; the outer partner of an inner vertex lies n further
    // on. For n = 84 the last quad is 84, 168, 1 and 168, 85, 1.
    for (int j = 0; j < n; ++j) {
        const int k = next(j + 2);
        for (const int index : { j + 1, n + j + 1, k, n + j + 1, n + k, k })
            indices.push_back(std::uint16_t(index));
    }
    return indices;
}

std::vector<float> BuildRoundedRectMesh(const SVxRectF& rect, float radius)
{
    const int n = RoundedRectRimPointCount();
    std::vector<float> vertices(std::size_t(RoundedRectVertexCount(n)) * 4, 0.0f);
    vertices[0] = (rect.left + rect.right) / 2;
    vertices[1] = (rect.top + rect.bottom) / 2;
    // Top-left, bottom-left, bottom-right, top-right, each arc turning on from where the last ended.
    const float centres[4][2] = { { rect.left + radius, rect.top - radius }, { rect.left + radius, rect.bottom + radius },
        { rect.right - radius, rect.bottom + radius }, { rect.right - radius, rect.top - radius } };
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i < kArcPoints; ++i) {
            const int k = corner * kArcPoints + i;
            // Corner 0 runs from 90 to 180 degrees, corner 1 from 180 to 270, and so on. An arc
            // ends at the angle where the next one starts, but around another centre, so the
            // straight sides arise from joining those two points.
            const float angle = float(corner + 1) * 20 * kArcStep + float(i) * kArcStep;
            const float dx = std::cos(angle) * radius;
            const float dy = std::sin(angle) * radius;
            float* inner = &vertices[std::size_t(1 + k) * 4];
            float* outer = &vertices[std::size_t(1 + n + k) * 4];
            // Both rims get the same position and differ only in the offset, which stays 0 for the
            // inner one. The ring therefore has no area until the vertex stage moves its outer
            // points.
            inner[0] = outer[0] = centres[corner][0] + dx;
            inner[1] = outer[1] = centres[corner][1] + dy;
            outer[2] = dx;
            outer[3] = dy;
        }
    }
    return vertices;
}

void DrawTextBackgroundShape(CVxTextTrackDrawResources& resources, const SVxRectF& rect, const SVxColor& color,
    float radius, int targetWidth, int targetHeight, const CVxMatrix4x4& mvp, float opacity, float rgbGain,
    int blendMode, int targetKind, CQelCommandBuffer* commands)
{
    if (!commands || (color.red == 0 && color.green == 0 && color.blue == 0 && color.alpha == 0) || targetWidth <= 0
        || targetHeight <= 0)
        return;
    CQelGraphicsPipelineState* pipeline = resources.Pipeline(VxTextTrackSmoothColorProgram, blendMode, targetKind);
    CQelBuffer* uniforms = resources.uniformBuffers().Acquire();
    // The buffer has to hold the whole mesh: 169 vertices of 16 bytes, 2704 bytes.
    CQelBuffer* vertices = resources.meshBuffers().Acquire();
    if (!pipeline || !uniforms || !vertices || !resources.roundedRectIndices())
        return;

    const float alpha = color.alpha * opacity;
    // The size of one pixel in clip space, which spans 2 units across the target: 0.002 for a
    // width of 1000.
    const float pixelSize[2] = { 2.0f / float(targetWidth), 2.0f / float(targetHeight) };
    // The gain scales the colour but not the coverage. Red 1 with alpha 0.5, opacity 0.5 and gain
    // 1 becomes 0.25 red at alpha 0.25.
    const float premultiplied[4]
        = { color.red * alpha * rgbGain, color.green * alpha * rgbGain, color.blue * alpha * rgbGain, alpha };
    const CVxMatrix4x4* base = resources.context()->GetCorrectionMatrix();
    const CVxMatrix4x4 projection = base ? *base * mvp : mvp;
    // std140 offsets: matrix 0, pixel size 64, edge width 72, and the colour at 80 because a vec4
    // starts on a multiple of 16.
    unsigned char block[96] = {};
    CQelStd140Writer writer(block);
    writer.WriteMat4(projection.constData());
    writer.WriteVec2(pixelSize);
    writer.WriteFloat(kEdgePixels);
    writer.WriteVec4(premultiplied);
    // A larger radius would make opposite arcs overlap. On a panel of 200 by 40 a radius of 30 is
    // cut to 20; a negative one becomes 0.
    const float limit = std::min(rect.right - rect.left, rect.top - rect.bottom) / 2;
    const std::vector<float> mesh = BuildRoundedRectMesh(rect, std::max(0.0f, std::min(radius, limit)));
    if (!uniforms->UploadData(0, block, sizeof(block))
        || !vertices->UploadData(0, mesh.data(), std::int32_t(mesh.size() * sizeof(float))))
        return;
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
    };
    CVxRefPtr<CQelShaderResourceBindings> resourceBindings(resources.context()->CreateShaderResourceBindings(bindings));
    if (!resourceBindings || !resourceBindings->IsValid())
        return;
    commands->SetGraphicsPipelineState(pipeline);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, resources.roundedRectIndices(), 0, false);
    commands->SetShaderResourceBindings(resourceBindings.get());
    commands->DrawIndexed(std::uint32_t(RoundedRectIndexCount(RoundedRectRimPointCount())), 0, 0, 1, 0);
}
