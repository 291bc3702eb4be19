// The bridge starts the SDK when it is made and shuts it down when it goes: the logging is set up
// before the SDK starts, the reader counts reach the environment, and a bridge that goes takes its
// timelines out of the context before the context goes, leaving nothing for the next one.
#include "BridgeTesting.h"
#include "CEnvironmentGuard.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CVxLogFileWriter.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "SVxAssetPackageManagerCallback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using CTNEngineManagerStartupTest = BridgeTest;

TEST_F(CTNEngineManagerStartupTest, StartingLogsToFileAndSetsTheReaderCounts)
{
    CEnvironmentGuard environment;
    environment.set("VX_STREAMING_IMAGE_READER_COUNT", "1");
    environment.set("VX_MAX_STREAMING_READER", "1");
    VxSetLogLevel(1);
    VxSetLogToFile(false);

    ASSERT_NE(bridge(), nullptr);
    EXPECT_NE(CVxStreamingContext::getInstance(), nullptr);
    EXPECT_EQ(CVxStreamingContext::getInstance()->creationFlags(), 0x22005);
    EXPECT_STREQ(std::getenv("VX_STREAMING_IMAGE_READER_COUNT"), "128");
    EXPECT_STREQ(std::getenv("VX_MAX_STREAMING_READER"), "128");
    EXPECT_EQ(VxLogLevel(), 3);
    // The SDK's own first record of its start reached the file.
    EXPECT_TRUE(log.contains("Zelvan SDK version"));
}

// The documents folder goes to the SDK as UTF-8, as the locale of the program reads it.
TEST_F(CTNEngineManagerStartupTest, ADocumentsFolderOfAnyNameGetsTheLog)
{
    QTemporaryDir folder;
    const QString home = folder.filePath(QStringLiteral("Nutzer Ünïcødé 日本"));
    ASSERT_TRUE(QDir().mkpath(home));
    CEnvironmentGuard environment;
    environment.set("HOME", QFile::encodeName(home).toStdString());
    const QString documents = CTNSDKCommonInterface::getDocumentsDir();
    ASSERT_TRUE(documents.startsWith(home)) << documents.toStdString();

    ASSERT_NE(bridge(), nullptr);
    ASSERT_NE(CVxLogFileWriter::instance(), nullptr);
    EXPECT_EQ(CVxLogFileWriter::instance()->folder().toQString(), documents + QStringLiteral("/Tarnelo"));
}

struct CPackageCallback : SVxAssetPackageManagerCallback {
    void onAssetPackageInstallationFinished(const CVxString&, const CVxString&, int, int) override { }
};

TEST_F(CTNEngineManagerStartupTest, CallbacksAreHandedToTheContextAndNullOnesRefused)
{
    constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x86666001u);
    CRecordingContextCallback contextCallback;
    CPackageCallback packageCallback;
    EXPECT_EQ(bridge()->setStreamingContextCallback(nullptr), kInvalidArgument);
    EXPECT_EQ(bridge()->setImageGrabberCallback(nullptr), kInvalidArgument);
    EXPECT_EQ(bridge()->setAssetPackageManagerCallback(nullptr), kInvalidArgument);
    EXPECT_EQ(bridge()->setStreamingContextCallback(&contextCallback), 0);
    EXPECT_EQ(CVxStreamingContext::getInstance()->streamingContextCallback(), &contextCallback);
    EXPECT_EQ(bridge()->setAssetPackageManagerCallback(&packageCallback), 0);

    EXPECT_NE(bridge()->getMediaFileConvertor(), nullptr);
    EXPECT_EQ(bridge()->getMediaFileConvertor(), bridge()->getMediaFileConvertor());
}

TEST_F(CTNEngineManagerStartupTest, AGoneBridgeTakesItsTimelinesAndStateWithIt)
{
    QWeakPointer<CTNTimeline> watched;
    {
        const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        watched = main;
        bridge()->saveRatioTimelineData(QStringLiteral("9v16"), main.data(), 0, {}, {});
    }
    bridge()->setDefaultRatio(QStringLiteral("9v16"));
    bridge()->setCloudProjectIds(QStringLiteral("uuid"), QStringLiteral("id"));
    bridge()->setMediaType(2);
    bridge()->setRulerState({ 1, 2, 3, 4 });
    bridge()->clearDefaultRulerZoom();
    CRecordingContextCallback callback;
    bridge()->setStreamingContextCallback(&callback);

    CTNEngineManager::destroyInstance();
    EXPECT_EQ(CVxStreamingContext::getInstance(), nullptr);
    EXPECT_FALSE(log.contains("timeline object(s) undestroyed"));
    // The bridge held the last reference.
    EXPECT_FALSE(watched.lock());

    CTNEngineManager* next = bridge();
    ASSERT_NE(CVxStreamingContext::getInstance(), nullptr);
    EXPECT_EQ(CVxStreamingContext::getInstance()->streamingContextCallback(), nullptr);
    EXPECT_FALSE(next->getMainTimeline());
    EXPECT_TRUE(next->getRatioTimelineData().isEmpty());
    EXPECT_TRUE(next->getDefaultRatio().isEmpty());
    EXPECT_TRUE(next->getCurrentCloudProjectUuid().isEmpty());
    EXPECT_TRUE(next->getCloudProjectId(QStringLiteral("uuid")).isEmpty());
    EXPECT_EQ(next->getMediaType(), 0);
    EXPECT_EQ(next->getRulerState().lastSeekPos, 0);
    EXPECT_TRUE(next->needsDefaultRulerZoom());
}

} // namespace
