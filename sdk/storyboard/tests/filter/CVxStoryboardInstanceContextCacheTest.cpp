/*
 * Checks that the cache gives a storyboard element one instance context and keeps returning it. A
 * request looks up the wrapped effect's descriptor by name, makes an effect context if the
 * descriptor asks for one, and stores the result for the element; a failure stores nothing. The
 * broadcasts go to the effect contexts held so far and may come from another thread, so they share
 * a lock with the requests.
 */
#include "CVxStoryboardInstanceContextCache.h"

#include "CVxStoryboardParamRegistry.h"
#include "StoryboardFilterTesting.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class CVxStoryboardInstanceContextCacheTest : public ::testing::Test {
protected:
    std::unique_ptr<CVxStoryboardParamSet> element(const char* name)
    {
        auto set = std::make_unique<CVxStoryboardParamSet>(&m_registry);
        set->SetEffectDef(m_registry.FindEffectDef(CVxString(name)));
        return set;
    }

    // A cache whose wrapped effects have the descriptor, and that counts the look-ups.
    std::unique_ptr<CVxStoryboardInstanceContextCache> cacheOf(IVxEffectDescriptor* descriptor)
    {
        return std::make_unique<CVxStoryboardInstanceContextCache>(
            true,
            [this, descriptor](const CVxByteArray& name, IVxEffectDescriptor** out) {
                // This list has no lock of its own; in the threaded test GetInstanceContext, which
                // leads here, is called on the main thread alone.
                m_lookedUp.push_back(name);
                *out = descriptor;
                // The receiver takes over one reference, so a descriptor is handed out with an
                // extra one; a null descriptor needs none.
                if (descriptor)
                    descriptor->AddRef();
            },
            m_vars.get());
    }

    CVxStoryboardParamRegistry m_registry { false };
    CVxRefPtr<CVxExpressionVarCtx> m_vars { new CVxExpressionVarCtx };
    std::vector<CVxByteArray> m_lookedUp;
};

// Two elements of one filter kind share the filter but keep a state each.
TEST_F(CVxStoryboardInstanceContextCacheTest, EachElementGetsOneContextWithAnEffectContextOfItsOwn)
{
    const CVxComPtr<CTestEffectDescriptor> echo
        = CTestEffectDescriptor::create("video echo", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext));
    const auto cache = cacheOf(echo.get());
    const auto first = element("videoEcho");
    const auto second = element("videoEcho");
    CVxStoryboardEffectInstanceContext* context = cache->GetInstanceContext(first.get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(cache->GetInstanceContext(first.get()), context);
    CVxStoryboardEffectInstanceContext* other = cache->GetInstanceContext(second.get());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, context);
    ASSERT_NE(context->effectContext(), nullptr);
    EXPECT_NE(other->effectContext(), context->effectContext());
    EXPECT_TRUE(context->effectContext()->GetCreationFlag());
    EXPECT_EQ(context->varContext(), m_vars.get());
    // Three requests but two look-ups: the repeated one for first was served from the cache. The
    // name asked for is the wrapped effect's, not the filter's videoEcho.
    EXPECT_EQ(m_lookedUp, (std::vector<CVxByteArray> { CVxByteArray("video echo"), CVxByteArray("video echo") }));

    // The cast reaches the counters of the test context. They are read after FinishEffectContexts,
    // so finishing must not destroy the contexts.
    auto* kept = static_cast<CTestEffectContext*>(context->effectContext());
    cache->NotifyEffectContexts(nullptr, nullptr, nullptr);
    cache->FlushEffectContexts();
    cache->FinishEffectContexts();
    EXPECT_EQ(kept->resets, 1);
    EXPECT_EQ(kept->cacheReleases, 1);
    EXPECT_EQ(kept->cleanups, 1);
}

TEST_F(CVxStoryboardInstanceContextCacheTest, FiltersWithoutAWrappedContextGetAPlainOne)
{
    const CVxComPtr<CTestEffectDescriptor> plain = CTestEffectDescriptor::create("fast blur", EffectShape(0));
    const auto cache = cacheOf(plain.get());
    const auto blur = element("fastBlur");
    const auto wrapping = element("wrapping");
    ASSERT_NE(cache->GetInstanceContext(blur.get()), nullptr);
    // Without the uses-context flag the element still gets an instance context, just with no
    // effect context in it.
    EXPECT_EQ(cache->GetInstanceContext(blur.get())->effectContext(), nullptr);
    ASSERT_NE(cache->GetInstanceContext(wrapping.get()), nullptr);
    // The self-drawing filter names no effect to look up.
    EXPECT_EQ(m_lookedUp.size(), 1u);
}

TEST_F(CVxStoryboardInstanceContextCacheTest, AContextThatCannotBeMadeIsNotKeptAndTriedAgain)
{
    const CVxComPtr<CTestEffectDescriptor> broken
        = CTestEffectDescriptor::create("video echo", EffectShape(VxVideoEffectUsesContext, false));
    const auto cache = cacheOf(broken.get());
    const auto echo = element("videoEcho");
    EXPECT_EQ(cache->GetInstanceContext(echo.get()), nullptr);
    EXPECT_EQ(cache->GetInstanceContext(echo.get()), nullptr);
    // Both requests reached the look-up, because the failed first one left no entry that would
    // answer the second.
    EXPECT_EQ(m_lookedUp.size(), 2u);
    EXPECT_EQ(cache->Size(), 0u);

    // A plug-in element needs the host's plug-in, and this process has no host.
    const CVxComPtr<CTestEffectDescriptor> pluginEffect
        = CTestEffectDescriptor::create("plugin video fx", EffectShape(VxVideoEffectUsesContext));
    const auto pluginCache = cacheOf(pluginEffect.get());
    CVxStoryboardParamSet plugin(&m_registry);
    // The descriptor can make its context this time, so the null below comes from the absent
    // plug-in. The look-up uses the common effect name, not plugin:none.
    const CVxStoryboardEffectDef definition(
        CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("plugin:none"), false);
    plugin.SetEffectDef(&definition);
    EXPECT_EQ(pluginCache->GetInstanceContext(&plugin), nullptr);
    EXPECT_EQ(m_lookedUp.back(), CVxByteArray("plugin video fx"));
}

// The storyboard effect context broadcasts from its own thread while the rendering thread makes
// the contexts of new elements: the cache's lock keeps the two apart (run under ThreadSanitizer).
TEST_F(CVxStoryboardInstanceContextCacheTest, BroadcastsMeetLookUpsOnAnotherThread)
{
    const CVxComPtr<CTestEffectDescriptor> echo
        = CTestEffectDescriptor::create("video echo", EffectShape(VxVideoEffectGpu | VxVideoEffectUsesContext));
    const auto cache = cacheOf(echo.get());
    // Filled before the thread starts, which leaves the cache as the object both threads call at
    // the same time.
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> elements;
    for (int i = 0; i < 200; ++i)
        elements.push_back(element("videoEcho"));
    std::thread broadcaster([&] {
        for (int i = 0; i < 200; ++i)
            cache->FlushEffectContexts();
    });
    // EXPECT rather than ASSERT: returning early would destroy a thread that is still joinable,
    // and that ends the process.
    for (const auto& set : elements)
        EXPECT_NE(cache->GetInstanceContext(set.get()), nullptr);
    broadcaster.join();
    cache->FinishEffectContexts();
    // 200 elements, 200 contexts: none was lost while the broadcasts ran.
    EXPECT_EQ(cache->Size(), elements.size());
}

} // namespace
