// Downloaded templates and projects as the template and start windows use them, on a display: a
// template made here becomes the timeline the user fills, plays in a live window, is prepared for
// re-editing, exported and installed again with the same slots and captions; a downloaded project
// opens with its footage named and its public addresses and plays; a picture, a video and a sound
// play in the preview.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNTemplateCaption.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoTrack.h"
#include "CVxLiveWindowWidget.h"
#include "LiveWindowTesting.h"
#include "VxAssetPackageType.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

constexpr std::int32_t kRoadPlayFlags = 32;

const QString kDownloadedProjectId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000122");
const QString kInnerFilterId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000123");
const QString kInnerAnimationId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000124");

// A project of a clip and a picture on one track, with an empty video and an empty audio track,
// and three timeline effects: two of inner packages and a built-in one of an effect group.
QString writeDownloadedProject(const QString& folder)
{
    const std::string fxs = "<timelineVideoFxs><timelineVideoFx defType='package' defName='" + kInnerFilterId.toStdString()
        + "' inPoint='0' duration='400000'/><timelineVideoFx defType='package' defName='"
        + kInnerAnimationId.toStdString()
        + "' inPoint='0' duration='400000'/><timelineVideoFx defType='builtin' defName='Box Blur' inPoint='0'"
          " duration='400000' fxGroup='fxgroup_adjust0'/></timelineVideoFxs>";
    const std::string xml
        = "<template type='project'><timeline width='640' height='360' fps='25/1'>" + fxs + "<videoTracks>"
          "<videoTrack><videos><video source='f1' inPoint='0' outPoint='400000' trimIn='0' trimOut='400000'/>"
          "<video source='pic' inPoint='400000' outPoint='1400000' trimIn='0' trimOut='1000000'/>"
          "</videos></videoTrack><videoTrack/></videoTracks><audioTracks><audioTrack/></audioTracks>"
          "</timeline><footages><footage id='f1' name='clip.mp4'/><footage id='pic' name='pic.png' type='image'/>"
          "</footages></template>";
    return writePackage(folder, kDownloadedProjectId, VxAssetTypeProject, "", { { "template.xml", xml } });
}

class TemplateRoadWindowTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    }
    void TearDown() override
    {
        bridge()->releaseTemplateTimeline();
        BridgeTest::TearDown();
    }
    // Plays the range in a live window on the screen to its end and saves what the window shows
    // last; whether it ended and the window showed a picture.
    bool playsInWindow(CTNTimeline& timeline, std::int64_t start, std::int64_t end, const char* name)
    {
        CVxLiveWindowWidget window;
        // The window has the timeline's shape, as the preview panels give theirs.
        const QSize shape = QSize(int(timeline.getVideoResolution().width), int(timeline.getVideoResolution().height))
                                .scaled(640, 360, Qt::KeepAspectRatio);
        if (!bridge()->connectTimelineWithLiveWindow(&timeline, &window) || !VxShowLiveWindow(&window, shape))
            return false;
        const int ends = callback.playbackEnds;
        const bool played = bridge()->playbackTimeline(&timeline, start, end, 0, 1, kRoadPlayFlags)
            && VxPumpUntil([&] { return callback.playbackEnds > ends; });
        const QImage shown = VxGrabWindowUntil(&window, [](const QImage& image) { return !image.isNull(); });
        VxSaveScreenshot(shown, (QStringLiteral("TemplateRoadWindowTest.") + QLatin1String(name)).toUtf8().constData());
        bridge()->disconnectLiveWindow(&window);
        return played && !shown.isNull();
    }

    CRecordingContextCallback callback;
    QTemporaryDir downloads;
};

TEST_F(TemplateRoadWindowTest, ATemplateIsFilledPlayedPreparedForReeditingExportedAndReinstalled)
{
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
    const QSharedPointer<CTNTimeline> timeline = bridge()->createTemplateTimeline(kFillableTemplateId, 0);
    ASSERT_TRUE(timeline);
    CTNTemplatePackage* templates = bridge()->getTemplatePackage();
    std::vector<CTNTemplateClipInfo*> clipSlots;
    ASSERT_TRUE(templates->getTemplateClipInfos(kFillableTemplateId, clipSlots));
    ASSERT_EQ(clipSlots.size(), 2u);
    const QString mine = downloads.filePath("mine.mp4");
    ASSERT_TRUE(writeQuarterClip(mine, 50));
    ASSERT_TRUE(clipSlots[0]->replaceClip(mine, 0, 2000000));
    std::vector<CTNTemplateCaption*> captions;
    ASSERT_TRUE(templates->getCanReplaceTemplateCaptions(kFillableTemplateId, captions));
    ASSERT_EQ(captions.size(), 3u);
    for (CTNTemplateCaption* caption : captions)
        caption->setText(caption->captionDesc().text.toQString() + " filled");

    // The user's clip in the slot under the captions, then the template's own picture.
    EXPECT_TRUE(playsInWindow(*timeline, 0, 1000000, "filledSlot"));
    EXPECT_TRUE(playsInWindow(*timeline, 2000000, 2600000, "fixedPicture"));

    ASSERT_TRUE(bridge()->prepareTemplateTimelineForReedit());
    // As the template export does, the background track is taken out before the description is
    // written, and the footage of the media clips is named.
    ASSERT_TRUE(timeline->removeVideoTrack(0));
    CTNTrack* content = timeline->getVideoTrackByIndex(0);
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
    ASSERT_TRUE(templates->exportTemplateInfo(kFillableTemplateId, timeline.data(), 1));
    // The export writes the package's info file beside the inner assets.
    QFile info(inner.filePath("info.json"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(("{\"uuid\": \"" + kFillableTemplateId + "\", \"minSdkVersion\": \"1.0.0\", \"version\": 2}").toUtf8());
    info.close();
    const QString output = downloads.filePath("exported");
    ASSERT_TRUE(templates->generateTemplatePackage(inner.path(), kFillableTemplateId, output));
    const QString packed = output + "/" + kFillableTemplateId + ".template";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(packed); }, 30000));
    QTest::qWait(200);

    bridge()->releaseTemplateTimeline();
    bridge()->unInstallAsset(kFillableTemplateId, VxAssetTypeTemplate);
    ASSERT_EQ(installTemplateAndWait(*bridge(), packed), kFillableTemplateId);
    templates->resetCache();
    std::vector<CTNTemplateClipInfo*> again;
    ASSERT_TRUE(templates->getTemplateClipInfos(kFillableTemplateId, again));
    // The slots are back on the template's first track, where they were.
    QStringList footageIds;
    for (const CTNTemplateClipInfo* slot : again)
        footageIds << slot->footageId() + "@" + QString::number(slot->clipInfo().trackIndex);
    EXPECT_EQ(footageIds, QStringList({ "main@0", "logo@0" }));
    std::vector<CTNTemplateCaption*> captionsAgain;
    ASSERT_TRUE(templates->getCanReplaceTemplateCaptions(kFillableTemplateId, captionsAgain));
    QStringList captionTexts;
    for (const CTNTemplateCaption* caption : captionsAgain)
        captionTexts << QString::number(caption->captionDesc().zValue) + ":" + caption->captionDesc().text.toQString();
    captionTexts.sort();
    EXPECT_EQ(captionTexts, QStringList({ "1:Low filled", "2:High filled", "3:Later filled" }));
    const QSharedPointer<CTNTimeline> reinstalled = bridge()->createTemplateTimeline(kFillableTemplateId, 0);
    ASSERT_TRUE(reinstalled);
    EXPECT_TRUE(playsInWindow(*reinstalled, 0, 1000000, "reinstalled"));
}

TEST_F(TemplateRoadWindowTest, ADownloadedProjectOpensWithItsFootageNamedAndItsAddresses)
{
    // The project's inner packages, a video filter and a video animation, as its download installs
    // them.
    std::vector<STNInnerAssetInfo> innerAssets;
    for (const auto& [id, type, name] : { std::tuple<QString, const char*, const char*> { kInnerFilterId, "2-1-0", "Soft" },
             { kInnerAnimationId, "2-3-0", "Swing" } }) {
        STNInnerAssetInfo asset;
        asset.uuid = id;
        asset.type = QStringLiteral("videofx");
        asset.strFilePath = writeMaterialPackage(downloads.path(), id, VxAssetTypeVideoFx);
        asset.extraData = QLatin1String(name);
        asset.effectType = QLatin1String(type);
        innerAssets.push_back(asset);
    }
    ASSERT_TRUE(bridge()->installAssetPackages(innerAssets));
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
    // A folder whose name holds the file's name keeps its name.
    ASSERT_TRUE(QDir().mkpath(folder + "/art-download-3.png"));
    ASSERT_TRUE(writeFile(folder + "/art-download-3.png/download-3.png"));
    ASSERT_TRUE(writeFile(downloads.filePath("outside.png")));
    const auto footage
        = [](const QString& id, const QString& type, const QString& url, const QString& name, const QString& path) {
              STNFootageInfo info;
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
        footage("art", "internal", "", "art.png", folder + "/art-download-3.png/download-3.png"),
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
    EXPECT_TRUE(QFile::exists(folder + "/art-download-3.png/art.png"));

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
    // Packaged timeline effects take the inner assets' names, a filter shows as a filter; the
    // member of an effect group keeps its group's name.
    QStringList effects;
    for (CTNTimelineFilter* fx = timeline->getFirstTimelineVideoFx(); fx; fx = timeline->getNextTimelineVideoFx(fx))
        effects << fx->getDisplayName() + ":" + QString::number(fx->getUiType());
    effects.sort();
    EXPECT_EQ(effects, QStringList({ "Adjust:0", "Soft:1", "Swing:0" }));
    EXPECT_TRUE(playsInWindow(*timeline, 0, 600000, "project"));
    bridge()->destroyVxsTimeline(timeline.data());

    // Without footage records nothing is built.
    EXPECT_FALSE(bridge()->createProjectTimelineFromTemplate(kDownloadedProjectId, QString(), 0));
}

TEST_F(TemplateRoadWindowTest, APictureAVideoAndASoundPlayInThePreview)
{
    QTemporaryDir media;
    STNAssetItemInfo picture;
    picture.filePath = media.filePath("still.png");
    ASSERT_TRUE(VxWriteTestStill(picture.filePath.toStdString(), 1001, 899));
    STNAssetItemInfo video;
    video.filePath = media.filePath("clip.mp4");
    ASSERT_TRUE(writeQuarterClip(video.filePath, 25));
    STNAssetItemInfo sound;
    sound.filePath = media.filePath("song.wav");
    ASSERT_TRUE(VxWriteTestAudio(sound.filePath.toStdString(), 48000, 2, 500));
    for (const auto& [item, name] : { std::pair<STNAssetItemInfo, const char*> { picture, "previewPicture" },
             { video, "previewVideo" }, { sound, "previewSound" } }) {
        SCOPED_TRACE(name);
        const QSharedPointer<CTNTimeline> preview = bridge()->createPreviewTimeline(item);
        ASSERT_TRUE(preview);
        EXPECT_TRUE(playsInWindow(*preview, 0, 400000, name));
    }
    bridge()->releasePreviewTimeline();
}

} // namespace
