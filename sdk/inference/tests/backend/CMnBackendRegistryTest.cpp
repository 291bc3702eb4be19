/*
 * Registers creators under spare type numbers and watches what the registry gives back for them.
 * Each creator adds to the test's counters, one for backends asked for and one for backends alive,
 * so a test can see whether a trial was made and whether its backend was released. A second group
 * of checks follows the counts between an execution and its backend, and the last one compares the
 * forward types with their names.
 */
#include "CMnBackendRegistry.h"
#include "CMnExecution.h"
#include "CMnTestBackend.h"

#include <gtest/gtest.h>

namespace {

// Types beyond the named ones, so that the process's registry keeps its real entries for the other
// tests: automatic backends look only at the named types.
constexpr auto kWorkingType = static_cast<CMnForwardType>(8);
constexpr auto kBrokenType = static_cast<CMnForwardType>(9);
constexpr auto kUncheckedType = static_cast<CMnForwardType>(10);

// An execution that keeps every default; counts its backend while it lives.
class CPlainExecution : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&) override
    {
        return CMnErrorCode::NoError;
    }
};

// Passes the Vulkan type to its base whatever number its creator is registered under; the tests
// look only at whether it exists.
class CTrialBackend : public CMnTestBackend {
public:
    explicit CTrialBackend(int& alive)
        : CMnTestBackend(CMnForwardType::Vulkan)
        , m_alive(alive)
    {
        ++m_alive;
    }
    ~CTrialBackend() override { --m_alive; }
    CMnExecution* OnCreate(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*) override
    {
        return new CPlainExecution(this);
    }

private:
    int& m_alive;
};

// Makes trial backends, or refuses to, and counts what it was asked.
class CTrialCreator : public CMnBackendCreator {
public:
    CTrialCreator(bool works, int& asked, int& alive)
        : m_works(works)
        , m_asked(asked)
        , m_alive(alive)
    {
    }
    CMnBackend* OnCreate(const CMnBackendInfo& info) const override
    {
        ++m_asked;
        // A trial is asked for with one thread and no configuration, so a creator has to cope with
        // a null config.
        EXPECT_EQ(info.threadCount, 1);
        EXPECT_EQ(info.config, nullptr);
        return m_works ? new CTrialBackend(m_alive) : nullptr;
    }

private:
    bool m_works;
    int& m_asked;
    int& m_alive;
};

TEST(CMnBackendRegistryTest, CheckedCreatorsAreReturnedOnlyWhenATrialBackendWorks)
{
    int asked = 0;
    int alive = 0;
    auto working = std::make_unique<CTrialCreator>(true, asked, alive);
    // Taken before the move, which leaves the unique pointer empty; the address is needed later to
    // recognise the creator.
    const CMnBackendCreator* workingCreator = working.get();
    ASSERT_TRUE(insertBackendCreator(kWorkingType, std::move(working), true));
    ASSERT_TRUE(insertBackendCreator(kBrokenType, std::make_unique<CTrialCreator>(false, asked, alive), true));
    ASSERT_TRUE(insertBackendCreator(kUncheckedType, std::make_unique<CTrialCreator>(false, asked, alive), false));

    EXPECT_EQ(getBackendCreator(kWorkingType), workingCreator);
    EXPECT_EQ(alive, 0) << "the trial backend is released again";
    EXPECT_EQ(getBackendCreator(kBrokenType), nullptr);
    EXPECT_NE(getBackendCreator(kUncheckedType), nullptr) << "unchecked: returned as it is";
    // One trial for the working type and one for the broken type make 2; the unchecked creator was
    // not asked.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(getBackendCreator(CMnForwardType::OpenCl), nullptr);

    // A type that is taken refuses a second creator, and the return value says so.
    EXPECT_FALSE(insertBackendCreator(kWorkingType, std::make_unique<CTrialCreator>(false, asked, alive), false));
    EXPECT_EQ(getBackendCreator(kWorkingType), workingCreator) << "the first creator stays";
}

TEST(CMnBackendRegistryTest, ExecutionsHoldTheirBackendAndKeepTheDefaults)
{
    int alive = 0;
    CMnBackend* backend = new CTrialBackend(alive);
    CMnRefPtr<CMnExecution> execution(backend->OnCreate({}, {}, nullptr));
    // Gives up the test's own count. From here the execution alone keeps the backend alive, which
    // is why the raw pointer may still be compared below and why the reset brings alive to 0.
    backend->release();
    EXPECT_EQ(alive, 1) << "the execution's count keeps the backend";
    EXPECT_TRUE(execution->valid());
    EXPECT_EQ(execution->backend(), backend);
    EXPECT_EQ(execution->OnResize({}, {}), CMnErrorCode::NoError);
    EXPECT_EQ(execution->OnReleaseModel(), CMnErrorCode::NoError);
    execution.reset();
    EXPECT_EQ(alive, 0);
}

TEST(CMnBackendRegistryTest, ForwardTypesHaveTheirNames)
{
    const char* names[] = { "CPU", "AUTO", "METAL", "MPS", "OPENCL", "OPENGL", "VULKAN", "NN" };
    for (int type = 0; type < 8; ++type)
        EXPECT_STREQ(forwardTypeName(static_cast<CMnForwardType>(type)), names[type]);
    // 8 is the first number past the table and gives null.
    EXPECT_EQ(forwardTypeName(static_cast<CMnForwardType>(8)), nullptr);
}

} // namespace
