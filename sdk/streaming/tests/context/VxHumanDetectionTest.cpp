// The application's detection models reach the installed registry with the selector true, and
// nothing detects without one.
#include "VxHumanDetection.h"
#include "IVxHumanDetectionRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each override appends one line of text to calls, so a test can check the order and the arguments
// of a whole sequence with a single vector comparison.
class CRecordingRegistry : public IVxHumanDetectionRegistry {
public:
    bool registerHumanDetectionModel(bool selector, const CVxString& path, const CVxString& second,
        std::uint64_t features, CVxHumanDetectorSettings*) override
    {
        // The bool goes through std::to_string as a number, so a true selector is written as 1 and
        // a false one as 0. The settings pointer is not recorded.
        calls.push_back("register " + std::to_string(selector) + " " + path.toStdString() + " " + second.toStdString()
            + " " + std::to_string(features));
        return answer;
    }
    bool addHumanDetectionModel(bool selector, const CVxString& path, const CVxString&, std::uint64_t features,
        CVxHumanDetectorSettings*) override
    {
        // The second path is left out here, so a comparison of calls does not cover it for this
        // method.
        calls.push_back("add " + std::to_string(selector) + " " + path.toStdString() + " " + std::to_string(features));
        return answer;
    }
    void closeHumanDetection(bool selector) override { calls.push_back("close " + std::to_string(selector)); }
    bool isHumanDetectionModelLoaded(bool selector, std::uint64_t types) override
    {
        calls.push_back("loaded " + std::to_string(selector) + " " + std::to_string(types));
        return answer;
    }

    std::vector<std::string> calls;
    // The three methods with a result return this value. Changing it between calls shows that a
    // result comes from the registry.
    bool answer = true;
};

class VxHumanDetectionTest : public ::testing::Test {
protected:
    // The installed registry outlives a single test, so it is saved and cleared here and put back
    // in TearDown. Without that, the pointer to a registry local to a test body would stay
    // installed for later tests.
    void SetUp() override
    {
        m_previous = VxHumanDetectionRegistry();
        VxSetHumanDetectionRegistry(nullptr);
    }
    void TearDown() override { VxSetHumanDetectionRegistry(m_previous); }

    IVxHumanDetectionRegistry* m_previous = nullptr;
};

TEST_F(VxHumanDetectionTest, WithoutARegistryNothingIsRegistered)
{
    EXPECT_FALSE(VxInitHumanDetection("face.model", CVxString(), 0x2B, nullptr));
    EXPECT_FALSE(VxInitHumanDetectionExt("seg.model", CVxString(), 0x100, nullptr));
    EXPECT_FALSE(VxIsHumanDetectionModelLoaded(0x1));
    // There is no result to check: the call only has to return with no registry installed.
    VxCloseHumanDetection();
}

TEST_F(VxHumanDetectionTest, TheModelsReachTheRegistryWithTheSelectorTrue)
{
    CRecordingRegistry registry;
    VxSetHumanDetectionRegistry(&registry);
    EXPECT_TRUE(VxInitHumanDetection("face.model", "second", 0x2B, nullptr));
    EXPECT_TRUE(VxInitHumanDetectionExt("seg.model", CVxString(), 0x100, nullptr));
    // From here on the registry refuses, while the calls must still reach it and be recorded.
    registry.answer = false;
    EXPECT_FALSE(VxInitHumanDetectionExt("hand.model", CVxString(), 0x200, nullptr));
    EXPECT_FALSE(VxIsHumanDetectionModelLoaded(0x1));
    VxCloseHumanDetection();
    // The features are recorded in decimal: 0x2B is 43, 0x100 is 256 and 0x200 is 512.
    EXPECT_EQ(registry.calls,
        (std::vector<std::string> { "register 1 face.model second 43", "add 1 seg.model 256", "add 1 hand.model 512",
            "loaded 1 1", "close 1" }));
}

} // namespace
