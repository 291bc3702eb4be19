/*
 * Fills one uniform block and four vertices for a textured rectangle and records its draw.
 * Everything that can fail, from the pipeline to the resource bindings, is obtained before the
 * first command is recorded, so a failure leaves the command buffer as it was. The caller has
 * already opened the pass.
 */
#include "VxStoryboardShapeQuad.h"

#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxTextTrackDrawResources.h"
#include "SQelResourceBinding.h"

#include <vector>

void DrawStoryboardShapeQuad(CVxTextTrackDrawResources& resources, CQelCommandBuffer* commands, int blendMode,
    int targetKind, CQelTexture* texture, const SVxRectF& rect, const CVxMatrix4x4& mvp, const SVxColor& shapeColor,
    bool useShapeColor, float rgbGain)
{
    CQelGraphicsPipelineState* pipeline = resources.Pipeline(VxTextTrackShapeProgram, blendMode, targetKind);
    CQelSampler* sampler = resources.textResources().glyphLayerRenderer().clampSampler(1);
    if (!commands || !texture || !pipeline || !sampler)
        return;
    CQelBuffer* uniforms = resources.uniformBuffers().Acquire();
    CQelBuffer* vertices = resources.vertexBuffers().Acquire();
    if (!uniforms || !vertices)
        return;
    // The correction matrix stands on the left, so it acts on what mvp has already projected.
    const CVxMatrix4x4* base = resources.context()->GetCorrectionMatrix();
    const CVxMatrix4x4 projection = base ? *base * mvp : mvp;
    // In std140 the matrix takes 64 bytes, the colour 16 and the two floats 8; the 88 bytes round
    // up to 96. The order of the writes has to match the shader's block.
    unsigned char block[96] = {};
    CQelStd140Writer writer(block);
    writer.WriteMat4(projection.constData());
    const float color[4] = { shapeColor.red, shapeColor.green, shapeColor.blue, shapeColor.alpha };
    writer.WriteVec4(color);
    writer.WriteFloat(useShapeColor ? 1.0f : 0.0f);
    writer.WriteFloat(rgbGain);
    // The v coordinate of the top edge: 0 as a rule, 1 for a flipped texture, while the bottom
    // edge takes 1 - f.
    const float f = texture->IsFlipped() == 1 ? 1.0f : 0.0f;
    const float quad[16] = { rect.left, rect.top, 0, f, rect.left, rect.bottom, 0, 1 - f, rect.right, rect.top, 1, f,
        rect.right, rect.bottom, 1, 1 - f };
    if (!uniforms->UploadData(0, block, sizeof(block)) || !vertices->UploadData(0, quad, sizeof(quad)))
        return;
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler),
    };
    CVxRefPtr<CQelShaderResourceBindings> resourceBindings(resources.context()->CreateShaderResourceBindings(bindings));
    if (!resourceBindings || !resourceBindings->IsValid())
        return;
    commands->SetGraphicsPipelineState(pipeline);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resourceBindings.get());
    commands->Draw(4, 0, 1, 0);
}
