#include "QelPipelineChecks.h"
#include "CQelGraphicsRenderTarget.h"
#include "QelContextTest.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

using QelPipelineChecksTest = QelContextTest;

namespace {

SQelGraphicsPipelineDesc descWith(std::initializer_list<SQelShaderStage> stages)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    for (const SQelShaderStage& stage : stages)
        desc.SetShaderStage(stage);
    return desc;
}

} // namespace

TEST_F(QelPipelineChecksTest, APipelineNeedsAVertexStageAndShadersWithVariants)
{
    const SQelShaderStage vertex { QelSlotVertex, TestShader(QelStageCodeVertex), 0 };
    const SQelShaderStage fragment { QelSlotFragment, TestShader(QelStageCodeFragment), 0 };
    const SQelShaderStage emptyCompute { QelSlotCompute, TestShader(QelStageCodeCompute, false), 0 };
    struct Case {
        SQelGraphicsPipelineDesc desc;
        bool passes;
        const char* log;
    };
    const Case cases[] = {
        { descWith({ vertex, fragment }), true, "" },
        { descWith({ fragment }), false, "Cannot build a graphics pipeline without a vertex stage!\n" },
        { descWith({ vertex, emptyCompute }), false, "Invalid shader passed to graphics pipeline!\n" },
    };
    for (const Case& c : cases) {
        bool passes = !c.passes;
        EXPECT_EQ(debugOutputOf([&] { passes = CheckGraphicsPipelineDesc(context.get(), c.desc); }), c.log);
        EXPECT_EQ(passes, c.passes);
    }
}

TEST_F(QelPipelineChecksTest, AdvancedBlendingWithoutTheFragmentFlagOnlyWarns)
{
    SQelGraphicsPipelineDesc desc = descWith({ { QelSlotVertex, TestShader(QelStageCodeVertex), 0 },
        { QelSlotFragment, TestShader(QelStageCodeFragment), 0 } });
    SQelBlendState blend;
    blend.enable = true;
    blend.advancedEquation = 7;
    desc.SetBlendState(0, blend);
    desc.SetBlendState(1, blend); // no second colour format: ignored
    EXPECT_EQ(desc.blendStates.size(), 1u);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(CheckGraphicsPipelineDesc(context.get(), desc)); }),
        "Use advanced blend op without setting UseAdvancedBlendOperation flag in fragment shader!\n");
    desc.shaderStages[QelSlotFragment].flags = QelStageAdvancedBlend;
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(CheckGraphicsPipelineDesc(context.get(), desc)); }), "");
}

TEST_F(QelPipelineChecksTest, VertexAttributesThatFeedNoMatchingInputAreDropped)
{
    const std::vector<SQelShaderInOutVariable> inputs = { TestInput("position", QelTypeVec2, 0),
        TestInput("color", QelTypeVec4, 1), TestInput("index", QelTypeInt, 2) };
    std::vector<SQelVertexAttribute> attributes = {
        { 1, 0, 0, 0, -1 }, // vec2 floats: kept
        { 7, 8, 0, 1, -1 }, // four normalized bytes for a vec4: kept
        { 4, 8, 0, 1, -1 }, // one normalized byte for a vec4: dropped
        { 16, 12, 1, 2, -1 }, // int: kept
        { 3, 0, 0, 3, -1 }, // no input at location 3
        { 1, 0, 2, 0, -1 }, // binding 2 of 2
        { 1, 0, -1, 0, -1 }, // negative binding
        { 20, 0, 0, 0, -1 }, // no such format
    };
    EXPECT_EQ(debugOutputOf([&] { FilterVertexAttributes(context.get(), attributes, 2, inputs); }), "");
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].format, 1);
    EXPECT_EQ(attributes[1].format, 7);
    EXPECT_EQ(attributes[2].format, 16);
}

TEST_F(QelPipelineChecksTest, ResourceBindingsAreCheckedEntryByEntry)
{
    auto producer = MakeContext({});
    const CVxRefPtr<CQelTexture> foreign(producer->CreateTexture(0, { 4, 4 }, 1, QelTextureImageLoad));
    context->MakeCurrent();
    const CVxRefPtr<CQelBuffer> buffer = MakeBuffer(512);
    const CVxRefPtr<CQelTexture> own = MakeTexture();
    using B = SQelResourceBinding;
    struct Case {
        B entry;
        bool passes;
        const char* log;
    };
    B negative = B::UniformBuffer(-2, QelStageMaskVertex, buffer.get());
    B unknown = B::UniformBuffer(0, QelStageMaskVertex, buffer.get());
    unknown.kind = 8;
    const Case cases[] = {
        { B::UniformBuffer(0, QelStageMaskVertex, buffer.get(), 256, 64), true, "" },
        { B::UniformBuffer(0, QelStageMaskVertex, buffer.get(), 100, 64), true,
            "Uniform buffer offset is not properly aligned!\n" },
        { B::UniformBuffer(0, QelStageMaskVertex, nullptr), false, "" },
        { negative, false, "Invalid binding number -2!\n" },
        { unknown, false, "Unknown binding usage 8!\n" },
        { B::StorageImage(QelBindingReadOnlyImage, 1, QelStageMaskCompute, foreign.get(), 0), true, "" },
        { B::StorageImage(QelBindingWriteOnlyImage, 1, QelStageMaskCompute, foreign.get(), 0), false,
            "You can't bind an image comes from other thread to write!\n" },
        { B::StorageImage(QelBindingReadWriteImage, 1, QelStageMaskCompute, own.get(), 0), true, "" },
        { B::StorageImage(QelBindingReadWriteImage, 1, QelStageMaskCompute, nullptr, 0), false, "" },
        { B::SampledTexture(2, QelStageMaskFragment, nullptr, nullptr), false, "" },
        { B::StorageBuffer(QelBindingReadWriteStorageBuffer, 3, QelStageMaskCompute, buffer.get()), true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.kind);
        bool passes = !c.passes;
        EXPECT_EQ(debugOutputOf([&] { passes = CheckResourceBindings(context.get(), { c.entry }); }), c.log);
        EXPECT_EQ(passes, c.passes);
    }
    EXPECT_TRUE(CheckResourceBindings(context.get(), {}));
}

TEST_F(QelPipelineChecksTest, BindingsHoldTheirResourcesForTheirWholeLife)
{
    CVxRefPtr<CQelBuffer> buffer = MakeBuffer(64);
    CQelShaderResourceBindings* bindings = context->CreateShaderResourceBindings(
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, buffer.get()),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, buffer.get()) });
    const int registered = context->GetResourceCount();
    CQelBuffer* held = buffer.get();
    buffer.reset();
    EXPECT_EQ(context->GetResourceCount(), registered);
    EXPECT_EQ(bindings->GetBindings()[1].resource, held);
    bindings->release();
    EXPECT_EQ(context->GetResourceCount(), registered - 2);
}

TEST_F(QelPipelineChecksTest, TheResolveRegionIsLimitedByBothWidthsAndTheResolveHeight)
{
    const CVxRefPtr<CQelTexture> attachmentTexture = MakeTexture(0, { 64, 16 });
    const CVxRefPtr<CQelTexture> resolveTexture = MakeTexture(0, { 32, 24 });
    struct Case {
        std::uint32_t x, y, width, height;
        SQelSize size;
        const char* log;
    };
    const Case cases[] = {
        { 10, 0, 0, 0, { 22, 24 }, "" },
        { 0, 4, 32, 20, { 32, 20 }, "" },
        { 0, 0, 33, 0, { 0, 0 }, "Resolve region out of bounds!\n" },
        { 32, 0, 0, 0, { 0, 0 }, "Resolve region out of bounds!\n" },
        { 0, 20, 0, 5, { 0, 0 }, "Resolve region out of bounds!\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.width << " " << c.height);
        SQelColorAttachment attachment(attachmentTexture.get());
        attachment.SetResolveTexture(resolveTexture.get());
        attachment.SetResolveRegion(c.x, c.y, c.width, c.height);
        SQelSize size;
        EXPECT_EQ(debugOutputOf([&] { size = attachment.GetResolveRegionSize(); }), c.log);
        EXPECT_EQ(size, c.size);
    }
    EXPECT_EQ(SQelColorAttachment(attachmentTexture.get()).GetResolveRegionSize(), (SQelSize {}));
}

TEST_F(QelPipelineChecksTest, TheResolveRowOffsetAlignsBottomUpRowsOnlyWhereTheBackEndNeedsIt)
{
    auto es = MakeContext({});
    const CVxRefPtr<CQelTexture> attachmentTexture(es->CreateTexture(0, { 16, 16 }, 1, 0));
    const CVxRefPtr<CQelTexture> taller(es->CreateTexture(0, { 16, 40 }, 1, 0));
    const CVxRefPtr<CQelTexture> shorter(es->CreateTexture(0, { 16, 8 }, 1, 0));
    SQelColorAttachment attachment(attachmentTexture.get());
    EXPECT_EQ(attachment.GetResolveRowOffset(), 0);
    attachment.SetResolveTexture(taller.get());
    EXPECT_EQ(attachment.GetResolveRowOffset(), 24);
    attachment.SetResolveTexture(shorter.get());
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(attachment.GetResolveRowOffset(), 0); }),
        "Resolve texture is smaller than color attachment!\n");

    es->features.insert(QelFeatureDesktopGL);
    attachment.SetResolveTexture(taller.get());
    EXPECT_EQ(attachment.GetResolveRowOffset(), 0);
    context->MakeCurrent();
}

TEST_F(QelPipelineChecksTest, AttachmentCopiesOwnTheirResolveRecord)
{
    const CVxRefPtr<CQelTexture> texture = MakeTexture();
    SQelColorAttachment original(texture.get());
    original.SetResolveTexture(texture.get());
    original.SetResolveRegion(1, 2, 3, 4);
    SQelColorAttachment copy(original);
    original.SetResolveRegion(0, 0, 0, 0);
    std::uint32_t x = 0, height = 0;
    copy.GetResolveRegion(&x, nullptr, nullptr, &height);
    EXPECT_EQ(x, 1u);
    EXPECT_EQ(height, 4u);
    EXPECT_EQ(copy.GetResolveTexture(), texture.get());
    SQelColorAttachment empty;
    empty.GetResolveRegion(&x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(empty.GetResolveFace(), 0);
}
