#pragma once

#include "CQelStd140Writer.h"
#include "CVxSharedDrawPrograms.h"
#include "OglDrawTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// Draws with the shared programs on the real OpenGL back end: one command buffer per draw, with
// the entry's own uniform and vertex buffers.
class SharedProgramDrawTest : public OglDrawTest {
protected:
    // The programs' GPU objects go before the context.
    void TearDown() override
    {
        programs.reset();
        OglDrawTest::TearDown();
    }

    // A texture of the given RGBA bytes, rows from the top.
    CVxRefPtr<CQelTexture> Texture(SQelSize size, const std::vector<std::uint8_t>& rgba)
    {
        auto texture = MakeTarget(size, 0);
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), rgba.data(), size.width * 4, 0, 0,
            std::uint32_t(size.width), std::uint32_t(size.height), 0, 0));
        return texture;
    }
    CVxRefPtr<CQelSampler> NearestSampler()
    {
        return CVxRefPtr<CQelSampler>(context->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    // The four corners of the target, each followed by the pairs of one vertex of extra (texture
    // coordinates, two floats per pair).
    std::vector<float> CornerVertices(const std::vector<std::array<float, 2>>& perVertex, std::size_t pairs = 1) const
    {
        std::vector<float> vertices;
        for (std::uint32_t corner = 0; corner < 4; ++corner) {
            const float* position = context->GetQuadCorner(corner);
            vertices.insert(vertices.end(), { position[0], position[1] });
            for (std::size_t pair = 0; pair < pairs; ++pair) {
                const std::array<float, 2>& value = perVertex[corner * pairs + pair];
                vertices.insert(vertices.end(), value.begin(), value.end());
            }
        }
        return vertices;
    }
    // Texture coordinates of the whole texture for CornerVertices.
    static std::vector<std::array<float, 2>> WholeTexture() { return { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } }; }

    // Clears the target to clearColor, then draws the entry once: the uniform bytes (none when
    // empty) at binding 0 and the given bindings after it. An entry with indices draws them all.
    void DrawEntry(CQelTexture* target, const SVxDrawProgramEntry& entry, const std::vector<unsigned char>& uniforms,
        const std::vector<float>& vertices, std::vector<SQelResourceBinding> bindings,
        std::array<float, 4> clearColor = { 0, 0, 0, 0 })
    {
        ASSERT_TRUE(entry.pipeline && entry.pipeline->IsValid());
        CVxRefPtr<CQelBuffer> uniformBuffer;
        if (!uniforms.empty()) {
            uniformBuffer = CVxSharedDrawPrograms::NewUniformBuffer(entry);
            ASSERT_TRUE(uniformBuffer);
            ASSERT_TRUE(uniformBuffer->UploadData(0, uniforms.data(), std::int32_t(uniforms.size())));
            bindings.push_back(
                SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniformBuffer.get()));
        }
        const CVxRefPtr<CQelBuffer> vertexBuffer = CVxSharedDrawPrograms::NewVertexBuffer(entry);
        ASSERT_TRUE(vertexBuffer);
        ASSERT_EQ(std::size_t(entry.vertexSize), vertices.size() * sizeof(float));
        ASSERT_TRUE(vertexBuffer->UploadData(0, vertices.data(), entry.vertexSize));
        CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
        ASSERT_TRUE(set && set->IsValid());

        const SQelSize size = target->GetSize();
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        const auto renderTarget = ClearingTarget(target, clearColor);
        commands->BeginGraphicsPass(renderTarget.get(), 0);
        commands->SetGraphicsPipelineState(entry.pipeline.get());
        const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
        commands->SetViewport(viewport);
        const SQelVertexBufferEntry vertexEntry { vertexBuffer.get(), 0 };
        commands->SetVertexBuffers(&vertexEntry, 1, entry.indices.get(), 0, false);
        commands->SetShaderResourceBindings(set.get());
        if (entry.indices)
            commands->DrawIndexed(42, 0, 0, 1, 0);
        else
            commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
    }

    static std::vector<unsigned char> Bytes(const CQelStd140Writer& writer)
    {
        return { writer.Data(), writer.Data() + (writer.Offset() - writer.BaseOffset()) };
    }

    std::unique_ptr<CVxSharedDrawPrograms> programs = std::make_unique<CVxSharedDrawPrograms>();
};
