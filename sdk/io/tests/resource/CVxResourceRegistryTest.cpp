/*
 * Checks what registering and removing bundles does to the process-wide registry, and when these
 * calls report failure. The registry outlives a single test, so counts are compared with the one
 * taken at the start and not with fixed numbers. Removal succeeds even when nothing matches; it
 * fails for a version that is not accepted.
 */
#include "CVxResourceRegistry.h"

#include "CTestResourceBundle.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CVxResourceRegistryTest : public LoggerTest { };

// Run in a process of its own, in which nothing has used the registry yet.
TEST_F(CVxResourceRegistryTest, RemovalNeverMakesTheRegistry)
{
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // registrations made by earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the removal returned false and the registry still does not
    // exist; either one going wrong gives 1.
    EXPECT_EXIT(
        {
            CTestResourceBundle bundle({ { "a", "b" } });
            const bool removed = VxUnregisterResourceData(2, bundle.tree(), bundle.names(), bundle.payloads());
            std::exit(removed || CVxResourceRegistry::exists() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CVxResourceRegistryTest, AnIdenticalBundleIsRegisteredOnce)
{
    CTestResourceBundle bundle({ { "a.txt", "a" } });
    const std::size_t before = registeredBundleCount();
    EXPECT_TRUE(bundle.registerData());
    // The second call succeeds but adds nothing, and registrations are not counted: a single
    // removal below takes the bundle out.
    EXPECT_TRUE(bundle.registerData());
    EXPECT_EQ(registeredBundleCount(), before + 1);
    EXPECT_TRUE(CVxResourceRegistry::exists());

    EXPECT_TRUE(bundle.unregisterData());
    EXPECT_EQ(registeredBundleCount(), before);
    EXPECT_TRUE(bundle.unregisterData()); // nothing matched, which is no failure
}

TEST_F(CVxResourceRegistryTest, ABundleIsKnownByItsVersionAndTables)
{
    CTestResourceBundle bundle({ { "a.txt", "a" } });
    CTestResourceBundle copy({ { "a.txt", "a" } });
    const std::size_t before = registeredBundleCount();
    ASSERT_TRUE(bundle.registerData());
    ASSERT_TRUE(copy.registerData()); // equal bytes at other addresses are another bundle
    EXPECT_EQ(registeredBundleCount(), before + 2);
    // Same address but one byte less, so it matches neither bundle. The removal still returns
    // true, and the count stays at before + 2.
    SVxResourceTable shorter = bundle.payloads();
    --shorter.size;
    EXPECT_TRUE(VxUnregisterResourceData(2, bundle.tree(), bundle.names(), shorter));
    EXPECT_EQ(registeredBundleCount(), before + 2);
    EXPECT_TRUE(copy.unregisterData());
    EXPECT_EQ(registeredBundleCount(), before + 1);
}

TEST_F(CVxResourceRegistryTest, OnlyVersionsOneAndTwoAreAccepted)
{
    CTestResourceBundle bundle({ { "a.txt", "a" } });
    const std::size_t before = registeredBundleCount();
    // Removal is refused too, although a bundle of an accepted version that was never registered
    // would give true.
    for (int version : { 0, 3, -1 }) {
        EXPECT_FALSE(VxRegisterResourceData(version, bundle.tree(), bundle.names(), bundle.payloads())) << version;
        EXPECT_FALSE(VxUnregisterResourceData(version, bundle.tree(), bundle.names(), bundle.payloads())) << version;
    }
    EXPECT_EQ(registeredBundleCount(), before);
}

TEST_F(CVxResourceRegistryTest, AMalformedBundleIsRefusedWithAWarning)
{
    CTestResourceBundle bundle({ { "dir/a.txt", "a" } });
    // Child index 0 is the root, so the folder would contain its own parent and a walk down the
    // tree would not end.
    VxResourceFormat::store32(bundle.node("/dir") + VxResourceFormat::kFirstChildField, 0);
    const std::size_t before = registeredBundleCount();
    const std::string output = debugOutputOf([&] { EXPECT_FALSE(bundle.registerData()); });
    EXPECT_NE(output.find("VxRegisterResourceData: The resource bundle is malformed"), std::string::npos) << output;
    EXPECT_EQ(registeredBundleCount(), before);
}

TEST_F(CVxResourceRegistryTest, NoFileBundleIsEverRemoved)
{
    // The result is false with a path and a root given as well as with both empty.
    EXPECT_FALSE(VxUnregisterResourceFile(CVxString("bundle.rcc"), CVxString(":/")));
    EXPECT_FALSE(VxUnregisterResourceFile(CVxString(), CVxString()));
}

} // namespace
