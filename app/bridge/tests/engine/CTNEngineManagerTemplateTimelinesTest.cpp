// The timelines the bridge builds from templates and projects installed at test time.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjVideoTrack.h"
#include "VxAssetType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFilledTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000120");
const QString kDownloadedProjectId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000122");

std::string solidPng(const QColor& colour)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Footage "main" to fill, a fixed "logo" picture carried in the package, and two timeline captions
// at one time told apart by their z values.
QString writeFillTemplate(const QString& folder)
{
    const std::string xml
        = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
          "<video source='main' inPoint='0' outPoint='2000000' trimIn='0' trimOut='2000000'/>"
          "<video source='logo' inPoint='2000000' outPoint='3000000' trimIn='0' trimOut='1000000'/>"
          "</videos></videoTrack></videoTracks><captions>"
          "<caption defType='style' text='Low' inPoint='0' duration='2000000' zValue='1'/>"
          "<caption defType='style' text='High' inPoint='0' duration='2000000' zValue='2'/>"
          "<caption defType='style' text='Unmatched' inPoint='2500000' duration='500000' zValue='3'/>"
          "</captions></timeline><footages><footage id='main' name='main.mp4'/>"
          "<footage id='logo' name='logo.png' type='image' canReplace='false'/></footages></template>";
    return writePackage(folder, kFilledTemplateId, VxAssetTypeTemplate, "",
        { { "template.xml", xml }, { "logo.png", solidPng(Qt::red) } });
}

// A project of a clip and a picture on one track, with an empty video and an empty audio track.
QString writeDownloadedProject(const QString& folder)
{
    const std::string xml
        = "<template type='project'><timeline width='640' height='360' fps='25/1'><videoTracks>"
          "<videoTrack><videos><video source='f1' inPoint='0' outPoint='400000' trimIn='0' trimOut='400000'/>"
          "<video source='pic' inPoint='400000' outPoint='1400000' trimIn='0' trimOut='1000000'/>"
          "</videos></videoTrack><videoTrack/></videoTracks><audioTracks><audioTrack/></audioTracks>"
          "</timeline><footages><footage id='f1' name='clip.mp4'/><footage id='pic' name='pic.png' type='image'/>"
          "</footages></template>";
    return writePackage(folder, kDownloadedProjectId, VxAssetTypeProject, "", { { "template.xml", xml } });
}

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
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillTemplate(downloads.path())), kFilledTemplateId);
    const QSharedPointer<CTNTimeline> timeline = bridge()->createTemplateTimeline(kFilledTemplateId, 0);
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
    EXPECT_TRUE(content->getClipByIndex(1)->getFilePath().endsWith(kFilledTemplateId + "/logo.png"));

    // The slot of "main" is the first clip: the user's file goes there.
    CTNTemplatePackage* templates = bridge()->getTemplatePackage();
    std::vector<CTNTemplateClipInfo*> clipSlots;
    ASSERT_TRUE(templates->getTemplateClipInfos(kFilledTemplateId, clipSlots));
    ASSERT_EQ(clipSlots.size(), 2u);
    EXPECT_EQ(clipSlots[0]->getClipDuration(), 2000000);
    const QString mine = downloads.filePath("mine.mp4");
    ASSERT_TRUE(writeQuarterClip(mine, 50));
    ASSERT_TRUE(clipSlots[0]->replaceClip(mine, 0, 1000000));
    EXPECT_EQ(content->getClipByIndex(0)->getFilePath(), mine);

    // Each caption reaches the SDK caption of its z value; the one without a match stays unlinked.
    std::vector<CTNTemplateCaption*> captions;
    ASSERT_TRUE(templates->getCanReplaceTemplateCaptions(kFilledTemplateId, captions));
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

    // Exported as a template again and reinstalled: the same slots and captions. The export names
    // the footage of the media clips, as the template export does.
    const auto nameFootage = [](CTNClip* clip, const char* id, const char* canReplace, const char* name) {
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageId"), QLatin1String(id));
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QLatin1String(canReplace));
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageName"), QLatin1String(name));
    };
    nameFootage(content->getClipByIndex(0), "main", "true", "main.mp4");
    nameFootage(content->getClipByIndex(1), "logo", "false", "logo.png");
    QTemporaryDir inner;
    QStringList packagePaths;
    QStringList packageIds;
    ASSERT_TRUE(bridge()->processTimelineAllPackages(timeline.data(), "16v9", inner.path(), packagePaths, packageIds));
    ASSERT_TRUE(templates->exportTemplateInfo(kFilledTemplateId, timeline.data(), 1));
    // The export writes the package's info file beside the inner assets.
    QFile info(inner.filePath("info.json"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(("{\"uuid\": \"" + kFilledTemplateId + "\", \"minSdkVersion\": \"1.0.0\", \"version\": 2}").toUtf8());
    info.close();
    const QString output = downloads.filePath("exported");
    ASSERT_TRUE(templates->generateTemplatePackage(inner.path(), kFilledTemplateId, output));
    const QString packed = output + "/" + kFilledTemplateId + ".template";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(packed); }, 30000));
    QTest::qWait(200);
    bridge()->releaseTemplateTimeline();
    bridge()->unInstallAsset(kFilledTemplateId, VxAssetTypeTemplate);
    ASSERT_EQ(installTemplateAndWait(*bridge(), packed), kFilledTemplateId);
    templates->resetCache();
    std::vector<CTNTemplateClipInfo*> again;
    ASSERT_TRUE(templates->getTemplateClipInfos(kFilledTemplateId, again));
    // The black background travels as the template's first track.
    QStringList footageIds;
    for (const CTNTemplateClipInfo* info : again)
        footageIds << info->footageId() + "@" + QString::number(info->clipInfo().trackIndex);
    EXPECT_EQ(footageIds, QStringList({ "main@1", "logo@1" }));
    std::vector<CTNTemplateCaption*> captionsAgain;
    ASSERT_TRUE(templates->getCanReplaceTemplateCaptions(kFilledTemplateId, captionsAgain));
    QStringList captionTexts;
    for (const CTNTemplateCaption* caption : captionsAgain)
        captionTexts << QString::number(caption->captionDesc().zValue) + ":" + caption->captionDesc().text.toQString();
    captionTexts.sort();
    EXPECT_EQ(captionTexts, QStringList({ "1:Low filled", "2:High filled", "3:Unmatched filled" }));

    // A second build replaces it; the first keeps no SDK timeline.
    const QSharedPointer<CTNTimeline> rebuilt = bridge()->createTemplateTimeline(kFilledTemplateId, 0);
    ASSERT_TRUE(rebuilt);
    ASSERT_TRUE(bridge()->createTemplateTimeline(kFilledTemplateId, 0));
    CVxRefPtr<CVxProjTimeline> oldSdk;
    rebuilt->getVxsTimeline(&oldSdk);
    EXPECT_FALSE(oldSdk);
    EXPECT_FALSE(bridge()->createTemplateTimeline(QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-00000000FFFF"), 0));
    EXPECT_FALSE(bridge()->createTemplateTimeline(QString(), 0));
}

TEST_F(CTNEngineManagerTemplateTimelinesTest, OnlyTheFixedFootageIsListedAsOneTheUserCannotReplace)
{
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillTemplate(downloads.path())), kFilledTemplateId);
    QList<STNFootageResInfo> fixed { STNFootageResInfo() };
    ASSERT_TRUE(bridge()->getAllCannotReplaceFootages(kFilledTemplateId, fixed));
    ASSERT_EQ(fixed.size(), 1);
    EXPECT_TRUE(fixed[0].path.endsWith(kFilledTemplateId + "/logo.png"));
    EXPECT_EQ(fixed[0].displayName, "logo.png");
    EXPECT_EQ(fixed[0].resType, "local");
    EXPECT_TRUE(fixed[0].publicPath.isEmpty());
    EXPECT_FALSE(bridge()->getAllCannotReplaceFootages(QString(), fixed));
    EXPECT_TRUE(fixed.isEmpty());
}

TEST_F(CTNEngineManagerTemplateTimelinesTest, ADownloadedProjectOpensWithItsFootageNamedAndItsAddresses)
{
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeDownloadedProject(downloads.path()), true), kDownloadedProjectId);
    const QString folder = downloads.filePath("project");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeQuarterClip(folder + "/clip.mp4", 10));
    const auto writeFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(solidPng(Qt::blue))) > 0;
    };
    ASSERT_TRUE(writeFile(folder + "/download-1.png"));
    ASSERT_TRUE(writeFile(folder + "/download-2.png"));
    ASSERT_TRUE(writeFile(downloads.filePath("outside.png")));
    const auto footage = [](const QString& id, const QString& type, const QString& url, const QString& name,
                             const QString& path) {
        STNFootage info;
        info.id = id;
        info.type = type;
        info.url = url;
        info.extraData = name;
        info.strFilePath = path;
        return info;
    };
    bridge()->setProjectFootageInfos({
        footage("f1", "", "https://cdn.example/clip.mp4", "", folder + "/clip.mp4"),
        // The type in any case; the picture takes the name the package expects.
        footage("pic", "INTERNAL", "", "pic.png", folder + "/download-1.png"),
        // Names that would leave the folder, and a file outside it, are not renamed.
        footage("up", "internal", "", "../escaped.png", folder + "/download-2.png"),
        footage("out", "internal", "", "moved.png", downloads.filePath("outside.png")),
    });
    const QSharedPointer<CTNTimeline> timeline
        = bridge()->createProjectTimelineFromTemplate(kDownloadedProjectId, folder, 0);
    ASSERT_TRUE(timeline);

    EXPECT_TRUE(QFile::exists(folder + "/pic.png"));
    EXPECT_FALSE(QFile::exists(folder + "/download-1.png"));
    EXPECT_TRUE(QFile::exists(folder + "/download-2.png"));
    EXPECT_FALSE(QFile::exists(downloads.filePath("escaped.png")));
    EXPECT_TRUE(QFile::exists(downloads.filePath("outside.png")));
    EXPECT_FALSE(QFile::exists(downloads.filePath("moved.png")));

    // The placeholder track and the content; the empty tracks went.
    ASSERT_EQ(timeline->getVideoTrackCount(), 2);
    EXPECT_EQ(timeline->getAudioTrackCount(), 0);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getClipByIndex(0)->getFilePath(),
        CTNEngineManager::getDefaultBlackImagePath());
    CTNTrack* content = timeline->getVideoTrackByIndex(1);
    ASSERT_EQ(content->getClipCount(), 2);
    EXPECT_EQ(content->getClipByIndex(0)->getPublicPath(), "https://cdn.example/clip.mp4");
    EXPECT_EQ(content->getClipByIndex(1)->getFilePath(), folder + "/pic.png");
    EXPECT_TRUE(content->getClipByIndex(1)->getPublicPath().isEmpty());
    EXPECT_NE(bridge()->getTemplateTimeline(), timeline);
    bridge()->destroyVxsTimeline(timeline.data());

    // Without footage records nothing is built.
    EXPECT_FALSE(bridge()->createProjectTimelineFromTemplate(kDownloadedProjectId, QString(), 0));
}

} // namespace
