/*
 * Adds two entries under one op type, first to the CPU creators and then to the shape rules, and
 * checks that the first stays in both. The entries carry numbers because the lookups return base
 * types, which do not show which entry was kept. The two registries are separate, so both tests
 * can use the same type number.
 */
#include "CMnCpuBackend.h"
#include "CMnSizeComputerSuite.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Creators and rules that say who they are by the number they carry.
class CNumberedCreator : public CMnCpuBackend::Creator {
public:
    explicit CNumberedCreator(int number)
        : number(number)
    {
    }
    CMnExecution* OnCreate(
        const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend*) const override
    {
        return nullptr;
    }
    const int number;
};

class CNumberedRule : public CMnSizeComputer {
public:
    explicit CNumberedRule(int number)
        : number(number)
    {
    }
    bool OnComputeSize(const MnNet::Op*, const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&) const override
    {
        return true;
    }
    const int number;
};

// Op types that no registration of the engine uses.
constexpr int kTestOpType = 100007;

TEST(CMnCreatorRegistryTest, ATypeKeepsItsFirstCreator)
{
    EXPECT_TRUE(CMnCpuBackend::addCreator(kTestOpType, std::make_unique<CNumberedCreator>(1)));
    bool added = false;
    const std::string log
        = engineLogOf([&] { added = CMnCpuBackend::addCreator(kTestOpType, std::make_unique<CNumberedCreator>(2)); });
    // A duplicate still returns true although the new creator is not kept; only the log line tells
    // the difference.
    EXPECT_TRUE(added);
    EXPECT_EQ(log, "Error: 100007 type has been added!\n");
    const auto& creators = CMnCpuBackend::creators();
    ASSERT_EQ(creators.count(kTestOpType), 1u);
    // The downcast is valid because both candidates for this type are numbered creators from this
    // test.
    EXPECT_EQ(static_cast<const CNumberedCreator&>(*creators.at(kTestOpType)).number, 1);
}

TEST(CMnCreatorRegistryTest, ATypeKeepsItsFirstRuleSilently)
{
    const std::string log = engineLogOf([] {
        CMnSizeComputerSuite::insert(std::make_unique<CNumberedRule>(1), kTestOpType);
        CMnSizeComputerSuite::insert(std::make_unique<CNumberedRule>(2), kTestOpType);
    });
    // Unlike the creators, a duplicate rule leaves no trace in the log.
    EXPECT_EQ(log, "");
    EXPECT_EQ(static_cast<const CNumberedRule&>(*CMnSizeComputerSuite::get().at(kTestOpType)).number, 1);
}

} // namespace
