// Points the user's folders at a temporary folder before any test reaches the driver, and keeps
// llvmpipe to two threads on the shared machine. Mesa's shader cache is the one ctest gives the
// build's test processes, or else lies in the temporary cache folder. Child processes that the tests
// start inherit all of it.
#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class CGpuTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<CTemporaryFolder>();
        m_environment = std::make_unique<CEnvironmentGuard>();
        const std::string root = m_folder->bytesOf("");
        for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" }) {
            m_folder->makeFolder(name);
            m_environment->set(name, root + name);
        }
        m_environment->set("LP_NUM_THREADS", "2");
    }
    void TearDown() override
    {
        m_environment.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<CTemporaryFolder> m_folder;
    std::unique_ptr<CEnvironmentGuard> m_environment;
};

// A child process is already pointed at its parent's folder.
const bool g_registered
    = std::getenv("TARNELO_GPU_CHILD") || ::testing::AddGlobalTestEnvironment(new CGpuTestEnvironment()) != nullptr;

} // namespace
