// The application's detection models as the start-up registers them: flags normalised, one model a
// slot, nothing recorded for a missing file or before the first registration.
#include "VxHumanDetection.h"
#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

class VxHumanDetectionTest : public ::testing::Test {
protected:
    void TearDown() override { VxCloseHumanDetection(); }

    CTemporaryFolder folder;
};

TEST(VxHumanDetectionFlagsTest, MissingModeAndVariantBitsGetTheirDefaults)
{
    const struct {
        std::uint64_t given;
        std::uint64_t normalised;
    } cases[] = {
        { 0x2B, 0x2B }, // the face model: mode 0x8 and variant 0x20 already set
        { 0x100, 0x128 }, // the segmentation model gets both
        { 0x10, 0x30 }, // mode 1 kept, variant added
        { 0x8000 | 0x40, 0x8040 }, // mode 2 and variant 0x40 kept
        { 0x1, 0x29 },
    };
    for (const auto& flags : cases)
        EXPECT_EQ(VxNormalizeHumanDetectionFeatures(flags.given), flags.normalised) << std::hex << flags.given;
}

TEST_F(VxHumanDetectionTest, TheFaceAndSegmentationModelsAreRecordedInTheirSlots)
{
    const CVxString face = folder.makeFile("face.model", "face");
    const CVxString segmentation = folder.makeFile("seg.model", "seg");
    ASSERT_TRUE(VxInitHumanDetection(face, CVxString(), 0x2B, nullptr));
    ASSERT_TRUE(VxInitHumanDetectionExt(segmentation, CVxString(), 0x100, nullptr));

    const std::vector<SVxHumanDetectionModel> models = VxHumanDetectionModels();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].modelPath, face);
    EXPECT_EQ(models[0].features, 0x2Bu);
    EXPECT_EQ(models[1].modelPath, segmentation);
    EXPECT_EQ(models[1].features, 0x128u);

    // A later model of the same kind takes the slot over.
    const CVxString newerFace = folder.makeFile("face2.model", "face");
    ASSERT_TRUE(VxInitHumanDetectionExt(newerFace, CVxString(), 0x1, nullptr));
    EXPECT_EQ(VxHumanDetectionModels()[0].modelPath, newerFace);

    VxCloseHumanDetection();
    EXPECT_TRUE(VxHumanDetectionModels().empty());
}

TEST_F(VxHumanDetectionTest, RefusedRegistrationsRecordNothing)
{
    const CVxString model = folder.makeFile("seg.model", "seg");
    // A further model needs the first registration.
    EXPECT_FALSE(VxInitHumanDetectionExt(model, CVxString(), 0x100, nullptr));
    EXPECT_TRUE(VxHumanDetectionModels().empty());

    EXPECT_FALSE(VxInitHumanDetection(folder.pathOf("missing.model"), CVxString(), 0x2B, nullptr));
    EXPECT_FALSE(VxInitHumanDetection(folder.path(), CVxString(), 0x2B, nullptr)) << "a folder is no model";
    // Flags without a model-type bit.
    EXPECT_FALSE(VxInitHumanDetection(model, CVxString(), 0x8, nullptr));
    EXPECT_TRUE(VxHumanDetectionModels().empty());

    // The refused first registration still made the slots, so a further model is taken.
    EXPECT_TRUE(VxInitHumanDetectionExt(model, CVxString(), 0x100, nullptr));
    EXPECT_EQ(VxHumanDetectionModels().size(), 1u);
}

} // namespace
