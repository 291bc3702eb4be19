// The collections that the build baked from shaders/glsl/, loaded back from the resource bundle.
#include "LoadQelShaderStage.h"
#include "QelContextTest.h"
#include "QelPipelineChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Keys = std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>>;

// (version, ES flag, variant flags, 1 when the source begins with its version line) per variant.
Keys variantsOf(const CQelShader& shader)
{
    Keys keys;
    for (const auto& [key, code] : shader.GetVariants()) {
        EXPECT_EQ(key.sourceKind, QelSourceGLSL);
        EXPECT_EQ(code.entryPoint, "main");
        const std::string versionLine = "#version " + std::to_string(key.version);
        keys.emplace_back(key.version, key.flags, code.flags, code.source.startsWith(versionLine.c_str()) ? 1 : 0);
    }
    return keys;
}

std::string sourceOf(const CQelShader& shader, SQelShaderKey key)
{
    const CVxByteArray source = shader.FindVariant(key).source;
    return std::string(source.constData(), std::size_t(source.size()));
}

class BakedShaderCollectionTest : public QelContextTest {
protected:
    static SQelShaderStage Load(const char* name, std::int32_t slot)
    {
        SQelShaderStage stage = LoadQelShaderStage(CVxString(":/shaders/") + CVxString(name), slot, 0);
        EXPECT_NE(stage.shader.get(), nullptr) << name;
        return stage;
    }
};

} // namespace

TEST_F(BakedShaderCollectionTest, AGraphicsStageStoresFourDialectsAndItsInterface)
{
    const SQelShaderStage vertex = Load("QelTestTexture.vert.zvc", QelSlotVertex);
    ASSERT_NE(vertex.shader.get(), nullptr);
    EXPECT_EQ(vertex.shader->GetStage(), QelStageCodeVertex);
    EXPECT_EQ(
        variantsOf(*vertex.shader), (Keys { { 100, 1, 0, 1 }, { 120, 0, 0, 1 }, { 150, 0, 0, 1 }, { 300, 1, 0, 1 } }));

    const CQelShaderDesc& desc = *vertex.shader->GetDescription();
    ASSERT_EQ(desc.GetInputs().size(), 2u);
    for (const SQelShaderInOutVariable& input : desc.GetInputs()) {
        EXPECT_EQ(input.type, QelTypeVec2);
        EXPECT_EQ(input.location, input.name == "position" ? 0 : 1) << input.name.constData();
    }
    ASSERT_EQ(desc.GetOutputs().size(), 1u);
    EXPECT_EQ(desc.GetOutputs()[0].name, "v_texCoord");
    ASSERT_EQ(desc.GetUniformBlocks().size(), 1u);
    const SQelShaderUniformBlock& block = desc.GetUniformBlocks()[0];
    EXPECT_EQ(block.blockName, "TransformBlock");
    EXPECT_EQ(block.instanceName, "transform");
    EXPECT_EQ(block.size, 80);
    EXPECT_EQ(block.binding, 0);
    ASSERT_EQ(block.members.size(), 2u);
    EXPECT_EQ(block.members[0].name, "mvp");
    EXPECT_EQ(block.members[0].type, QelTypeMat4);
    EXPECT_EQ(block.members[0].size, 64);
    EXPECT_EQ(block.members[0].matrixStride, 16);
    EXPECT_EQ(block.members[1].name, "offset");
    EXPECT_EQ(block.members[1].offset, 64);

    // The struct-style block of the older dialects flattens into plain uniforms.
    const CVxByteArray flattened = QelFlattenShaderSource(vertex.shader->FindVariant({ 1, 120, 0 }).source, &desc);
    const std::string text(flattened.constData(), std::size_t(flattened.size()));
    EXPECT_NE(text.find("uniform mat4 transform_mvp;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("transform_mvp *"), std::string::npos) << text;
    EXPECT_EQ(text.find("transform."), std::string::npos) << text;
}

TEST_F(BakedShaderCollectionTest, TheStagesOfAProgramMeetInTheirVaryingsAndMakeAPipeline)
{
    const SQelShaderStage vertex = Load("QelTestTexture.vert.zvc", QelSlotVertex);
    const SQelShaderStage fragment = Load("QelTestTexture.frag.zvc", QelSlotFragment);
    ASSERT_NE(fragment.shader.get(), nullptr);
    const CQelShaderDesc& fragmentDesc = *fragment.shader->GetDescription();
    ASSERT_EQ(fragmentDesc.GetInputs().size(), 1u);
    EXPECT_EQ(fragmentDesc.GetInputs()[0].name, vertex.shader->GetDescription()->GetOutputs()[0].name);
    EXPECT_EQ(fragmentDesc.GetInputs()[0].location, vertex.shader->GetDescription()->GetOutputs()[0].location);
    ASSERT_EQ(fragmentDesc.GetCombinedImageSamplers().size(), 1u);
    EXPECT_EQ(fragmentDesc.GetCombinedImageSamplers()[0].name, "source");
    EXPECT_EQ(fragmentDesc.GetCombinedImageSamplers()[0].type, QelTypeSampler2D);
    EXPECT_EQ(fragmentDesc.GetCombinedImageSamplers()[0].binding, 1);
    EXPECT_EQ(fragmentDesc.GetUniformBlocks().at(0).size, 20); // the bytes up to the last member

    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(vertex);
    desc.SetShaderStage(fragment);
    EXPECT_TRUE(CheckGraphicsPipelineDesc(context.get(), desc));
    std::vector<SQelVertexAttribute> attributes = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 3, 16, 0, 1, -1 } };
    FilterVertexAttributes(context.get(), attributes, 1, vertex.shader->GetDescription()->GetInputs());
    EXPECT_EQ(attributes.size(), 2u);
}

TEST_F(BakedShaderCollectionTest, BlocksWithArraysStayRealBlocksWhereTheDialectHasThem)
{
    const SQelShaderStage vertex = Load("QelTestWeights.vert.zvc", QelSlotVertex);
    ASSERT_NE(vertex.shader.get(), nullptr);
    EXPECT_EQ(
        variantsOf(*vertex.shader), (Keys { { 100, 1, 0, 1 }, { 120, 0, 0, 1 }, { 150, 0, 1, 1 }, { 300, 1, 1, 1 } }));
    EXPECT_NE(sourceOf(*vertex.shader, { 1, 150, 0 }).find("uniform WeightBlock\n"), std::string::npos);
    const SQelShaderBlockVariable& weights = vertex.shader->GetDescription()->GetUniformBlocks().at(0).members.at(0);
    EXPECT_EQ(weights.arrayDims, (std::vector<std::int32_t> { 4 }));
    EXPECT_EQ(weights.arrayStride, 16);
    EXPECT_EQ(vertex.shader->GetDescription()->GetUniformBlocks().at(0).members.at(1).offset, 64);
}

TEST_F(BakedShaderCollectionTest, AComputeStageStoresItsTwoDialectsAndWorkGroupSize)
{
    const SQelShaderStage compute = Load("QelTestFill.comp.zvc", QelSlotCompute);
    ASSERT_NE(compute.shader.get(), nullptr);
    EXPECT_EQ(compute.shader->GetStage(), QelStageCodeCompute);
    EXPECT_EQ(variantsOf(*compute.shader), (Keys { { 310, 1, 0, 1 }, { 430, 0, 0, 1 } }));
    const CQelShaderDesc& desc = *compute.shader->GetDescription();
    EXPECT_EQ(std::vector<std::int32_t>(desc.GetLocalSize(), desc.GetLocalSize() + 3),
        (std::vector<std::int32_t> { 16, 8, 1 }));
    ASSERT_EQ(desc.GetStorageImages().size(), 1u);
    EXPECT_EQ(desc.GetStorageImages()[0].name, "target");
    EXPECT_EQ(desc.GetStorageImages()[0].type, QelTypeImage2D);
    EXPECT_EQ(desc.GetStorageImages()[0].imageFormat, QelImageFormatRGBA8);
    EXPECT_EQ(desc.GetStorageImages()[0].binding, 0);
    ASSERT_EQ(desc.GetStorageBlocks().size(), 1u);
    EXPECT_EQ(desc.GetStorageBlocks()[0].blockName, "Colors");
    EXPECT_EQ(desc.GetStorageBlocks()[0].instanceName, "palette");
    EXPECT_EQ(desc.GetStorageBlocks()[0].binding, 1);
    EXPECT_EQ(desc.GetUniformBlocks().at(0).instanceName, "fill");
}

TEST_F(BakedShaderCollectionTest, HalfFloatImagesAndStagesWrittenFor430AreDescribed)
{
    const SQelShaderStage compute = Load("QelTestHalfFloatRead.comp.zvc", QelSlotCompute);
    ASSERT_NE(compute.shader.get(), nullptr);
    ASSERT_EQ(compute.shader->GetDescription()->GetStorageImages().size(), 1u);
    EXPECT_EQ(compute.shader->GetDescription()->GetStorageImages()[0].imageFormat, QelImageFormatRGBA16F);

    // A fragment stage reading a storage buffer exists only where the dialect has them.
    const SQelShaderStage fragment = Load("QelTestStorageRead.frag.zvc", QelSlotFragment);
    ASSERT_NE(fragment.shader.get(), nullptr);
    EXPECT_EQ(variantsOf(*fragment.shader), (Keys { { 310, 1, 0, 1 }, { 430, 0, 0, 1 } }));
    EXPECT_EQ(fragment.shader->GetDescription()->GetStorageBlocks().size(), 1u);
}
