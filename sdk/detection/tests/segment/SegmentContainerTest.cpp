#include "SegmentContext.h"
#include "SegmentTestNetworks.h"
#include "VxcSegmentFacade.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::vector<std::uint8_t>& twoChannelNet()
{
    static const std::vector<std::uint8_t> net
        = segmentMixNet(16, { { 1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } }, { 0.0f, 0.0f });
    return net;
}

std::vector<std::uint8_t> networkFile(int maskMode)
{
    return writeSegmentNetwork(segmentFile(twoChannelNet(), maskMode));
}

int loadCode(const std::vector<std::uint8_t>& bytes, int threads = 2)
{
    SegmentContext context;
    ::testing::internal::CaptureStderr();
    const int code = context.load(bytes.data(), bytes.size(), threads);
    ::testing::internal::GetCapturedStderr();
    return code;
}

TEST(SegmentContainerTest, OneNetworkLoadsWithItsSettings)
{
    SSegmentNetworkFile file = segmentFile(twoChannelNet(), 2);
    file.mean = { 1.0f, 2.0f, 3.0f, 4.0f };
    file.scale = { 0.5f, 0.25f };
    const std::vector<std::uint8_t> bytes = writeSegmentNetwork(file);
    struct SThreadCase {
        int given;
        int configured;
    };
    for (const SThreadCase threads : { SThreadCase { -3, 1 }, SThreadCase { 9, 4 }, SThreadCase { 0, 0 } }) {
        SegmentContext context;
        ASSERT_EQ(context.load(bytes.data(), bytes.size(), threads.given), 0);
        EXPECT_TRUE(context.ready());
        EXPECT_FALSE(context.isBundle());
        ASSERT_EQ(context.models().size(), 1u);
        const SegmentModel& model = *context.models().front();
        EXPECT_EQ(model.threadCount(), threads.configured);
        EXPECT_EQ(model.maskMode(), 2);
        EXPECT_EQ(model.inputWidth(), 16);
        EXPECT_EQ(model.mean()[2], 3.0f);
        // A scale of two elements keeps the defaults.
        EXPECT_EQ(model.scale()[0], 0.007843138f);
    }
}

TEST(SegmentContainerTest, BrokenContainersAndNetworksGiveTheirCodes)
{
    SSegmentNetworkFile unscrambled = segmentFile(twoChannelNet(), 1);
    unscrambled.scramble = false;
    SSegmentNetworkFile noInput = segmentFile(twoChannelNet(), 1);
    noInput.inputName = "image";
    SSegmentNetworkFile noOutput = segmentFile(twoChannelNet(), 1);
    noOutput.outputName = "mask";
    std::vector<std::uint8_t> truncated = networkFile(1);
    truncated.resize(truncated.size() / 2);
    struct SCodeCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int code;
    };
    const SCodeCase cases[] = {
        { "empty", {}, 10 },
        { "truncated", truncated, 10 },
        { "not scrambled", writeSegmentNetwork(unscrambled), 6 },
        { "no input tensor", writeSegmentNetwork(noInput), 2 },
        { "no output tensor", writeSegmentNetwork(noOutput), 3 },
        // Three planes cannot come out of two channels.
        { "output too small", networkFile(10), 3 },
        { "unknown mask mode", networkFile(5), 10 },
    };
    for (const SCodeCase& codeCase : cases)
        EXPECT_EQ(loadCode(codeCase.bytes), codeCase.code) << codeCase.what;
}

TEST(SegmentContainerTest, BundlesLoadOnlyUnderTheirExactKind)
{
    const std::vector<std::uint8_t> network = networkFile(1);
    EXPECT_EQ(loadCode(writeSegmentBundle("multi_seg ", network, network, network)), 10);
    EXPECT_EQ(loadCode(writeSegmentBundle("multi_se", network, network, network)), 10);
    EXPECT_EQ(loadCode(writeSegmentBundle("multi_seg", {}, network, network)), 10);

    std::vector<std::uint8_t> broken = network;
    broken.resize(12);
    SegmentContext partial;
    ::testing::internal::CaptureStderr();
    const std::vector<std::uint8_t> brokenBundle = writeSegmentBundle("multi_seg", network, network, broken);
    EXPECT_EQ(partial.load(brokenBundle.data(), brokenBundle.size(), 2), 10);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(partial.models().size(), 3u);
    EXPECT_FALSE(partial.ready());

    const std::vector<std::uint8_t> bundle = writeSegmentBundle("multi_seg", network, network, network);
    SegmentContext context;
    ASSERT_EQ(context.load(bundle.data(), bundle.size(), 2), 0);
    EXPECT_TRUE(context.isBundle());
    EXPECT_EQ(context.models().size(), 3u);
}

TEST(SegmentContainerTest, TheRotatedFrameShapeChoosesTheSubModel)
{
    const std::vector<std::uint8_t> network = networkFile(1);
    const std::vector<std::uint8_t> bundleBytes = writeSegmentBundle("multi_seg", network, network, network);
    SegmentContext bundle;
    ASSERT_EQ(bundle.load(bundleBytes.data(), bundleBytes.size(), 1), 0);
    SegmentContext single;
    ASSERT_EQ(single.load(network.data(), network.size(), 1), 0);
    struct SChoiceCase {
        int width;
        int height;
        int rotationCode;
        bool altPortrait;
        std::size_t bundleModel;
    };
    const SChoiceCase cases[] = {
        { 720, 1280, 0, false, 0 },
        { 720, 1280, 0, true, 1 },
        { 1280, 720, 0, true, 2 },
        { 1280, 720, 1, false, 0 },
        { 1280, 720, 3, true, 1 },
        { 720, 1280, 1, false, 2 },
        { 1000, 1000, 0, false, 0 },
    };
    for (const SChoiceCase& choice : cases) {
        EXPECT_EQ(bundle.chooseModel(choice.width, choice.height, choice.rotationCode, choice.altPortrait),
            choice.bundleModel)
            << choice.width << "x" << choice.height << " code " << choice.rotationCode;
        EXPECT_EQ(single.chooseModel(choice.width, choice.height, choice.rotationCode, choice.altPortrait), 0u);
    }
}

TEST(SegmentContainerTest, FacadeKeepsAFailedContextUntilDestroyed)
{
    const std::vector<std::uint8_t> network = networkFile(5);
    SegmentContext* slot = nullptr;
    EXPECT_EQ(VxcSegmentCreate(&slot, network.data(), network.size(), 2), 10);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->ready());
    SVxcSegmentResult source;
    SVxcSegmentResult destination;
    EXPECT_EQ(VxcSegmentRotate(&slot, &source, &destination, 1, false, false), 13);
    VxcSegmentDestroy(&slot);
    const std::vector<std::uint8_t> good = networkFile(1);
    ASSERT_EQ(VxcSegmentCreate(&slot, good.data(), good.size(), 2), 0);
    EXPECT_TRUE(slot->ready());
    EXPECT_EQ(VxcSegmentRun(&slot, nullptr, 64, 64, 11, 0, &source, false, false, false, false), 9);
    EXPECT_EQ(VxcSegmentRotate(&slot, &source, nullptr, 1, false, false), 9);
    VxcSegmentDestroy(&slot);
}

} // namespace
