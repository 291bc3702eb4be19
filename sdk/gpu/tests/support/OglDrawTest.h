#pragma once

#include "CQelBuffer.h"
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelPipelineState.h"
#include "CQelShaderResourceBindings.h"
#include "LoadQelShaderStage.h"
#include "OglContextTest.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using Pixel = std::array<int, 4>;

// Within one step of 8-bit rounding in every channel.
inline bool NearPixel(const Pixel& a, const Pixel& b)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > 1)
            return false;
    }
    return true;
}

inline int ToByte(float value)
{
    return int(std::lround(value * 255.0f));
}

inline Pixel ToPixel(std::array<float, 4> color)
{
    return { ToByte(color[0]), ToByte(color[1]), ToByte(color[2]), ToByte(color[3]) };
}

// A real back end with helpers for drawing with the baked test shaders into RGBA8 targets and
// reading the pixels back.
class OglDrawTest : public OglContextTest {
protected:
    CVxRefPtr<CQelTexture> MakeTarget(SQelSize size, std::uint32_t usage = QelTextureRenderTarget)
    {
        return CVxRefPtr<CQelTexture>(context->CreateTexture(QelFormatRGBA8, size, 1, usage));
    }
    CVxRefPtr<CQelBuffer> MakeBuffer(std::uint32_t usage, const void* data, std::int32_t size)
    {
        CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryStatic, size));
        EXPECT_TRUE(buffer->IsValid());
        EXPECT_TRUE(buffer->UploadData(0, data, size));
        return buffer;
    }
    static CVxRefPtr<CQelGraphicsRenderTarget> ClearingTarget(
        const SQelColorAttachment& attachment, std::array<float, 4> color, CQelRenderBuffer* depthStencil = nullptr)
    {
        CVxRefPtr<CQelGraphicsRenderTarget> target(CQelGraphicsRenderTarget::Create(attachment, depthStencil, 0));
        target->colorLoadAction = QelLoadClear;
        std::memcpy(target->clearColor, color.data(), sizeof(target->clearColor));
        return target;
    }
    static CVxRefPtr<CQelGraphicsRenderTarget> ClearingTarget(CQelTexture* texture, std::array<float, 4> color)
    {
        return ClearingTarget(SQelColorAttachment(texture), color);
    }
    static SQelGraphicsPipelineDesc PipelineDesc(
        const char* vertex, const char* fragment, const SQelVertexLayout& layout, std::int32_t depthFormat = -1)
    {
        SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, depthFormat, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(vertex), QelSlotVertex, 0));
        desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(fragment), QelSlotFragment, 0));
        desc.SetVertexLayout(layout);
        return desc;
    }
    CVxRefPtr<CQelGraphicsPipelineState> MakePipeline(const SQelGraphicsPipelineDesc& desc)
    {
        CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
        EXPECT_TRUE(pipeline->IsValid());
        return pipeline;
    }
    CVxRefPtr<CQelGraphicsPipelineState> MakePipeline(
        const char* vertex, const char* fragment, const SQelVertexLayout& layout, const SQelBlendState& blend)
    {
        SQelGraphicsPipelineDesc desc = PipelineDesc(vertex, fragment, layout);
        desc.SetBlendState(0, blend);
        return MakePipeline(desc);
    }
    CVxRefPtr<CQelShaderResourceBindings> UniformBindings(CQelBuffer* buffer, std::int32_t binding = 0)
    {
        const SQelResourceBinding entry
            = SQelResourceBinding::UniformBuffer(binding, QelStageMaskVertex | QelStageMaskFragment, buffer);
        CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&entry, &entry + 1));
        EXPECT_TRUE(bindings->IsValid());
        return bindings;
    }
    // Rows in GL order, as a download of a drawn texture gives them.
    std::vector<Pixel> Download(CQelTexture* texture)
    {
        const SQelSize size = texture->GetSize();
        std::vector<unsigned char> bytes(std::size_t(size.width * size.height * 4));
        EXPECT_TRUE(context->DownloadTextureImage(
            texture, bytes.data(), size.width * 4, 0, 0, std::uint32_t(size.width), std::uint32_t(size.height), 0, 0));
        std::vector<Pixel> pixels;
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({ bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3] });
        return pixels;
    }

    // Two float positions per vertex in binding 0.
    static SQelVertexLayout PositionsOnly()
    {
        SQelVertexLayout layout;
        const SQelVertexBinding binding { 8, QelStepPerVertex, 1 };
        const SQelVertexAttribute position { 1, 0, 0, 0, -1 };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(&position, &position + 1);
        return layout;
    }
    // A position of the components and an RGBA colour per vertex, interleaved in binding 0.
    static SQelVertexLayout PositionsAndColors(std::int32_t positionComponents = 2)
    {
        SQelVertexLayout layout;
        const SQelVertexBinding binding { (positionComponents + 4) * 4, QelStepPerVertex, 1 };
        const SQelVertexAttribute attributes[]
            = { { positionComponents - 1, 0, 0, 0, -1 }, { 3, positionComponents * 4, 0, 1, -1 } };
        layout.SetBindings(&binding, &binding + 1);
        layout.SetAttributes(std::begin(attributes), std::end(attributes));
        return layout;
    }
    // Strip corners of the whole target, in clip space.
    static constexpr float kFullQuad[8] = { -1, 1, -1, -1, 1, 1, 1, -1 };
};
