#include "CQelShader.h"
#include "LoggerTest.h"
#include "ShaderCollectionWriter.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

namespace {

CVxRefPtr<CQelShader> deserialized(const std::string& file)
{
    return CVxRefPtr<CQelShader>(CQelShader::Deserialize(CVxByteArray(file.data(), int(file.size()))));
}

CVxRefPtr<CQelShader> fromPayload(const std::string& payload)
{
    return deserialized(CompressShaderPayload(payload));
}

SShaderCollection fullCollection()
{
    SShaderCollection collection;
    collection.stage = QelStageCodeCompute;
    SShaderInterface& interface = collection.interface;
    interface.inputs = { TestInput("position", QelTypeVec2, 0) };
    interface.inputs[0].arrayDims = { 2, 3 };
    interface.outputs = { TestInput("color", QelTypeVec4, 1) };
    SQelShaderBlockVariable light = TestBlockMember("lights", QelTypeStruct, 64, 96);
    light.arrayDims = { 3 };
    light.arrayStride = 32;
    light.structMembers
        = { TestBlockMember("position", QelTypeVec3, 0, 12), TestBlockMember("intensity", QelTypeFloat, 16, 4) };
    SQelShaderBlockVariable mvp = TestBlockMember("mvp", QelTypeMat4, 0, 64);
    mvp.matrixStride = 16;
    mvp.rowMajor = true;
    interface.uniformBlocks = { { "Scene", "scene", 160, 2, 0, { mvp, light } } };
    interface.pushConstantBlocks = { { "Push", 16, { TestBlockMember("scale", QelTypeFloat, 0, 4) } } };
    interface.storageBlocks
        = { { "Particles", "particles", 32, 3, 1, { TestBlockMember("count", QelTypeUInt, 0, 4) } } };
    interface.samplers = { TestInput("source", QelTypeSampler2D, -1) };
    interface.samplers[0].binding = 4;
    SQelShaderInOutVariable image = TestInput("target", QelTypeImage2D, -1);
    image.binding = 5;
    image.imageFormat = QelImageFormatRGBA8;
    image.imageFlags = 0x12345;
    interface.storageImages = { image };
    interface.localSize = { 16, 8, 1 };
    collection.variants = { { 1, 310, 1, "#version 310 es\nvoid main() {}\n", "main", 0 },
        { 1, 430, 0, "#version 430\nvoid main() {}\n", "main", 1 } };
    collection.bindingMaps = { { 1, 430, 0, { { { 0, 7, -8 } } } } };
    return collection;
}

} // namespace

using CQelShaderTest = LoggerTest;

TEST_F(CQelShaderTest, ACollectionReadsBackWhole)
{
    const CVxRefPtr<CQelShader> shader = fromPayload(EncodeShaderCollection(fullCollection()));
    EXPECT_EQ(shader->GetStage(), QelStageCodeCompute);
    const CQelShaderDesc* desc = shader->GetDescription();
    ASSERT_NE(desc, nullptr);
    EXPECT_FALSE(desc->IsEmpty());
    ASSERT_EQ(desc->GetInputs().size(), 1u);
    EXPECT_EQ(desc->GetInputs()[0].name, "position");
    EXPECT_EQ(desc->GetInputs()[0].arrayDims, (std::vector<std::int32_t> { 2, 3 }));
    EXPECT_EQ(desc->GetInputs()[0].binding, -1);
    EXPECT_EQ(desc->GetOutputs()[0].location, 1);

    const SQelShaderUniformBlock& scene = desc->GetUniformBlocks().at(0);
    EXPECT_EQ(scene.blockName, "Scene");
    EXPECT_EQ(scene.instanceName, "scene");
    EXPECT_EQ(scene.size, 160);
    EXPECT_EQ(scene.binding, 2);
    ASSERT_EQ(scene.members.size(), 2u);
    EXPECT_TRUE(scene.members[0].rowMajor);
    EXPECT_EQ(scene.members[0].matrixStride, 16);
    const SQelShaderBlockVariable& lights = scene.members[1];
    EXPECT_EQ(lights.arrayStride, 32);
    ASSERT_EQ(lights.structMembers.size(), 2u);
    EXPECT_EQ(lights.structMembers[1].name, "intensity");
    EXPECT_EQ(lights.structMembers[1].offset, 16);

    EXPECT_EQ(desc->GetPushConstantBlocks().at(0).size, 16);
    EXPECT_EQ(desc->GetStorageBlocks().at(0).knownSize, 32);
    EXPECT_EQ(desc->GetStorageBlocks().at(0).descriptorSet, 1);
    EXPECT_EQ(desc->GetCombinedImageSamplers().at(0).binding, 4);
    EXPECT_EQ(desc->GetStorageImages().at(0).imageFormat, QelImageFormatRGBA8);
    EXPECT_EQ(desc->GetStorageImages().at(0).imageFlags, 0x12345);
    EXPECT_EQ(std::vector<std::int32_t>(desc->GetLocalSize(), desc->GetLocalSize() + 3),
        (std::vector<std::int32_t> { 16, 8, 1 }));

    const SQelShaderCode code = shader->FindVariant({ 1, 430, 0 });
    EXPECT_EQ(code.source, "#version 430\nvoid main() {}\n");
    EXPECT_EQ(code.entryPoint, "main");
    EXPECT_EQ(code.flags, 1);
    const SQelShaderCode absent = shader->FindVariant({ 1, 150, 0 });
    EXPECT_TRUE(absent.source.isEmpty());
    EXPECT_TRUE(absent.entryPoint.isEmpty());
    EXPECT_EQ(absent.flags, 0);
    const CQelShader::BindingMap& map = shader->GetNativeBindingMaps().at({ 1, 430, 0 });
    EXPECT_EQ(map.at(0), std::make_pair(7, -8));
}

TEST_F(CQelShaderTest, PayloadsThatCannotBeReadGiveAnEmptyShader)
{
    SShaderCollection wrongVersion = fullCollection();
    wrongVersion.version = 2;
    struct Case {
        const char* name;
        std::string file;
        const char* log;
    };
    const Case cases[] = {
        { "four zero bytes", std::string(4, '\0'), "Attempted to deserialize CQelShader with unknown version 0\n" },
        { "version 2", CompressShaderPayload(EncodeShaderCollection(wrongVersion)),
            "Attempted to deserialize CQelShader with unknown version 2\n" },
        { "not zlib", std::string("\0\0\0\x10garbage garbage!", 20),
            "VxUncompress: Z_DATA_ERROR: Input data is corrupted\n"
            "Attempted to deserialize CQelShader with unknown version 0\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxRefPtr<CQelShader> shader;
        EXPECT_EQ(debugOutputOf([&] { shader = deserialized(c.file); }), c.log);
        ASSERT_NE(shader.get(), nullptr);
        EXPECT_FALSE(shader->HasVariants());
        EXPECT_EQ(shader->GetDescription(), nullptr);
    }
}

TEST_F(CQelShaderTest, ALaterVariantReplacesAnEarlierOneButTheFirstBindingMapStays)
{
    SShaderCollection collection;
    collection.variants = { { 1, 150, 0, "first", "main", 0 }, { 1, 150, 0, "second", "main", 0 } };
    collection.bindingMaps
        = { { 1, 150, 0, { { { 1, 10, 11 } }, { { 1, 20, 21 } } } }, { 1, 150, 0, { { { 2, 30, 31 } } } } };
    const CVxRefPtr<CQelShader> shader = fromPayload(EncodeShaderCollection(collection));
    EXPECT_EQ(shader->GetVariants().size(), 1u);
    EXPECT_EQ(shader->FindVariant({ 1, 150, 0 }).source, "second");
    const CQelShader::BindingMap& map = shader->GetNativeBindingMaps().at({ 1, 150, 0 });
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(1), std::make_pair(10, 11));
}

// A payload cut inside the second of three variants keeps the first, stores the second with what
// was read, reads the third as zeros and finds no binding maps.
TEST_F(CQelShaderTest, ATruncatedPayloadKeepsWhatWasRead)
{
    SShaderCollection collection;
    collection.variants = { { 1, 100, 1, "first source", "main", 0 }, { 1, 120, 0, "second source", "main", 2 },
        { 1, 150, 0, "third source", "main", 0 } };
    collection.bindingMaps = { { 1, 150, 0, { { { 1, 2, 3 } } } } };
    const std::string payload = EncodeShaderCollection(collection);
    const std::size_t cut = payload.find("second source") + 6;
    CVxRefPtr<CQelShader> shader;
    EXPECT_EQ(debugOutputOf([&] { shader = fromPayload(payload.substr(0, cut)); }), "");
    ASSERT_TRUE(shader->HasVariants());
    EXPECT_EQ(shader->FindVariant({ 1, 100, 1 }).source, "first source");
    const SQelShaderCode cutRecord = shader->FindVariant({ 1, 120, 0 });
    EXPECT_TRUE(cutRecord.source.isEmpty());
    EXPECT_EQ(cutRecord.flags, 0);
    EXPECT_EQ(shader->GetVariants().size(), 3u);
    EXPECT_TRUE(shader->GetVariants().count({ 0, 0, 0 }));
    EXPECT_TRUE(shader->GetNativeBindingMaps().empty());
}

TEST_F(CQelShaderTest, ANegativeCountReadsNoElements)
{
    SShaderCollection collection;
    collection.interface.outputs = { TestInput("color", QelTypeVec4, 0) };
    std::string payload = EncodeShaderCollection(collection);
    // The input count follows the version and the stage.
    payload[4] = '\xFF';
    payload[5] = '\xFF';
    const CVxRefPtr<CQelShader> shader = fromPayload(payload);
    ASSERT_NE(shader->GetDescription(), nullptr);
    EXPECT_TRUE(shader->GetDescription()->GetInputs().empty());
    ASSERT_EQ(shader->GetDescription()->GetOutputs().size(), 1u);
    EXPECT_EQ(shader->GetDescription()->GetOutputs()[0].name, "color");
}

TEST_F(CQelShaderTest, StructsNestedPastAnyShadersDepthEndTheRead)
{
    SQelShaderBlockVariable innermost = TestBlockMember("leaf", QelTypeFloat, 0, 4);
    for (int depth = 0; depth < 200; ++depth) {
        SQelShaderBlockVariable outer = TestBlockMember("level", QelTypeStruct, 0, 4);
        outer.structMembers = { std::move(innermost) };
        innermost = std::move(outer);
    }
    SShaderCollection collection;
    collection.interface.uniformBlocks = { { "Deep", "deep", 4, 0, 0, { innermost } } };
    collection.variants = { { 1, 150, 0, "source", "main", 0 } };
    const CVxRefPtr<CQelShader> shader = fromPayload(EncodeShaderCollection(collection));
    int depth = 0;
    for (const SQelShaderBlockVariable* level = &shader->GetDescription()->GetUniformBlocks().at(0).members.at(0);
         !level->structMembers.empty(); level = &level->structMembers[0])
        ++depth;
    EXPECT_EQ(depth, 32);
    EXPECT_FALSE(shader->HasVariants());
}

TEST_F(CQelShaderTest, AnEmptyDescriptionIgnoresTheLocalSize)
{
    SShaderCollection collection;
    collection.interface.localSize = { 8, 8, 1 };
    const CVxRefPtr<CQelShader> shader = fromPayload(EncodeShaderCollection(collection));
    EXPECT_TRUE(shader->GetDescription()->IsEmpty());
    EXPECT_EQ(shader->GetDescription()->GetLocalSize()[0], 8);
}
