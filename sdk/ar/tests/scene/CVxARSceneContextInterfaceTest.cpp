/*
 * Checks the interface through which a host steers the scene context: values go in through
 * IVxARSceneContext and are read back from the context's detection settings, as the render side
 * would read them. Requests are flags that the reader takes and thereby clears, while plain
 * settings keep their last value. The listener is a counted reference whose release may run host
 * code, so the tests also cover the moment it is let go and setters running on other threads.
 */
#include "CQelContext.h"
#include "CVxARSceneContext_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// A host object that runs a call when its last reference goes.
class CCallingListener : public CVxLightUnknown {
public:
    VX_DECLARE_IUNKNOWN
    explicit CCallingListener(std::function<void()> onRelease)
        : m_onRelease(std::move(onRelease))
    {
    }
    // Runs on whichever thread drops the last reference. The function may be empty, as in the
    // threaded test, and calling an empty std::function would throw.
    ~CCallingListener() override
    {
        if (m_onRelease)
            m_onRelease();
    }

private:
    std::function<void()> m_onRelease;
};

class CVxARSceneContextInterfaceTest : public ::testing::Test {
protected:
    // The expectation does not stop the test, so a failed query comes back as a null pointer for
    // the caller to check.
    CVxComPtr<IVxARSceneContext> Interface()
    {
        void* found = nullptr;
        EXPECT_EQ(context->QueryInterface(IID_IVxARSceneContext, &found), VxResultSuccess);
        return CVxComPtr<IVxARSceneContext>(static_cast<IVxARSceneContext*>(found));
    }

    CVxComPtr<CVxARSceneContext> context { new CVxARSceneContext(nullptr) };
};

TEST_F(CVxARSceneContextInterfaceTest, ANewContextAnswersWithTheDefaultsAndRequestsActOnce)
{
    const CVxComPtr<IVxARSceneContext> scene = Interface();
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_EQ(context->QueryInterface(IID_IVxARSceneContext, nullptr), VxResultNullPointer);
    CVxARSceneDetectionSettings& settings = context->detectionSettings();
    EXPECT_EQ(settings.detectionFlags(), 40);
    EXPECT_EQ(settings.detectorIntSetting(), 8);
    EXPECT_FLOAT_EQ(settings.detectorFloatSetting(), 0.7f);
    EXPECT_EQ(settings.detectionFrame().get(), nullptr);

    scene->RequestDetectorSwitch5();
    // Two requests before the reader looks count as one: the first take returns true and clears
    // the flag, the second finds nothing.
    scene->RequestDetectorSwitch5();
    EXPECT_TRUE(settings.takeDetectorSwitch5Request());
    EXPECT_FALSE(settings.takeDetectorSwitch5Request());
    scene->RequestSkinColorUpdate();
    EXPECT_TRUE(settings.takeSkinColorRequest());
    EXPECT_FALSE(settings.takeSkinColorRequest());
    scene->SetDetectionFlags(0x8000);
    scene->SetDetectorSwitch7(true);
    // The flags are replaced as a whole; nothing of the default 40 is left in them.
    EXPECT_EQ(settings.detectionFlags(), 0x8000);
    EXPECT_TRUE(settings.detectorSwitch7());
    EXPECT_FALSE(settings.detectorSwitch6());

    EXPECT_FALSE(scene->IsCapabilitySupported(1));
    // Compared with the same query and not with a fixed value, because the answer depends on the
    // GL the test runs on.
    EXPECT_EQ(scene->IsCapabilitySupported(0), CQelContext::IsComputeShaderSupported());
}

TEST_F(CVxARSceneContextInterfaceTest, DetectorEntriesAreAskedForOnlyOnceTheContextHadOne)
{
    CVxARSceneDetectionSettings& settings = context->detectionSettings();
    EXPECT_EQ(settings.acquireDetectorEntry(true, true), -1);
    EXPECT_EQ(settings.acquireDetectorEntry(false, true), -1);
    // Releasing while no entry is held must not make one up: the next request still gets -1.
    settings.releaseDetectorEntry(true);
    EXPECT_EQ(settings.acquireDetectorEntry(true, true), -1) << "the saved entry is still none";
}

// The lock is not recursive: a replaced listener that calls back into the context while the lock
// were still held would never return.
TEST_F(CVxARSceneContextInterfaceTest, AReplacedListenerIsReleasedOutsideTheLock)
{
    const CVxComPtr<IVxARSceneContext> scene = Interface();
    std::int32_t seen = 0;
    CVxComPtr<CCallingListener> first(
        new CCallingListener([&] { seen = context->detectionSettings().detectionFlags(); }));
    scene->SetStatusListener(first.get());
    // From here the context holds the last reference, so the destructor and its call back into the
    // settings run inside SetStatusListener(nullptr) below.
    first.reset();
    EXPECT_NE(context->detectionSettings().statusListener().get(), nullptr) << "the context keeps its own";
    // 3 is neither the start value of seen nor the default flags, so finding it there proves that
    // the callback ran and could read the settings.
    scene->SetDetectionFlags(3);
    scene->SetStatusListener(nullptr);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(context->detectionSettings().statusListener().get(), nullptr);
}

// Two host threads set values while the render thread reads them, as the filter node and the
// application do.
TEST_F(CVxARSceneContextInterfaceTest, SettersOnTwoThreadsAndTheRenderThreadsReadsDoNotRace)
{
    constexpr int kRounds = 2000;
    const CVxComPtr<IVxARSceneContext> scene = Interface();
    // Counts the writer threads still at work; the reading loop ends when both have counted it
    // down.
    std::atomic<int> setting { 2 };
    // Each setting is written by one thread only, so its value after the joins is certain: the
    // last round's, 1999.
    std::thread flags([&] {
        for (int i = 0; i < kRounds; ++i) {
            scene->SetDetectionFlags(i);
            scene->SetDetectorFloatSetting(float(i));
            scene->RequestDetectorSwitch5();
        }
        --setting;
    });
    std::thread listeners([&] {
        for (int i = 0; i < kRounds; ++i) {
            CVxComPtr<CCallingListener> listener(new CCallingListener(nullptr));
            scene->SetStatusListener(listener.get());
            scene->SetDetectorIntSetting(i);
            scene->Refresh(1);
        }
        --setting;
    });
    CVxARSceneDetectionSettings& settings = context->detectionSettings();
    int requests = 0;
    while (setting.load() > 0) {
        requests += settings.takeDetectorSwitch5Request() ? 1 : 0;
        // Holds a reference of its own, so the listener stays alive here even if the other thread
        // replaces it meanwhile.
        const CVxComPtr<IUnknown> listener = settings.statusListener();
        EXPECT_GE(settings.detectionFlags(), 0);
        EXPECT_LE(settings.detectorIntSetting(), kRounds);
        settings.takeReloadRequest();
    }
    flags.join();
    listeners.join();
    EXPECT_EQ(settings.detectionFlags(), kRounds - 1);
    EXPECT_EQ(settings.detectorIntSetting(), kRounds - 1);
    // Requests that arrive between two reads merge, so fewer than kRounds may be taken, but one
    // request must not be taken twice.
    EXPECT_LE(requests, kRounds);
    scene->SetStatusListener(nullptr);
}

} // namespace
