#include "CVxHandInference.h"
#include "HandTestModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HandNetParams oneAnchorParams(const SHandNetFile& file)
{
    HandNetParams params;
    params.classCount = file.classCount;
    params.keypointCount = file.keypointCount;
    params.outputCount = 1;
    params.anchorsPerOutput = 1;
    params.anchors = { { { file.anchors[0], file.anchors[1] } } };
    return params;
}

int initHandNetwork(CVxHandInference* network, const SHandNetFile& file, const std::vector<float>& mean,
    const std::string& input, const std::vector<std::string>& outputs, int threads)
{
    ::testing::internal::CaptureStderr();
    const int code = network->init(
        file.net.data(), file.net.size(), mean, file.scale, input, outputs, -1, -1, oneAnchorParams(file), threads);
    ::testing::internal::GetCapturedStderr();
    return code;
}

TEST(HandNetworkTest, InitTakesThreadCountsAndChannelValuesAndRefusesMissingTensors)
{
    const SHandNetFile file = handTestTrackerNet(false);
    struct SCase {
        const char* what;
        std::vector<float> mean;
        std::string input;
        std::vector<std::string> outputs;
        int threads;
        int code;
        int sessionThreads;
        float firstMean;
    };
    const SCase cases[] = {
        { "no threads", { 10.0f }, "data", { "out" }, 0, 0, 0, 10.0f },
        { "seven threads", { 10.0f, 20.0f, 30.0f }, "data", { "out" }, 7, 0, 4, 10.0f },
        { "negative threads", { 1.0f, 2.0f }, "data", { "out" }, -2, 0, 1, 127.5f },
        { "no input", {}, "missing", { "out" }, 1, 2, 1, 127.5f },
        { "no outputs", {}, "data", {}, 1, 3, 1, 127.5f },
        { "an output missing", {}, "data", { "out", "missing" }, 1, 3, 1, 127.5f },
    };
    for (const SCase& c : cases) {
        CVxHandInference network;
        EXPECT_EQ(initHandNetwork(&network, file, c.mean, c.input, c.outputs, c.threads), c.code) << c.what;
        EXPECT_EQ(network.sessionThreadCount(), c.sessionThreads) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(network.channelMean()[0], c.firstMean) << c.what;
            EXPECT_EQ(network.greyMean(), c.firstMean) << c.what;
        }
    }
    CVxHandInference garbage;
    const std::vector<std::uint8_t> bytes(64, 7);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(garbage.init(bytes.data(), bytes.size(), {}, {}, "data", { "out" }, -1, -1, HandNetParams(), 1), 8);
    ::testing::internal::GetCapturedStderr();
}

} // namespace
