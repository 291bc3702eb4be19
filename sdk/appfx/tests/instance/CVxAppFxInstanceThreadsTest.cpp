/*
 * Uses one instance from four threads at once: three fill settings, request the effect context and
 * read a variable from a linked instance, while the test's own thread writes a value and that
 * variable.
 */
#include "CTestAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "IVxEffectSettings.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The GUI thread edits values and variables while engine threads fill settings and make the
// effect context; the race detector checks the locking.
TEST(CVxAppFxInstanceThreads, EditsWhileEngineThreadsRead)
{
    STestEffectShape shape;
    shape.flags = VxVideoEffectUsesContext;
    shape.hasContexts = true;
    shape.declare = [](CTestEffectDescriptor& d) { d.DeclareIntParam(300, 0, 0, 1000); };
    const CVxComPtr<CTestEffectDescriptor> builtin = CTestEffectDescriptor::create("test fx", shape);
    CTestAppFxDesc desc([](CTestAppFxDesc& d) { d.declareParam("Count", {}, 300); });
    ASSERT_TRUE(desc.initFromBuiltinDescriptor(builtin.get()));
    const CVxRefPtr<CVxAppFxInstance> instance = desc.createInstance();
    const CVxRefPtr<CVxAppFxInstance> linked = desc.createInstance();
    instance->addLinkedInstance(linked.get());

    std::vector<std::thread> engine;
    for (int t = 0; t < 3; ++t) {
        // Capturing by reference holds because the threads are joined before the captured objects
        // end. Each thread has settings of its own, so those need no locking.
        engine.emplace_back([&] {
            IVxEffectSettings* raw = nullptr;
            builtin->CreateEffectSettings(&raw);
            const CVxComPtr<IVxEffectSettings> settings(raw);
            for (int i = 0; i < 200; ++i) {
                instance->applyToSettings(settings.get());
                CVxComPtr<IVxEffectContext> context;
                instance->getEffectObject(&context, true);
                EXPECT_NE(context.get(), nullptr);
                // Which value arrives depends on timing, but those written, 0 to 199, all lie
                // within the limit.
                EXPECT_LE(settings->GetIntParam(300), 1000);
                linked->getExprVar("frame");
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        instance->setIntParam("Count", i);
        instance->setExprVar("frame", CVxVariant(i));
    }
    for (std::thread& thread : engine)
        thread.join();
    // The joins come before the detach, since a detached instance gives no context and the check
    // in the threads would fail.
    EXPECT_EQ(linked->getExprVar("frame").toInt(), 199);
    instance->detachEffect(nullptr);
    linked->detachEffect(nullptr);
}

} // namespace
