// The login state and the blocking list of the account's cloud projects: nothing is asked while
// logged out or without a server, and the list holds the projects kept as multi-projects.
#include "CTNHttpGetEffectManager.h"
#include "TNAppSettings.h"
#include "TNLoopbackTest.h"

namespace {

class CTNHttpGetEffectManagerTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), m_server.baseUrl());
    }
    void TearDown() override
    {
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), QString());
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
};

TEST_F(CTNHttpGetEffectManagerTest, LoggedOutOrWithoutAServerNothingIsAsked)
{
    EXPECT_FALSE(network()->isLoggedIn());
    EXPECT_TRUE(network()->getAccountOnlyId().isEmpty());
    EXPECT_TRUE(network()->getCloudProjectList().isEmpty());
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    EXPECT_TRUE(network()->getCloudProjectList().isEmpty());
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(CTNHttpGetEffectManagerTest, TheListHoldsTheMultiProjectsOfTheAccount)
{
    m_server.answer(QStringLiteral("/project/list"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"projectCount":2,"projectList":[
            {"projectId":41,"modifyAt":1700000000,"multiProjectUrl":"https://h/m.json"},
            {"projectId":42,"modifyAt":1700000001,"multiProjectUrl":""}]}})"));
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    EXPECT_EQ(network()->getAccount(), QStringLiteral("alice"));
    const QMap<QString, qint64> projects = network()->getCloudProjectList();
    EXPECT_EQ(projects, (QMap<QString, qint64> { { QStringLiteral("41"), 1700000000000 } }));
    const QList<STNRecordedRequest> requests = m_server.requestsTo(QStringLiteral("/project/list"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query.toString(), QStringLiteral("sort=2&page=0&pageSize=200&types=7"));
    EXPECT_EQ(requests[0].header("token"), QByteArray("secret"));

    m_server.answer(QStringLiteral("/project/list"), STNScriptedReply::withStatus(500));
    EXPECT_TRUE(network()->getCloudProjectList().isEmpty());
}

} // namespace
