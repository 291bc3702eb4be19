#include "CPluxHost.h"

#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// Whether the process has the library loaded, without loading it.
bool isLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

CVxStringList pathList(std::initializer_list<std::string> paths)
{
    CVxStringList list;
    for (const std::string& path : paths)
        list.push_back(CVxString::fromUtf8(path.c_str()));
    return list;
}

class CPluxHostTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        m_host.reset(new CPluxHost);
    }
    void TearDown() override
    {
        m_host.reset();
        LoggerTest::TearDown();
    }

    void expectNoPlugins() const
    {
        EXPECT_EQ(m_host->pluginCount(), 0u);
        EXPECT_EQ(m_host->pluginAt(0), nullptr);
        EXPECT_EQ(m_host->findPlugin(CVxByteArray("com.zelvan.fx")), nullptr);
    }

    CVxRefPtr<CPluxHost> m_host;
};

TEST(CPluxHostInstanceTest, TheInstanceFollowsConstructionAndDestruction)
{
    EXPECT_EQ(CPluxHost::instance(), nullptr);
    CVxRefPtr<CPluxHost> host(new CPluxHost);
    EXPECT_EQ(CPluxHost::instance(), host.get());
    host.reset();
    EXPECT_EQ(CPluxHost::instance(), nullptr);
}

TEST_F(CPluxHostTest, AnEmptyListLoadsNothingAndLogsNothing)
{
    EXPECT_EQ(debugOutputOf([&] { m_host->loadPlugins({}); }), "");
    expectNoPlugins();
}

TEST_F(CPluxHostTest, EachLibraryIsReportedAtItsSeverityAndLetGo)
{
    // The probe must see a loaded library and see it gone after its last close.
    void* probe = dlopen(PLUGIN_COMPLETE_PATH, RTLD_NOW);
    ASSERT_NE(probe, nullptr) << dlerror();
    EXPECT_TRUE(isLoaded(PLUGIN_COMPLETE_PATH));
    dlclose(probe);
    ASSERT_FALSE(isLoaded(PLUGIN_COMPLETE_PATH));

    // Each record is the text around the library's path.
    const struct {
        std::string path;
        const char* before;
        const char* after;
        int severity;
    } cases[] = {
        { std::string(PLUGIN_COMPLETE_PATH) + "-missing", "Failed to load Zelvan FX plugin library: ", "", VxLogError },
        { PLUGIN_WITHOUT_COUNT_PATH,
            "Failed to resolve 'pluxGetNumberOfPlugins' symbol from Zelvan FX plugin library: ", "", VxLogWarning },
        { PLUGIN_WITHOUT_GET_PATH, "Failed to resolve 'pluxGetPlugin' symbol from Zelvan FX plugin library: ", "",
            VxLogWarning },
        { PLUGIN_COMPLETE_PATH, "FX plugin bundle ", " has been loaded.", VxLogInfo },
    };
    for (const auto& c : cases) {
        // Below its severity's level the record stays out; the load is tried again at the next
        // call only because the first one kept nothing.
        VxSetLogLevel(unsigned(3 - c.severity));
        EXPECT_EQ(debugOutputOf([&] { m_host->loadPlugins(pathList({ c.path })); }), "") << c.path;
        VxSetLogLevel(unsigned(4 - c.severity));
        EXPECT_EQ(
            debugOutputOf([&] { m_host->loadPlugins(pathList({ c.path })); }), c.before + c.path + c.after + "\n");
        EXPECT_FALSE(isLoaded(c.path)) << c.path;
        expectNoPlugins();
    }
}

TEST_F(CPluxHostTest, ThePathGivenTwiceIsLoadedOnce)
{
    const std::string log = debugOutputOf([&] {
        m_host->loadPlugins(pathList({ PLUGIN_COMPLETE_PATH, PLUGIN_COMPLETE_PATH }));
    });
    EXPECT_EQ(log, "FX plugin bundle " PLUGIN_COMPLETE_PATH " has been loaded.\n");
    EXPECT_FALSE(isLoaded(PLUGIN_COMPLETE_PATH));
    expectNoPlugins();
}

} // namespace
