// The makeup context without sub-effects, made through the makeup descriptor as the effect makes
// it: a reload request, which drivers may send from any thread, takes effect at the next update,
// also while another thread keeps sending them during updates.
#include "CMakeupTestHost.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "LoggedFileTest.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Builds a document whose lip effect holds that many highlight layers, so the layer count tells
// which version of a file was read: lipPackage(2) loads as two layers. A highlight needs no
// source, so no other file has to exist.
std::string lipPackage(int highlights)
{
    std::string layers;
    for (int i = 0; i < highlights; ++i)
        layers += "<highlight/>";
    return "<makeup><effect id=\"lip\">" + layers + "</effect></makeup>";
}

class CVxMakeupContextThreadsTest : public LoggedFileTest {
protected:
    void SetUp() override
    {
        LoggedFileTest::SetUp();
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("makeup", &made), VxResultSuccess);
        descriptor.reset(made);
        IVxEffectSettings* madeSettings = nullptr;
        ASSERT_EQ(descriptor->CreateEffectSettings(&madeSettings), VxResultSuccess);
        settings.reset(madeSettings);
        IVxEffectContext* madeContext = nullptr;
        ASSERT_EQ(descriptor->CreateEffectContext(true, &madeContext), VxResultSuccess);
        // The context is owned here before the cast, so it is released even if the assertion below
        // fails. The context member is a borrowed pointer to the same object and is valid only as
        // long as held keeps it.
        held.reset(madeContext);
        context = dynamic_cast<CVxMakeupContext*>(madeContext);
        ASSERT_NE(context, nullptr) << "the library installs its context";
    }

    // Counts the layers of the lip feature in package slot 1, or 0 when there is no such set. It
    // takes no lock itself: while another thread is running, the caller holds the context's lock
    // around it.
    std::size_t LipLayers()
    {
        const SVxMakeupPackageLayerSet* set = context->PackageLayerSet(1, CVxString("lip"));
        return set ? set->layers.size() : 0;
    }

    CVxComPtr<IVxEffectDescriptor> descriptor;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> held;
    CVxMakeupContext* context = nullptr;
    CMakeupTestHost host;
};

} // namespace

TEST_F(CVxMakeupContextThreadsTest, AReloadRequestTakesEffectAtTheNextUpdate)
{
    const CVxString path = files.Write("lip/makeup.xml", lipPackage(1));
    settings->SetStringParam(900, path);
    context->UpdateFromSettings(&host, settings.get());
    EXPECT_EQ(LipLayers(), 1u);

    // The path stays the same and only the content changes, so a count of 2 can come from nothing
    // but a reload.
    files.Write("lip/makeup.xml", lipPackage(2));
    context->UpdateFromSettings(&host, settings.get());
    EXPECT_EQ(LipLayers(), 1u) << "an unchanged path reads nothing";
    EXPECT_EQ(host.sceneCacheClears, 1);

    context->requestReload();
    EXPECT_EQ(LipLayers(), 1u) << "the request waits for the update";
    context->UpdateFromSettings(&host, settings.get());
    EXPECT_EQ(LipLayers(), 2u);
    EXPECT_EQ(host.sceneCacheClears, 2);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxMakeupContextThreadsTest, ReloadRequestsFromAnotherThreadDuringUpdates)
{
    const CVxString lip = files.Write("lip/makeup.xml", lipPackage(1));
    const CVxString other = files.Write("other/makeup.xml", lipPackage(3));
    std::atomic<bool> updating { true };
    std::atomic<int> requests { 0 };
    std::thread driver([&] {
        while (updating) {
            context->requestReload();
            ++requests;
            std::this_thread::yield();
        }
    });
    // Runs at least 200 rounds, and longer until ten requests were sent, so a driver thread that
    // starts late still meets updates. Rounds 0, 3, 6 and so on take the three-layer file, the
    // others the one-layer file; from round 1 to 2 the path stays the same, so there only a
    // request can cause a read.
    for (int round = 0; round < 200 || requests < 10; ++round) {
        settings->SetStringParam(900, round % 3 ? lip : other);
        context->UpdateFromSettings(&host, settings.get());
        // Held to the end of the round and released before the next update.
        const std::shared_lock<std::shared_mutex> lock(context->Lock());
        ASSERT_EQ(LipLayers(), round % 3 ? 1u : 3u) << round;
    }
    updating = false;
    driver.join();

    files.Write("lip/makeup.xml", lipPackage(2));
    settings->SetStringParam(900, lip);
    context->requestReload();
    context->UpdateFromSettings(&host, settings.get());
    EXPECT_EQ(LipLayers(), 2u);
    held->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_FALSE(context->HasPackage(1));
    // A null answer means that no use of the description is left: the updates and reloads took no
    // more uses than Cleanup and they gave back.
    EXPECT_EQ(host.registry()->descriptions().acquire(lip), nullptr) << "the last use was given back";
    EXPECT_EQ(TakeLogged(), "");
}
