#include "CTNSDKDataTest.h"

#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"
#include "SVxProjMediaInfo.h"
#include "VxCreateProjTimeline.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A context whose every file probes as a 10-second still image, enough for clips to exist.
class CStillImageContext : public IVxProjTimelineHost, public IVxProjContextResources {
public:
    void releaseEngineTimeline(CVxProjTimeline*) override { }
    bool releaseEffectContext(IVxEffectContext*) override { return false; }
    IVxProjContextResources* contextResources() override { return this; }
    std::uint32_t contextFlags() const override { return 0x22004; }
    IVxProjTimelineHost* timelineHost() override { return this; }
    CVxRefPtr<CVxAppFxInstance> createVideoAppFx(const CVxByteArray&) override { return nullptr; }
    CVxRefPtr<CVxAppFxInstance> createAudioAppFx(const CVxByteArray&) override { return nullptr; }
    const CVxAppFxDesc* findVideoAppFxDesc(const CVxByteArray&) const override { return nullptr; }
    bool getAVFileInfo(const CVxString&, SVxProjMediaInfo* out) override
    {
        *out = SVxProjMediaInfo();
        out->mediaType = 2;
        out->duration = 10000000;
        out->width = 640;
        out->height = 360;
        return true;
    }
    bool getEngineFileInfo(const CVxString&, SVxAVFileInfo*) override { return false; }
    bool getEngineFileExtraInfo(const CVxString&, bool, IVxAVFileExtraInfo**) override { return false; }
    std::int32_t getGopSize(const CVxString&) override { return -1; }
    CVxByteArray getDefaultVideoTransitionName() const override { return "Fade"; }
    CVxByteArray getDefaultAudioTransitionName() const override { return "Audio Fading"; }
    std::int64_t getDefaultTransitionDuration() const override { return 1000000; }
    std::int64_t getDefaultImageDuration() const override { return 4000000; }
    CVxString getDefaultCaptionDesc() override { return CVxString(); }
    CVxString getDefaultCaptionContextDesc() override { return CVxString(); }
    CVxString getThemeEndingDesc() override { return CVxString(); }
    CVxString getFontFamily(const CVxString&) override { return CVxString(); }
    CVxAssetPackageManager* assetPackageManager() const override { return nullptr; }
    void onProjectObjectDetached(CVxProjObject*) override { }
};

QStringList& debugRecords()
{
    static QStringList records;
    return records;
}

void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        debugRecords().append(text);
}

QStringList debugRecordsOf(CVxProjTimeline* timeline)
{
    debugRecords().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    CTNSDKDataTest::debugSDKTimeLine(timeline);
    qInstallMessageHandler(previous);
    return debugRecords();
}

TEST(CTNSDKDataTestTest, DumpsEachVideoTrackWithItsClipCount)
{
    CStillImageContext context;
    SVxProjVideoSettings video;
    video.width = 1280;
    video.height = 720;
    CVxRefPtr<CVxProjTimeline> timeline = VxCreateProjTimeline(&context, video, { 25, 1 }, SVxProjAudioSettings(), 4);
    ASSERT_TRUE(timeline);
    CVxRefPtr<CVxProjVideoTrack> first;
    ASSERT_GE(timeline->appendVideoTrack(&first), 0);
    ASSERT_GE(timeline->appendVideoTrack(), 0);
    ASSERT_GE(first->appendClip(CVxString("/media/a.png")), 0);
    ASSERT_GE(first->appendClip(CVxString("/media/b.png")), 0);

    const QStringList records = debugRecordsOf(timeline.get());
    ASSERT_EQ(records.size(), 3) << records.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("start debug debugSDKTimeLine 0x")));
    EXPECT_EQ(records[1], QStringLiteral("tack index 0 clip count: 2"));
    EXPECT_EQ(records[2], QStringLiteral("tack index 1 clip count: 0"));
    timeline->detach(&context);
}

TEST(CTNSDKDataTestTest, NullTimelineGivesTheOpeningRecordOnly)
{
    const QStringList records = debugRecordsOf(nullptr);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0], QStringLiteral("start debug debugSDKTimeLine 0x0"));
}

} // namespace
