/*
 * Checks how often a context's calls reach the hooks that CTestEffectContext counts, and how a
 * context answers for its descriptor when that is null.
 */
#include "CTestEffectDescriptor.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxBaseEffectContextTest, CleanupRunsItsHookOnceAndTheOthersEveryTime)
{
    auto descriptor = CTestEffectDescriptor::create("test", {});
    CVxComPtr<CTestEffectContext> context(new CTestEffectContext(descriptor.get()));
    context->Cleanup(nullptr, nullptr, nullptr);
    context->Cleanup(nullptr, nullptr, nullptr);
    context->Reset(nullptr, nullptr, nullptr);
    context->Reset(nullptr, nullptr, nullptr);
    context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    // Two Cleanup calls count once, while the two Reset calls both count.
    EXPECT_EQ(context->cleanups, 1);
    EXPECT_EQ(context->resets, 2);
    EXPECT_EQ(context->cacheReleases, 1);
    EXPECT_FALSE(context->GetCreationFlag());
}

TEST(CVxBaseEffectContextTest, HoldsItsDescriptorWhichMayBeNull)
{
    CVxComPtr<CTestEffectContext> orphan(new CTestEffectContext(nullptr));
    // A non-null start value shows that the call itself writes the null.
    IVxEffectDescriptor* descriptor = reinterpret_cast<IVxEffectDescriptor*>(1);
    EXPECT_EQ(orphan->GetEffectDescriptor(&descriptor), VxResultSuccess);
    EXPECT_EQ(descriptor, nullptr);
    EXPECT_EQ(orphan->GetEffectDescriptor(nullptr), VxResultNullPointer);

    void* found = nullptr;
    ASSERT_EQ(orphan->QueryInterface(IID_IVxEffectContext, &found), VxResultSuccess);
    EXPECT_EQ(found, static_cast<IVxEffectContext*>(orphan.get()));
    // Gives back the reference that QueryInterface added; orphan still holds its own.
    orphan->Release();
}

} // namespace
