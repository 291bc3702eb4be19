// The timelines the bridge builds from templates and projects installed at test time.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjVideoTrack.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "VxAssetPackageType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CTNEngineManagerTemplateTimelinesTest : public BridgeTest {
protected:
    void TearDown() override
    {
        bridge()->releaseTemplateTimeline();
        BridgeTest::TearDown();
    }
    static QString sdkText(CVxProjTimelineCaption* caption) { return caption->getText().toQString(); }

    QTemporaryDir downloads;
};

TEST_F(CTNEngineManagerTemplateTimelinesTest, ATemplateBecomesTheTimelineItsSlotsAndCaptionsFill)
{
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
    const QSharedPointer<CTNTimeline> timeline = bridge()->createTemplateTimeline(kFillableTemplateId, 0);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(bridge()->getTemplateTimeline(), timeline);

    // The placeholder track covers the template; template track 0 is video track 1.
    ASSERT_EQ(timeline->getVideoTrackCount(), 2);
    CTNTrack* placeholder = timeline->getVideoTrackByIndex(0);
    ASSERT_EQ(placeholder->getClipCount(), 1);
    EXPECT_EQ(placeholder->getClipByIndex(0)->getFilePath(), CTNEngineManager::getDefaultTransparentImagePath());
    EXPECT_EQ(placeholder->getClipByIndex(0)->getTrimOut(), 3000000);
    CTNTrack* content = timeline->getVideoTrackByIndex(1);
    ASSERT_EQ(content->getClipCount(), 2);
    EXPECT_EQ(content->getClipByIndex(0)->getFilePath(), CTNEngineManager::getDefaultBlackImagePath());
    EXPECT_TRUE(content->getClipByIndex(1)->getFilePath().endsWith(kFillableTemplateId + "/logo.png"));

    // The slot of "main" is the first clip: the user's file goes there.
    CTNTemplatePackage* templates = bridge()->getTemplatePackage();
    std::vector<CTNTemplateClipInfo*> clipSlots;
    ASSERT_TRUE(templates->getTemplateClipInfos(kFillableTemplateId, clipSlots));
    ASSERT_EQ(clipSlots.size(), 2u);
    EXPECT_EQ(clipSlots[0]->getClipDuration(), 2000000);
    const QString mine = downloads.filePath("mine.mp4");
    ASSERT_TRUE(writeQuarterClip(mine, 50));
    ASSERT_TRUE(clipSlots[0]->replaceClip(mine, 0, 1000000));
    EXPECT_EQ(content->getClipByIndex(0)->getFilePath(), mine);

    // Each caption reaches the SDK caption of its z value among those at its in point.
    std::vector<CTNTemplateCaption*> captions;
    ASSERT_TRUE(templates->getCanReplaceTemplateCaptions(kFillableTemplateId, captions));
    ASSERT_EQ(captions.size(), 3u);
    for (CTNTemplateCaption* caption : captions)
        caption->setText(caption->captionDesc().text.toQString() + " filled");
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    timeline->getVxsTimeline(&sdkTimeline);
    std::vector<CVxProjTimelineCaption*> atStart;
    sdkTimeline->getCaptionByPosition(0, &atStart);
    ASSERT_EQ(atStart.size(), 2u);
    QStringList texts;
    for (CVxProjTimelineCaption* caption : atStart)
        texts << QString::number(caption->getZValue()) + ":" + sdkText(caption);
    texts.sort();
    EXPECT_EQ(texts, QStringList({ "1:Low filled", "2:High filled" }));

    // It renders the user's clip.
    EXPECT_FALSE(bridge()->grabImageFromTimeline(timeline.data(), 400000, 1, 1, 0).isNull());

    // Re-editing: the black background under an ordinary timeline; without a material server the
    // inner assets stay as they were.
    EXPECT_FALSE(bridge()->templateTimelineHasTimelineClip());
    const auto innerAssets = bridge()->getInnerAssets();
    ASSERT_TRUE(bridge()->prepareTemplateTimelineForReedit());
    ASSERT_EQ(placeholder->getClipCount(), 1);
    EXPECT_EQ(placeholder->getClipByIndex(0)->getFilePath(), CTNEngineManager::getDefaultBlackImagePath());
    EXPECT_EQ(placeholder->getClipByIndex(0)->getTrimOut(), CTNEngineManager::kLongClipTrimOut);
    EXPECT_EQ(content->getClipByIndex(0)->getFilePath(), mine);
    EXPECT_EQ(bridge()->getInnerAssets().keys(), innerAssets.keys());

    // A second build replaces it; the first keeps no SDK timeline.
    const QSharedPointer<CTNTimeline> rebuilt = bridge()->createTemplateTimeline(kFillableTemplateId, 0);
    ASSERT_TRUE(rebuilt);
    ASSERT_TRUE(bridge()->createTemplateTimeline(kFillableTemplateId, 0));
    CVxRefPtr<CVxProjTimeline> oldSdk;
    rebuilt->getVxsTimeline(&oldSdk);
    EXPECT_FALSE(oldSdk);
    EXPECT_FALSE(bridge()->createTemplateTimeline(QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-00000000FFFF"), 0));
    EXPECT_FALSE(bridge()->createTemplateTimeline(QString(), 0));
}

TEST_F(CTNEngineManagerTemplateTimelinesTest, ReeditingNamesTheClipsPackagesFromTheMaterialServer)
{
    const QString effectId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000125");
    const QString templateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000126");
    ASSERT_EQ(bridge()->installAsset(writeMaterialPackage(downloads.path(), effectId, VxAssetTypeVideoFx), VxAssetTypeVideoFx),
        effectId);
    const std::string xml = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
                            "<video source='main' inPoint='0' outPoint='1000000' trimIn='0' trimOut='1000000'>"
                            "<videoFxs><videoFx defType='package' defName='"
        + effectId.toStdString()
        + "'/></videoFxs></video></videos></videoTrack></videoTracks></timeline><footages>"
          "<footage id='main' name='main.mp4'/></footages></template>";
    ASSERT_EQ(installTemplateAndWait(*bridge(),
                  writePackage(downloads.path(), templateId, VxAssetTypeTemplate, "", { { "template.xml", xml } })),
        templateId);
    ASSERT_TRUE(bridge()->createTemplateTimeline(templateId, 0));

    CTNLoopbackHttpsServer server;
    trustTestAuthority(server);
    setSettingValue(QStringLiteral("Network/MaterialServer"), server.baseUrl());
    server.answer(QStringLiteral("/materialcenter/material/all"),
        STNScriptedReply::withBody(("{\"code\":0,\"data\":{\"elements\":[{\"id\":\"" + effectId
            + "\",\"displayName\":\"Glow\",\"type\":2,\"category\":2,\"kind\":0}]}}")
                                       .toUtf8()));
    const bool prepared = bridge()->prepareTemplateTimelineForReedit();
    setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
    forgetTestAuthority();
    ASSERT_TRUE(prepared);
    const QList<STNRecordedRequest> asked = server.requestsTo(QStringLiteral("/materialcenter/material/all"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(asked[0].body).array().toVariantList(), QVariantList { effectId });
    EXPECT_EQ(bridge()->getInnerAssets().value(effectId).displayName, "Glow");
    EXPECT_EQ(bridge()->getInnerAssets().value(effectId).category, 2);
}

TEST_F(CTNEngineManagerTemplateTimelinesTest, OnlyTheFixedFootageIsListedAsOneTheUserCannotReplace)
{
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
    QList<STNFootageResInfo> fixed { STNFootageResInfo() };
    ASSERT_TRUE(bridge()->getAllCannotReplaceFootages(kFillableTemplateId, fixed));
    ASSERT_EQ(fixed.size(), 1);
    EXPECT_TRUE(fixed[0].path.endsWith(kFillableTemplateId + "/logo.png"));
    EXPECT_EQ(fixed[0].displayName, "logo.png");
    EXPECT_EQ(fixed[0].resType, "local");
    EXPECT_TRUE(fixed[0].publicPath.isEmpty());
    EXPECT_FALSE(bridge()->getAllCannotReplaceFootages(QString(), fixed));
    EXPECT_TRUE(fixed.isEmpty());
}

} // namespace
