/*
 * Checks CPluxHost from loading libraries, through choosing among plug-in records and handing out
 * suites, to creating and releasing instances. Test libraries log the actions they receive, with
 * record and thread, and the tests compare those logs and the debug text with exact expectations.
 * Most tests take a mark first and read only the entries after it. Releases made on another thread
 * are queued until the host's thread delivers events or the host is destroyed, and several tests
 * depend on that order.
 */
#include "CVxObject.h"
#include "PluxTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ::testing::HasSubstr;

// The actions of one record, in order.
std::vector<std::int32_t> actionsOfRecord(const std::vector<PluxTestActionRecord>& log, std::int32_t record)
{
    std::vector<std::int32_t> actions;
    for (const PluxTestActionRecord& entry : log) {
        // The record is the plug-in's index within its library, so records whose actions are
        // interleaved in the log can be checked one by one.
        if (entry.record == record)
            actions.push_back(entry.action);
    }
    return actions;
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class CPluxHostTest : public PluxHostTest { };

TEST(CPluxHostInstanceTest, TheInstanceFollowsConstructionAndDestruction)
{
    // No fixture here, since its host would already be the instance and this first check would
    // fail.
    EXPECT_EQ(CPluxHost::instance(), nullptr);
    CVxRefPtr<CPluxHost> host(new CPluxHost);
    EXPECT_EQ(CPluxHost::instance(), host.get());
    host.reset();
    EXPECT_EQ(CPluxHost::instance(), nullptr);
}

TEST_F(CPluxHostTest, AnEmptyListLoadsNothingAndLogsNothing)
{
    EXPECT_EQ(debugOutputOf([&] { m_host->loadPlugins({}); }), "");
    EXPECT_EQ(m_host->pluginCount(), 0u);
    // An index past the end gives null, so callers can probe without asking for the count first.
    EXPECT_EQ(m_host->pluginAt(0), nullptr);
}

TEST_F(CPluxHostTest, ALibraryThatCannotServeIsReportedAndLetGo)
{
    // The first path cannot be opened at all. The second library opens but lacks the entry
    // function, so it has to be closed again.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        { std::string(PLUX_TEST_PLUGIN_OK) + "-missing",
            "Failed to load Zelvan FX plugin library: " + std::string(PLUX_TEST_PLUGIN_OK) + "-missing" },
        { PLUX_TEST_PLUGIN_NOSYM,
            "Failed to resolve 'pluxGetPlugin' symbol from Zelvan FX plugin library: " PLUX_TEST_PLUGIN_NOSYM },
    };
    for (const auto& c : cases) {
        const std::string log = debugOutputOf([&] { m_host->loadPlugins(pluxTestPaths({ c.path.c_str() })); });
        EXPECT_EQ(log, c.message + "\n");
        EXPECT_FALSE(pluxTestIsLoaded(c.path.c_str())) << c.path;
        EXPECT_EQ(m_host->pluginCount(), 0u);
    }
}

// The higher version replaces the lower, which is unloaded; an equal version never hears of the
// host; the loaded plug-ins are reported in order.
TEST_F(CPluxHostTest, TheOkLibraryRegistersItsHigherVersionAndItsTransition)
{
    const std::size_t mark = okActionMark();
    // A test that kept an instance past its host leaves the library mapped for good.
    const bool keptMapped = pluxTestIsLoaded(PLUX_TEST_PLUGIN_OK);
    // The same path is given twice, but the bundle is reported once and its records are not
    // offered a second time.
    const std::string log
        = debugOutputOf([&] { m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK, PLUX_TEST_PLUGIN_OK })); });
    // The filter appears twice because its lower version is registered first and then replaced by
    // the higher one.
    EXPECT_EQ(log,
        "FX plugin bundle " PLUX_TEST_PLUGIN_OK " has been loaded.\n"
        "FX plugin: com.test.filter has been loaded.\n"
        "FX plugin: com.test.filter has been loaded.\n"
        "FX plugin: com.test.transition has been loaded.\n");
    ASSERT_EQ(m_host->pluginCount(), 2u);
    SPluxPluginEntry* filter = m_host->findPlugin(CVxByteArray("com.test.filter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->record->versionMinor, 10u);
    EXPECT_EQ(filter->name.toStdString(), "Test Filter");
    // The mask has one bit per render context: 3 allows contexts 1 and 2, while the transition's 1
    // allows context 1 alone.
    EXPECT_EQ(filter->contextMask, 3);
    EXPECT_EQ(filter->descriptor->kind(), kPluxEffectFilter);
    SPluxPluginEntry* transition = m_host->pluginAt(1);
    EXPECT_EQ(transition, m_host->findPlugin(CVxByteArray("com.test.transition")));
    EXPECT_EQ(transition->descriptor->kind(), kPluxEffectTransition);
    EXPECT_EQ(transition->contextMask, 1);
    // The lookup is case-sensitive.
    EXPECT_EQ(m_host->findPlugin(CVxByteArray("com.test.Filter")), nullptr);

    const std::vector<PluxTestActionRecord> actions = okActionsSince(mark);
    // Record 0 is the lower version, unloaded when record 1 takes its place. Record 2 has an equal
    // version and is passed over before it is even given the host.
    EXPECT_THAT(actionsOfRecord(actions, 0),
        ::testing::ElementsAre(PLUX_TEST_SET_HOST, kPluxActionLoad, kPluxActionDescribe, kPluxActionUnload));
    EXPECT_THAT(actionsOfRecord(actions, 1),
        ::testing::ElementsAre(PLUX_TEST_SET_HOST, kPluxActionLoad, kPluxActionDescribe));
    EXPECT_THAT(actionsOfRecord(actions, 2), ::testing::IsEmpty());

    m_host.reset();
    // Destroying the host unmaps the library, unless an earlier test had already pinned it; then
    // it stays as it was.
    EXPECT_EQ(pluxTestIsLoaded(PLUX_TEST_PLUGIN_OK), keptMapped);
}

TEST_F(CPluxHostTest, EveryInvalidRecordAndFailedDescriptionIsReportedAndDropped)
{
    const std::string log = debugOutputOf([&] { m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_BAD })); });
    const std::string invalid = "Invalid PluxPlugin structure!\n";
    // The messages follow the order of the records, so moving a record in the test library changes
    // this text.
    EXPECT_EQ(log,
        "FX plugin bundle " PLUX_TEST_PLUGIN_BAD " has been loaded.\n" + invalid + invalid + invalid + invalid
            + "Failed to describe video effect plugin 'com.test.bad.describe'! errno=5.\n"
              "A Zelvan FX video effect plugin should support at least one render context!\n"
              "We don't support render context implmented by video effect plugin 'com.test.bad.othercontext'!\n"
              "Filter video effect plugin must contain an input pin named 'Source'!\n"
              "Filter video effect plugin must contain an input pin named 'Source'!\n"
              "Transition video effect plugin must contain an input pin named 'SourceTo'!\n"
              "Transition video effect plugin must contain a double parameter named 'Progress'!\n"
              "Transition video effect plugin must contain a double parameter named 'Progress'!\n"
              "Video effect plugin must contain an output pin named 'Output'!\n"
              "FX plugin: com.test.filter has been loaded.\n");
    // ASSERT, because the next line reads entry 0. Bad records do not stop the load: the one good
    // record after them is still registered.
    ASSERT_EQ(m_host->pluginCount(), 1u);
    EXPECT_EQ(m_host->pluginAt(0)->record->versionMajor, 3u);
    // A failed Describe and each failed check are followed by Unload; a failed Load by nothing.
    const std::vector<PluxTestActionRecord> actions = pluxTestActions(PLUX_TEST_PLUGIN_BAD);
    // This record refused Load, so there is nothing to undo and no Unload is sent.
    EXPECT_THAT(actionsOfRecord(actions, 1), ::testing::ElementsAre(PLUX_TEST_SET_HOST, kPluxActionLoad));
    for (std::int32_t record = 2; record <= 11; ++record)
        EXPECT_THAT(actionsOfRecord(actions, record),
            ::testing::ElementsAre(PLUX_TEST_SET_HOST, kPluxActionLoad, kPluxActionDescribe, kPluxActionUnload))
            << record;
}

TEST_F(CPluxHostTest, FetchSuiteAnswersOnlyTheHostAndKnownSuites)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    ASSERT_NE(filter, nullptr);
    PluxPropertySetHandle host = m_host->properties()->handle();
    const void* suites[3] = { CPluxHost::fetchSuite(host, 0), CPluxHost::fetchSuite(host, 1), CPluxHost::fetchSuite(host, 2) };
    EXPECT_NE(suites[0], nullptr);
    // Each suite needs its own table; equal pointers would mean that two numbers lead to the same
    // functions.
    EXPECT_NE(suites[0], suites[1]);
    EXPECT_NE(suites[1], suites[2]);
    EXPECT_NE(suites[2], nullptr);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(CPluxHost::fetchSuite(host, 3), nullptr); }),
        "CPluxHost::fetchSuite(): unknown suite [3] has been requested!\n");
    // A handle that is not the host's, or null, is turned away silently, even though suite 0
    // exists. Only an unknown number is logged.
    EXPECT_EQ(debugOutputOf([&] {
        EXPECT_EQ(CPluxHost::fetchSuite(filter->descriptor->properties()->handle(), 0), nullptr);
        EXPECT_EQ(CPluxHost::fetchSuite(nullptr, 0), nullptr);
    }),
        "");
    std::int32_t version[3] = {};
    EXPECT_EQ(pluxGetIntPropertyArray(host, kPluxPropHostVersion, 3, version), kPluxResultOk);
    EXPECT_THAT(version, ::testing::ElementsAre(3, 6, 0));
}

// The instance's parameters read the defaults the plug-in declared, through their links.
TEST_F(CPluxHostTest, AnInstanceReadsItsDeclaredDefaults)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    ASSERT_NE(filter, nullptr);
    CVxRefPtr<CPluxTestCallback> callback(new CPluxTestCallback);
    CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, callback.get());
    ASSERT_TRUE(instance);
    // The name must be one the plug-in declared, since the result is dereferenced unchecked. The
    // handle belongs to the instance and is good only as long as that lives.
    const auto parameter = [&](const char* name) {
        return instance->parameterSet()->parameterByName(CVxByteArray(name))->properties()->handle();
    };
    // Holds the default, minimum and maximum in this order, to be compared in one go.
    double amount[3] = {};
    EXPECT_EQ(pluxGetDoubleProperty(parameter("amount"), kPluxPropParamDefault, 0, &amount[0]), kPluxResultOk);
    EXPECT_EQ(pluxGetDoubleProperty(parameter("amount"), kPluxPropParamMin, 0, &amount[1]), kPluxResultOk);
    EXPECT_EQ(pluxGetDoubleProperty(parameter("amount"), kPluxPropParamMax, 0, &amount[2]), kPluxResultOk);
    EXPECT_THAT(amount, ::testing::ElementsAre(0.5, 0, 2));
    double tint[4] = {};
    EXPECT_EQ(pluxGetDoublePropertyArray(parameter("tint"), kPluxPropParamDefault, 4, tint), kPluxResultOk);
    EXPECT_THAT(tint, ::testing::ElementsAre(1, 0.5, 0, 1));
    const char* label = nullptr;
    EXPECT_EQ(pluxGetStringProperty(parameter("label"), kPluxPropParamDefault, 0, &label), kPluxResultOk);
    EXPECT_STREQ(label, "hello");
    EXPECT_EQ(pluxGetStringProperty(parameter("label"), kPluxPropLabel, 0, &label), kPluxResultOk);
    EXPECT_STREQ(label, "Label");
    std::int32_t mode = 0;
    EXPECT_EQ(pluxGetIntProperty(parameter("mode"), kPluxPropParamDefault, 0, &mode), kPluxResultOk);
    EXPECT_EQ(mode, 1);
    // Released by hand, or the host would report an undestroyed instance when the fixture ends.
    m_host->releaseEffectInstance(instance.get());
}

TEST_F(CPluxHostTest, InstancesAreMadeOnlyForTheirContextAndWhenThePluginAgrees)
{
    SPluxPluginEntry* transition = loadOk("com.test.transition");
    ASSERT_NE(transition, nullptr);
    const std::size_t mark = okActionMark();
    // Context 2 is not in the transition's mask of 1, so the host declines by itself, with no
    // message and without asking the plug-in.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(m_host->createEffectInstance(transition, 2, nullptr)); }), "");
    EXPECT_TRUE(okActionsSince(mark).empty());

    CVxRefPtr<CPluxTestCallback> refusing(new CPluxTestCallback);
    // The plug-in reads this text while handling CreateInstance and refuses.
    refusing->texts["behaviour"] = "fail";
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(m_host->createEffectInstance(transition, 1, refusing.get())); }),
        "Failed to issue CreateInstance action to effect instance!\n");
    const std::vector<PluxTestActionRecord> actions = okActionsSince(mark);
    // The mark from above still serves, as the first attempt logged nothing. A refused creation is
    // not followed by DestroyInstance.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, kPluxActionCreateInstance);
    EXPECT_EQ(actions[0].objectType, kPluxObjectEffectInstance);
    EXPECT_EQ(actions[0].duration, 0);
}

TEST_F(CPluxHostTest, AReleaseOnTheCreatingThreadDestroysAtOnceAndASecondIsRefused)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, nullptr);
    ASSERT_TRUE(instance);
    std::int32_t context = 0;
    EXPECT_EQ(pluxGetIntProperty(instance->properties()->handle(), kPluxPropRenderContext, 0, &context), kPluxResultOk);
    EXPECT_EQ(context, 1);
    const std::size_t mark = okActionMark();
    EXPECT_EQ(debugOutputOf([&] { m_host->releaseEffectInstance(instance.get()); }), "");
    const std::vector<PluxTestActionRecord> actions = okActionsSince(mark);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, kPluxActionDestroyInstance);
    EXPECT_EQ(actions[0].thread, pluxTestThisThread());
    // The test's own reference keeps the object alive, so the pointer is still good; the host no
    // longer lists it and refuses.
    EXPECT_EQ(debugOutputOf([&] { m_host->releaseEffectInstance(instance.get()); }),
        "Invalid video effect instance to release!\n");
}

TEST_F(CPluxHostTest, AReleaseOnAWorkerRunsDestroyInstanceOnTheHostThread)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, nullptr);
    ASSERT_TRUE(instance);
    CPluxVideoEffectInstance* released = instance.get();
    // The test gives up its reference, so the instance now depends on the host keeping it alive
    // until the queued destruction has run.
    instance.reset();
    const std::size_t mark = okActionMark();
    std::thread worker([&] { m_host->releaseEffectInstance(released); });
    worker.join();
    // The worker has finished, yet the plug-in has heard nothing: the release only queued the
    // work.
    EXPECT_TRUE(okActionsSince(mark).empty());
    // Delivers the queue on this thread, where the instance was created; the thread check below
    // relies on that.
    CVxObject::sendPostedEvents();
    const std::vector<PluxTestActionRecord> actions = okActionsSince(mark);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, kPluxActionDestroyInstance);
    EXPECT_EQ(actions[0].thread, pluxTestThisThread());
}

TEST_F(CPluxHostTest, DestroyingTheHostDeliversQueuedDestroysFirst)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, nullptr);
    std::thread worker([&] { m_host->releaseEffectInstance(instance.get()); });
    worker.join();
    const std::size_t mark = okActionMark();
    // Keeps the library mapped after the host has gone, so that its log can still be read.
    const CPluxTestLibraryHold hold(PLUX_TEST_PLUGIN_OK);
    EXPECT_EQ(debugOutputOf([&] { m_host.reset(); }), "");
    std::vector<std::int32_t> actions;
    for (const PluxTestActionRecord& entry : okActionsSince(mark))
        actions.push_back(entry.action);
    // The queued destruction must come before the Unload of the two plug-ins, since an instance
    // cannot be destroyed by a plug-in already unloaded. The empty debug text shows that it did
    // not count as left over.
    EXPECT_THAT(actions, ::testing::ElementsAre(kPluxActionDestroyInstance, kPluxActionUnload, kPluxActionUnload));
}

// A record whose instances live is neither replaced by a newer one nor unmapped at teardown.
TEST_F(CPluxHostTest, ALiveInstanceKeepsItsRecordAndItsLibrary)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, nullptr);
    ASSERT_TRUE(instance);
    // This library brings version 3 of the same filter, which would win if no instance were alive.
    m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_BAD }));
    EXPECT_EQ(m_host->findPlugin(CVxByteArray("com.test.filter")), filter);
    // None of its records was taken, so the library is closed again.
    EXPECT_FALSE(pluxTestIsLoaded(PLUX_TEST_PLUGIN_BAD));

    const std::size_t mark = okActionMark();
    const std::string log = debugOutputOf([&] { m_host.reset(); });
    EXPECT_THAT(log, HasSubstr("Detected undestroyed video effect instance!\n"));
    EXPECT_THAT(log, HasSubstr("FX plugin bundle " PLUX_TEST_PLUGIN_OK " stays loaded"));
    // The plug-ins are still told to unload, but the live instance gets no DestroyInstance.
    EXPECT_EQ(okActionsSince(mark).size(), 2u) << "Unload to both plug-ins";
    EXPECT_TRUE(pluxTestIsLoaded(PLUX_TEST_PLUGIN_OK));
    // The last reference goes after the host, while the library is still mapped. It stays mapped
    // for the rest of the process, which later tests have to allow for.
    instance.reset();
}

TEST_F(CPluxHostTest, WithoutLiveInstancesANewerRecordOfAnotherLibraryReplaces)
{
    ASSERT_NE(loadOk("com.test.filter"), nullptr);
    m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_BAD }));
    EXPECT_EQ(m_host->findPlugin(CVxByteArray("com.test.filter"))->record->versionMajor, 3u);
    // The replaced filter leaves its place and the new one is added at the end, so the transition
    // moves from index 1 to 0.
    EXPECT_EQ(m_host->pluginAt(0), m_host->findPlugin(CVxByteArray("com.test.transition")));
    EXPECT_TRUE(pluxTestIsLoaded(PLUX_TEST_PLUGIN_BAD));
}

} // namespace
