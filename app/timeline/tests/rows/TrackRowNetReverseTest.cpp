// A cloud clip's reversed copy made by the loopback server: the row waits in its reverse dialog,
// answers the reversed playlist beside the clip's own and registers the reversed resource; an
// unknown resource or a failed job answers nothing, and a row that goes mid-job leaves nothing
// behind.
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNTrackWidget.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "TimelineEditorTesting.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class TrackRowNetReverseTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        trustTestAuthority(server);
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
        setSettingValue(QStringLiteral("Network/CloudServer"), server.baseUrl());
        playlist = folder.filePath(QStringLiteral("clip.m3u8"));
        network()->setResourceAddress(playlist, QStringLiteral("https://h/clip.m3u8"));
        SResourceInfo resource;
        resource.id = QStringLiteral("7");
        resource.isPublic = false;
        network()->setResourceInfo(QStringLiteral("https://h/clip.m3u8"), resource);
    }
    void TearDown() override
    {
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), QString());
        CTNHttpThreadManager::destroyInstance();
        forgetTestAuthority();
        TimelineEditorTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }

    CTNLoopbackHttpsServer server;
    QString playlist;
};

TEST_F(TrackRowNetReverseTest, TheServersReversedPlaylistIsAnsweredAndRegistered)
{
    server.answer(QStringLiteral("/resource/reverse"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"url":"","m3u8Url":"https://h/clip-r.m3u8"}})"));
    QFile reversed(folder.filePath(QStringLiteral("clip-r.m3u8")));
    ASSERT_TRUE(reversed.open(QIODevice::WriteOnly));
    reversed.close();
    QSignalSpy registered(network(), &CTNHttpGetEffectManager::signalResetFootageInfoAfterReverse);
    EXPECT_EQ(list->mainTrackWidget()->reverseNetClip(playlist), reversed.fileName());
    ASSERT_EQ(registered.count(), 1);
    const SResourceInfo record = network()->getCachedResourceInfo(QStringLiteral("https://h/clip-r.m3u8"));
    EXPECT_EQ(record.id, QStringLiteral("7"));
    EXPECT_EQ(record.resType, QStringLiteral("myRes"));
    EXPECT_EQ(record.url, QStringLiteral("https://h/clip"));
    EXPECT_EQ(network()->resourceAddresses().value(reversed.fileName()), QStringLiteral("https://h/clip-r.m3u8"));
}

TEST_F(TrackRowNetReverseTest, AnUnknownResourceOrAFailedReverseAnswersNothing)
{
    // A media path the server gave no resource for: nothing is asked.
    EXPECT_TRUE(list->mainTrackWidget()->reverseNetClip(folder.filePath(QStringLiteral("other.m3u8"))).isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
    // The server's reply names no playlist.
    server.answer(QStringLiteral("/resource/reverse"), STNScriptedReply::withBody(R"({"code":0,"data":{"url":"x"}})"));
    EXPECT_TRUE(list->mainTrackWidget()->reverseNetClip(playlist).isEmpty());
    EXPECT_EQ(server.requestsTo(QStringLiteral("/resource/reverse")).size(), 1);
    // Without a server it fails at once.
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    EXPECT_TRUE(list->mainTrackWidget()->reverseNetClip(playlist).isEmpty());
}

TEST_F(TrackRowNetReverseTest, ARowDeletedWhileTheServersJobRunsGetsNothing)
{
    server.answer(QStringLiteral("/resource/reverse"), STNScriptedReply::withBody(R"({"code":0,"data":{"jobId":31}})"));
    server.answer(
        QStringLiteral("/job/info"), STNScriptedReply::withBody(R"({"code":0,"data":{"status":5,"progress":10}})"));
    // Beside the server's polls, the job's reports as the service hands them on, many at a time.
    HTTP::CTNHttpJobProgressOutput running;
    running.status = 5;
    running.progress = 42;
    const auto report = [&running] {
        emit network()->signalJobProgress(QStringLiteral("31"), running, QString(), UPLOADTYPE_REVERSE);
    };
    // The job logs every report it takes.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // Each row goes from within its dialog's wait, amid a burst of reports, once the dialog shows
    // that they arrive. A row that went while a report was on its way to the dialog from the job's
    // own thread lost that report's slot with all it held, about one round in thirty: hence the
    // rounds.
    for (int round = 0; round < 150; ++round) {
        auto* row = new CTNTrackWidget(CTNTrackWidget::kVideoRow);
        const QPointer<CTNTrackWidget> watched(row);
        QTimer reports;
        QObject::connect(&reports, &QTimer::timeout, [&] {
            const auto* label = row->findChild<QLabel*>(QStringLiteral("label_15px_MsgDetailInfo"));
            const bool arriving = label && label->text().endsWith(QStringLiteral("42%"));
            for (int i = 0; i < (arriving ? 2000 : 1); ++i)
                report();
            if (arriving) {
                reports.stop();
                delete row;
            }
        });
        reports.start(1);
        EXPECT_TRUE(row->reverseNetClip(playlist).isEmpty());
        EXPECT_TRUE(watched.isNull());
    }
    QLoggingCategory::setFilterRules(QString());
    // Later polls and answers reach nothing.
    QTest::qWait(1500);
}

} // namespace
