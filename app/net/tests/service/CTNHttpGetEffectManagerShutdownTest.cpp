// The end of the network services at quit, with a login renewing and downloads both running on the
// workers and waiting in the pool: each is answered and released, the renewal stops, the login goes
// with the service, and a second shutdown does nothing.
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackMaterialServer.h"
#include "ITNLoginState.h"
#include "TNLoopbackTest.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kSlowCover = QStringLiteral("/c/slow.png");

class CTNHttpGetEffectManagerShutdownTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        m_materials = std::make_unique<CTNLoopbackMaterialServer>(m_server);
        // The cover's first bytes come, then nothing: its download stays on its worker.
        STNScriptedReply stalled = STNScriptedReply::withBody(QByteArray(4096, 'x'), "image/png");
        stalled.stallAfterBytes = 16;
        m_server.answer(kSlowCover, stalled);
    }
    void TearDown() override
    {
        network()->logOut();
        CTNHttpGetEffectManager::shutdownNetwork();
        m_materials.reset();
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
    void logIn()
    {
        STNLoginInfo info;
        info.loginName = m_materials->account().loginName;
        info.password = m_materials->account().password;
        network()->setLoginInfo(info);
        ASSERT_TRUE(network()->userLogin());
    }
    STNEffectInfo slowCover(int index) const
    {
        STNEffectInfo info;
        info.id = QStringLiteral("M%1").arg(index);
        info.coverUrl = m_server.url(kSlowCover.mid(1));
        info.coverPath = path(QStringLiteral("covers/%1.png").arg(info.id));
        return info;
    }

    std::unique_ptr<CTNLoopbackMaterialServer> m_materials;
};

TEST_F(CTNHttpGetEffectManagerShutdownTest, RequestsInFlightAreAnsweredAndTheRenewalAndTheLoginEnd)
{
    network()->setRenewalInterval(200);
    logIn();
    ASSERT_EQ(loggedInAccountName(), m_materials->account().loginName);

    constexpr int kCovers = CTNHttpThreadManager::WorkerCount + 4;
    QPointer<CTNHttpGetEffectManager> service = network();
    QSignalSpy covers(service.data(), &CTNHttpGetEffectManager::signalLoadAssetFinish);
    for (int i = 0; i < kCovers; ++i)
        ASSERT_TRUE(service->downloadCover(slowCover(i)));
    // Every worker holds a stalled cover; the rest wait in the pool.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_server.requestsTo(kSlowCover).size() == CTNHttpThreadManager::WorkerCount; }, 20000));

    CTNHttpGetEffectManager::shutdownNetwork();
    EXPECT_TRUE(service.isNull());
    ASSERT_EQ(covers.size(), kCovers);
    QStringList answered;
    for (const QList<QVariant>& answer : covers) {
        answered << answer.at(0).toString();
        EXPECT_FALSE(answer.at(1).toBool()) << qPrintable(answer.at(0).toString());
    }
    answered.sort();
    EXPECT_EQ(answered.removeDuplicates(), 0);
    EXPECT_TRUE(QDir(path(QStringLiteral("covers"))).entryList(QDir::Files).isEmpty());

    // The login went with the service: nothing renews it, and the next service starts logged out.
    EXPECT_TRUE(loggedInAccountName().isEmpty());
    const int logins = m_materials->logins();
    QTest::qWait(700);
    EXPECT_EQ(m_materials->logins(), logins);
    EXPECT_FALSE(network()->isLoggedIn());
    EXPECT_EQ(m_server.requestsTo(kSlowCover).size(), CTNHttpThreadManager::WorkerCount);

    // A new service works as the first did, and a shutdown twice over is one.
    logIn();
    EXPECT_TRUE(network()->isLoggedIn());
    CTNHttpGetEffectManager::shutdownNetwork();
    CTNHttpGetEffectManager::shutdownNetwork();
    EXPECT_TRUE(loggedInAccountName().isEmpty());
}

} // namespace
