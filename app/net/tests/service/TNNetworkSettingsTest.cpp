// The servers of the configuration: the test switch picks every value at once, the mall is the
// material test server under it, and a base a token or a password would cross in clear is none.
#include "TNAppSettings.h"
#include "TNNetworkSettings.h"
#include "TNServerSwitch.h"

#include <gtest/gtest.h>

namespace {

class TNNetworkSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setTestServer(false);
        for (const char* key : { "Network/MaterialServer", "Network/TestMaterialServer", "Network/MallServer",
                 "Network/CloudServer", "Network/TestCloudServer", "Network/MaterialClientSecret",
                 "Network/TestMaterialClientSecret" })
            setSettingValue(QString::fromLatin1(key), QString());
    }
};

TEST_F(TNNetworkSettingsTest, TheTestSwitchPicksEveryValueAtOnce)
{
    setSettingValue(QStringLiteral("Network/MaterialServer"), QStringLiteral("https://materials.example.org/api"));
    setSettingValue(QStringLiteral("Network/TestMaterialServer"), QStringLiteral("http://127.0.0.1:18080/"));
    setSettingValue(QStringLiteral("Network/MallServer"), QStringLiteral("https://mall.example.org/api/"));
    setSettingValue(QStringLiteral("Network/CloudServer"), QStringLiteral("https://cloud.example.org:8888/"));
    setSettingValue(QStringLiteral("Network/TestCloudServer"), QStringLiteral("https://cloud.example.org:8443/"));
    setSettingValue(QStringLiteral("Network/MaterialClientSecret"), QStringLiteral("production"));
    setSettingValue(QStringLiteral("Network/TestMaterialClientSecret"), QStringLiteral("test"));

    EXPECT_EQ(serverUrl(ETNServer::Material, QStringLiteral("a/b")).toString(),
        QStringLiteral("https://materials.example.org/api/a/b"));
    EXPECT_EQ(serverBase(ETNServer::Mall).toString(), QStringLiteral("https://mall.example.org/api/"));
    EXPECT_EQ(serverBase(ETNServer::Cloud).port(), 8888);
    EXPECT_EQ(materialClientSecret(), QStringLiteral("production"));

    setTestServer(true);
    EXPECT_EQ(serverUrl(ETNServer::Material, QStringLiteral("a")).toString(), QStringLiteral("http://127.0.0.1:18080/a"));
    EXPECT_EQ(serverBase(ETNServer::Mall).toString(), QStringLiteral("http://127.0.0.1:18080/"));
    EXPECT_EQ(serverBase(ETNServer::Cloud).port(), 8443);
    EXPECT_EQ(materialClientSecret(), QStringLiteral("test"));
}

TEST_F(TNNetworkSettingsTest, OnlyHttpsOrPlainHttpToThisMachineIsAServer)
{
    const struct {
        const char* base;
        bool server;
    } cases[] = {
        { "", false },
        { "https://materials.example.org/", true },
        { "http://materials.example.org/", false },
        { "http://localhost:18080/", true },
        { "http://127.0.0.1:18080/", true },
        { "http://[::1]:18080/", true },
        { "http://127.0.0.1.example.org/", false },
        { "ftp://127.0.0.1/", false },
        { "file:///etc/", false },
        { "https:///nohost", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.base);
        setSettingValue(QStringLiteral("Network/MaterialServer"), QString::fromLatin1(test.base));
        EXPECT_EQ(!serverBase(ETNServer::Material).isEmpty(), test.server);
        EXPECT_EQ(!serverUrl(ETNServer::Material, QStringLiteral("x")).isEmpty(), test.server);
    }
}

} // namespace
