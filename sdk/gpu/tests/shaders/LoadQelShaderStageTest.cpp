#include "LoadQelShaderStage.h"
#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

using LoadQelShaderStageTest = LoggerTest;

TEST_F(LoadQelShaderStageTest, FilesThatCannotBeReadGiveAStageWithoutShader)
{
    CTemporaryFolder folder;
    const CVxString empty = folder.makeFile("empty.frag.zvc");
    struct Case {
        CVxString path;
        std::string log;
    };
    const Case cases[] = {
        { CVxString(":/shaders/Missing.vert.zvc"),
            "Failed to open shader collection file: :/shaders/Missing.vert.zvc\n" },
        { empty, "Empty shader collection file: " + folder.bytesOf("empty.frag.zvc") + "\n" },
    };
    for (const Case& c : cases) {
        SQelShaderStage stage;
        EXPECT_EQ(
            debugOutputOf([&] { stage = LoadQelShaderStage(c.path, QelSlotFragment, QelStageAdvancedBlend); }), c.log);
        EXPECT_EQ(stage.slot, QelSlotFragment);
        EXPECT_EQ(stage.shader.get(), nullptr);
        EXPECT_EQ(stage.flags, 0);
    }
}

TEST_F(LoadQelShaderStageTest, ACollectionFileLoadsIntoItsSlotWithTheGivenFlags)
{
    CTemporaryFolder folder;
    const CVxString path = folder.makeFile("Test.frag.zvc", TestCollectionFile(QelStageCodeFragment, true));
    const SQelShaderStage stage = LoadQelShaderStage(path, QelSlotFragment, QelStageAdvancedBlend);
    ASSERT_NE(stage.shader.get(), nullptr);
    EXPECT_EQ(stage.flags, QelStageAdvancedBlend);
    EXPECT_EQ(stage.shader->GetStage(), QelStageCodeFragment);
    EXPECT_TRUE(stage.shader->HasVariants());
}
