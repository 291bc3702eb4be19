/*
 * Runs the Direct3D 11 device manager over an emulated backend whose steps can be made to fail by
 * name, and compares the device, the multithread flag and the log record for each outcome. A
 * second test expects a null system backend and a process-wide manager that holds no device.
 */
#include "CVxD3D11DeviceManager_p.h"
#include "CVxEmulatedD3D11Backend.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

class CVxD3D11DeviceManagerTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
};

TEST_F(CVxD3D11DeviceManagerTest, KeepsAMultithreadProtectedDeviceOrNone)
{
    const struct {
        const char* name;
        const char* failing;
        bool device;
        const char* record;
    } cases[] = {
        { "made", "", true, "" },
        { "no device", "device", false, "D3D11CreateDevice() falied!" },
        { "no multithread switch", "multithread", false, "QueryInterface ID3D10Multithread falied!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records would otherwise pile up over the cases and break the count of exactly one below.
        fileRecords().clear();
        auto state = std::make_shared<SEmulatedD3D11State>();
        if (*c.failing)
            state->failing.insert(c.failing);
        CVxEmulatedD3D11Backend backend(state);
        const CVxD3D11DeviceManager manager(&backend);
        EXPECT_EQ(manager.device() != nullptr, c.device);
        // One expectation serves both checks: when the multithread step fails, device() must be
        // null although the creation step was not made to fail.
        EXPECT_EQ(state->multithreadProtected, c.device);
        if (*c.record) {
            ASSERT_EQ(fileRecords().size(), 1u);
            EXPECT_NE(fileRecords().front().find(c.record), std::string::npos);
        } else {
            EXPECT_TRUE(fileRecords().empty());
        }
    }
}

TEST_F(CVxD3D11DeviceManagerTest, ThisSystemHasNoDevice)
{
    EXPECT_EQ(VxD3D11Backend(), nullptr);
    EXPECT_EQ(CVxD3D11DeviceManager::instance().device(), nullptr);
    // The one manager of the process.
    EXPECT_EQ(&CVxD3D11DeviceManager::instance(), &CVxD3D11DeviceManager::instance());
}

} // namespace
