/*
 * Checks that the video and audio registries list their effect names and make a matching
 * descriptor for each of them. Names must match exactly and are looked up in one registry only.
 * Counts and some positions are fixed numbers, so adding or moving an effect means changing them
 * here. Refused names are recognised by the newest log record.
 */
#include "VxAppFxRegistry.h"
#include "LoggerTest.h"
#include "VxAppFxDescClasses.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class VxAppFxRegistryTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
};

// The video names whose descriptors must report a transition. Other listed names must report none,
// so a new transition has to be added here.
std::set<std::string> transitionNames()
{
    return { "Fade", "Stretch In", "Dip To Black", "Dip To White", "Lens Flare", "Star", "Push To Right", "Push To Top",
        "Page Curl", "Luminance Transition", "Turning", "Upper Left Into", "Swap", "Audio Fading" };
}

TEST_F(VxAppFxRegistryTest, EveryVideoNameMakesItsDescriptor)
{
    std::vector<CVxByteArray> names;
    listVideoAppFxNames(&names);
    // Stops on a wrong count, before the fixed positions below are read.
    ASSERT_EQ(names.size(), 125u);
    EXPECT_EQ(names.front(), CVxByteArray("Storyboard"));
    EXPECT_EQ(names[57], CVxByteArray("BasicImageAdjust"));
    EXPECT_EQ(names[89], CVxByteArray("Hdr"));
    EXPECT_EQ(names.back(), CVxByteArray("Swap"));
    for (const CVxByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        const std::unique_ptr<CVxAppFxDesc> desc = createVideoAppFxDesc(name.constData());
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->getName(), name);
        EXPECT_TRUE(desc->isVideoFx());
        EXPECT_EQ(desc->isTransition(), transitionNames().count(name.constData()) == 1);
        // Each video descriptor must offer this parameter under the same id, whatever its effect.
        EXPECT_EQ(desc->findParamDef("Filter Intensity")->definition.id, -100000);
    }
    // Had one of the listed names been refused, there would be a record of it.
    EXPECT_TRUE(fileRecords().empty());
}

TEST_F(VxAppFxRegistryTest, EveryAudioNameMakesItsDescriptor)
{
    std::vector<CVxByteArray> names;
    listAudioAppFxNames(&names);
    ASSERT_EQ(names.size(), 14u);
    for (const CVxByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        const std::unique_ptr<CVxAppFxDesc> desc = createAudioAppFxDesc(name.constData());
        ASSERT_NE(desc, nullptr);
        EXPECT_FALSE(desc->isVideoFx());
        EXPECT_EQ(desc->isTransition(), name == CVxByteArray("Audio Fading"));
    }
    // A descriptor's own name can differ from the name that made it, so the loop above does not
    // compare the two.
    EXPECT_EQ(createAudioAppFxDesc("Audio Custom Effect")->getName(), CVxByteArray("custom_audio_effect"));
    EXPECT_EQ(createAudioAppFxDesc("Audio Basic Tuning")->getBuiltinEffectName(), CVxByteArray("audio_soundtouch"));
}

TEST_F(VxAppFxRegistryTest, NamesAreExactAndPerRegistry)
{
    for (const char* name : { "box blur", "Box Blur " }) {
        EXPECT_EQ(createVideoAppFxDesc(name), nullptr);
        EXPECT_EQ(fileRecords().back().find("Unrecognized AppFx: " + std::string(name)) != std::string::npos, true);
    }
    EXPECT_EQ(createAudioAppFxDesc("Box Blur"), nullptr);
    EXPECT_NE(fileRecords().back().find("Unrecognized AppFx: Box Blur"), std::string::npos);
    EXPECT_EQ(createVideoAppFxDesc("Audio Volume"), nullptr);
    // A null name is refused without a record, unlike an unknown one, so the count must not
    // change.
    const std::size_t records = fileRecords().size();
    EXPECT_EQ(createVideoAppFxDesc(nullptr), nullptr);
    EXPECT_EQ(fileRecords().size(), records);
}

TEST_F(VxAppFxRegistryTest, SharedBuiltinEffectsStillGiveDistinctClasses)
{
    const std::unique_ptr<CVxAppFxDesc> storyboard = createVideoAppFxDesc("Storyboard");
    const std::unique_ptr<CVxAppFxDesc> sage = createVideoAppFxDesc("Sage");
    EXPECT_NE(dynamic_cast<CVxStoryboardAppFxDesc*>(storyboard.get()), nullptr);
    EXPECT_NE(dynamic_cast<CVxSageAppFxDesc*>(sage.get()), nullptr);
    // The built-in effect is the same for both, so only the casts above tell the two descriptors
    // apart.
    EXPECT_EQ(storyboard->getBuiltinEffectName(), sage->getBuiltinEffectName());
    EXPECT_EQ(createVideoAppFxDesc("Color Property")->getBuiltinEffectName(), CVxByteArray("basic cc"));
    EXPECT_NE(dynamic_cast<CVxBoxBlurAppFxDesc*>(createVideoAppFxDesc("Box Blur").get()), nullptr);
}

TEST_F(VxAppFxRegistryTest, ListingAppendsWithoutClearing)
{
    std::vector<CVxByteArray> names;
    listVideoAppFxNames(&names);
    listVideoAppFxNames(&names);
    // Two listings of 125 names: the second starts at index 125 and ends at 249.
    ASSERT_EQ(names.size(), 250u);
    EXPECT_EQ(names[125], names[0]);
    EXPECT_EQ(names[249], CVxByteArray("Swap"));
}

} // namespace
