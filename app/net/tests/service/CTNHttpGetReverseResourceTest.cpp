// A cloud resource reversed by the loopback server, on a thread of its own and on its parent's: the
// job is polled until it ends, the reversed resource is asked for again and its playlist found
// beside the clip's; only the answers to its own resource and job reach a reverse, a playlist name
// that is not one name fails, and without a server or a resource id it fails without asking.
#include "CTNHttpGetReverseResource.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "TNAppSettings.h"
#include "TNLoopbackTest.h"
#include "TNReverseProgress.h"

#include <QDir>

#include <atomic>

namespace {

class CTNHttpGetReverseResourceTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
        setSettingValue(QStringLiteral("Network/CloudServer"), m_server.baseUrl());
    }
    void TearDown() override
    {
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), QString());
        CTNHttpThreadManager::destroyInstance();
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
};

TEST_F(CTNHttpGetReverseResourceTest, WithoutAServerOrAResourceItFailsWithoutAsking)
{
    CTNHttpGetReverseResource noId;
    CTNReverseProgress noIdProgress(noId);
    noId.setReverseResource(0, path(QStringLiteral("a.m3u8")));
    noId.beginReverse();
    EXPECT_EQ(noIdProgress.values(), QList<float>({ -1 }));

    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    CTNHttpGetReverseResource noServer;
    CTNReverseProgress noServerProgress(noServer);
    noServer.setReverseResource(7, path(QStringLiteral("a.m3u8")));
    noServer.beginReverse();
    ASSERT_TRUE(noServerProgress.heard(1));
    EXPECT_EQ(noServerProgress.values(), QList<float>({ -1 }));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(CTNHttpGetReverseResourceTest, TheJobIsPolledUntilItEndsAndTheReversedPlaylistIsFound)
{
    std::atomic<int> asked { 0 };
    m_server.answerWith(QStringLiteral("/resource/reverse"), [&asked](const STNRecordedRequest&) {
        return ++asked % 2 == 1
            ? STNScriptedReply::withBody(R"({"code":0,"data":{"jobId":88}})")
            : STNScriptedReply::withBody(R"({"code":0,"data":{"url":"https://h/r.mp4","m3u8Url":"https://h/r.m3u8"}})");
    });
    std::atomic<int> polled { 0 };
    m_server.answerWith(QStringLiteral("/job/info"), [&polled](const STNRecordedRequest&) {
        return ++polled % 2 == 1 ? STNScriptedReply::withBody(R"({"code":0,"data":{"status":5,"progress":95}})")
                                 : STNScriptedReply::withBody(R"({"code":0,"data":{"status":1,"progress":40}})");
    });
    writeFile(path(QStringLiteral("r.m3u8")), "#EXTM3U\n");

    QObject parent;
    for (QObject* owner : { static_cast<QObject*>(nullptr), &parent }) {
        SCOPED_TRACE(owner ? "on its parent's thread" : "on a thread of its own");
        const int reversesBefore = m_server.requestsTo(QStringLiteral("/resource/reverse")).size();
        const int pollsBefore = m_server.requestsTo(QStringLiteral("/job/info")).size();
        CTNHttpGetReverseResource reverse(owner);
        CTNHttpGetReverseResource other(owner);
        CTNReverseProgress progress(reverse);
        CTNReverseProgress otherProgress(other);
        other.setReverseResource(9, path(QStringLiteral("b.m3u8")));
        reverse.setReverseResource(7, path(QStringLiteral("20240101_120000.m3u8")));
        reverse.beginReverse();
        ASSERT_TRUE(progress.heard(2));
        EXPECT_EQ(progress.values(), QList<float>({ 90, 100 }));
        EXPECT_EQ(reverse.localPath(), path(QStringLiteral("r.m3u8")));
        const SResourceInfo record = reverse.reverseResourceInfo();
        EXPECT_EQ(record.id, QStringLiteral("7"));
        EXPECT_EQ(record.m3u8Url, QStringLiteral("https://h/r.m3u8"));
        EXPECT_EQ(record.m3u8Path, path(QStringLiteral("r.m3u8")));
        const QList<STNRecordedRequest> requests = m_server.requestsTo(QStringLiteral("/resource/reverse"));
        ASSERT_EQ(requests.size(), reversesBefore + 2);
        EXPECT_EQ(requests[reversesBefore].query.toString(), QStringLiteral("resourceId=7"));
        EXPECT_FALSE(requests[reversesBefore].hasHeader("Content-Type"));
        EXPECT_EQ(
            m_server.requestsTo(QStringLiteral("/job/info")).at(pollsBefore).query.toString(), QStringLiteral("id=88"));
        EXPECT_TRUE(otherProgress.values().isEmpty()) << "another resource's answers are not its own";
    }
}

TEST_F(CTNHttpGetReverseResourceTest, AFailedJobOrAMissingPlaylistFailsAndACancelledReverseSaysNothing)
{
    m_server.answer(
        QStringLiteral("/resource/reverse"), STNScriptedReply::withBody(R"({"code":0,"data":{"jobId":5}})"));
    m_server.answer(QStringLiteral("/job/info"), STNScriptedReply::withBody("not json"));
    CTNHttpGetReverseResource failing;
    CTNReverseProgress failed(failing);
    failing.setReverseResource(3, path(QStringLiteral("a.m3u8")));
    failing.beginReverse();
    ASSERT_TRUE(failed.heard(1));
    EXPECT_EQ(failed.values(), QList<float>({ -1 }));

    m_server.answer(QStringLiteral("/resource/reverse"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"url":"https://h/x.mp4","m3u8Url":"https://h/x.m3u8"}})"));
    CTNHttpGetReverseResource missing;
    CTNReverseProgress notFound(missing);
    missing.setReverseResource(4, path(QStringLiteral("a.m3u8")));
    missing.beginReverse();
    ASSERT_TRUE(notFound.heard(1));
    EXPECT_EQ(notFound.values(), QList<float>({ -1 }));

    // A playlist name that is no single name ("..", which exists as the clip's parent folder) is
    // not looked for.
    QDir(path(QString())).mkpath(QStringLiteral("clip"));
    m_server.answer(QStringLiteral("/resource/reverse"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"url":"https://h/x.mp4","m3u8Url":"https://h/a/.."}})"));
    CTNHttpGetReverseResource escaping;
    CTNReverseProgress escaped(escaping);
    escaping.setReverseResource(8, path(QStringLiteral("clip/a.m3u8")));
    escaping.beginReverse();
    ASSERT_TRUE(escaped.heard(1));
    EXPECT_EQ(escaped.values(), QList<float>({ -1 }));
    EXPECT_EQ(escaping.localPath(), path(QStringLiteral("clip/a.m3u8")));

    CTNHttpGetReverseResource cancelled;
    CTNReverseProgress quiet(cancelled);
    cancelled.setReverseResource(6, path(QStringLiteral("a.m3u8")));
    cancelled.beginReverse();
    cancelled.cancelReverse();
    // The answer to the request already sent goes unheard.
    QTest::qWait(1500);
    EXPECT_TRUE(quiet.values().isEmpty());
}

} // namespace
