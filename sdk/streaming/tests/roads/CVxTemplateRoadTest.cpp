// A template made at test time and installed in a home of the test's own, built into a timeline
// with the user's file in place of its footage and compiled through the streaming context's real
// components: the file holds the user's pictures for the template's length. Written back and
// packed, the timeline installs again as the template it came from.
#include "CVxAssetPackageManager.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxTemplateAssetPackage.h"
#include "CVxZipWriter.h"
#include "RoadTesting.h"
#include "VxAssetPackageContainer.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

const char kTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-0000000000F1";

// Bright rows above, dark rows below, so that a picture from the template's own dark footage
// cannot pass for it.
void paintHalves(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y)
        std::fill_n(picture->data[0] + y * picture->linesize[0], picture->width,
            std::uint8_t(y < picture->height / 2 ? 210 : 60));
}

class CVxTemplateRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        environment.set("HOME", home.bytesOf(""));
        environment.set("XDG_DATA_HOME", home.bytesOf("data"));
        RealContextTest::SetUp();
        STestVideoSpec replacement;
        replacement.frameCount = 100;
        replacement.paint = paintHalves;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("mine.mp4"), replacement));
        const std::string package
            = context->getAssetPackageManager()->assetPackageDir(VxAssetTypeTemplate).toStdString() + "/" + kTemplateId;
        ASSERT_EQ(std::system(("mkdir -p '" + package + "'").c_str()), 0);
        std::ofstream(package + "/info.json") << "{\"uuid\": \"" << kTemplateId << "\", \"version\": 1}";
        std::ofstream(package + "/template.xml")
            << "<template><timeline width='320' height='240' fps='25/1'><videoTracks><videoTrack><videos>"
               "<video source='f1' inPoint='0' outPoint='2000000' trimIn='500000' trimOut='2500000'/>"
               "</videos></videoTrack></videoTracks></timeline><footages><footage id='f1' name='own.mp4'/>"
               "</footages></template>";
        STestVideoSpec own;
        own.frameCount = 75;
        ASSERT_TRUE(VxWriteTestVideo(package + "/own.mp4", own));
    }

    CTemporaryFolder home;
};

TEST_F(CVxTemplateRoadTest, ATemplateWithTheUsersFileExports)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplate(CVxString(kTemplateId),
        { { CVxString("f1"), CVxString::fromUtf8(folder.bytesOf("mine.mp4").c_str()) } }, &timeline, 0));
    ASSERT_EQ(timeline->getDuration(), 2 * kSecond);
    const std::string path = folder.bytesOf("exported.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 0, 2 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    EXPECT_NE(awaitCompileCompletion().find("onCompileCompleted"), std::string::npos);

    const QJsonObject probe = ProbeMediaFile(path, { "-count_frames" });
    const QJsonObject video = FirstStreamOf(probe, "video");
    EXPECT_EQ(video.value("width").toInt(), 320);
    EXPECT_EQ(video.value("height").toInt(), 240);
    EXPECT_EQ(NumberField(video, "nb_read_frames"), 50);
    EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 2.0, 0.1);
    const std::vector<SDecodedPicture> exported = DecodePictures(path);
    const std::vector<SDecodedPicture> mine = DecodePictures(folder.bytesOf("mine.mp4"));
    ASSERT_FALSE(exported.empty());
    ASSERT_FALSE(mine.empty());
    EXPECT_LT(MeanDifference(exported.front(), mine.front()), 8.0);
    EXPECT_LT(MeanDifference(exported.back(), mine.back()), 8.0);
}

const char kMadeTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-0000000000F2";
const char kPackedTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-0000000000F3";
const char kInnerEffectId[] = "7C8D9E0F-0000-4B1C-8D2E-0000000000F0";

class CPackedTemplates : public SVxTemplatePackageCallback {
public:
    void onTemplatePackageGenerated(const CVxString& outputFilePath, int error) override
    {
        path = outputFilePath;
        result = error;
        done = true;
    }

    CVxString path;
    int result = 1;
    bool done = false;
};

// The folder below the test's folder as a container of the type named by its id: <id>.pkg.
CVxString containerOf(const CTemporaryFolder& folder, const std::string& id, int assetType)
{
    const CVxString zip = CVxString::fromUtf8(folder.bytesOf(id + ".zip").c_str());
    CVxZipWriter writer(zip, CVxIODevice::WriteOnly | CVxIODevice::Truncate);
    EXPECT_TRUE(writer.addDirectoryTree(CVxString::fromUtf8(folder.bytesOf(id).c_str()), CVxString::fromUtf8(id.c_str())));
    writer.close();
    SVxAssetPackageHeader header;
    header.packageType = std::uint32_t(assetType);
    const CVxString container = CVxString::fromUtf8(folder.bytesOf(id + ".pkg").c_str());
    EXPECT_EQ(writeAssetPackageContainer(zip, container, header), 0);
    return container;
}

// Every part of the two descriptions but their folders.
void expectEqualDescriptions(const SVxTemplateDesc& back, const SVxTemplateDesc& written)
{
    EXPECT_EQ(back.templateType, written.templateType);
    EXPECT_EQ(back.width, written.width);
    EXPECT_EQ(back.height, written.height);
    EXPECT_EQ(back.fpsNumerator, written.fpsNumerator);
    EXPECT_EQ(back.fpsDenominator, written.fpsDenominator);
    EXPECT_EQ(back.sampleRate, written.sampleRate);
    EXPECT_EQ(back.creationFlags, written.creationFlags);
    EXPECT_EQ(back.enableZOrder, written.enableZOrder);
    EXPECT_EQ(back.watermark, written.watermark);
    EXPECT_EQ(back.footageIds, written.footageIds);
    EXPECT_EQ(back.footageMap, written.footageMap);
    EXPECT_EQ(back.videoTracks, written.videoTracks);
    EXPECT_EQ(back.audioTracks, written.audioTracks);
    EXPECT_EQ(back.captions, written.captions);
    EXPECT_EQ(back.compoundCaptions, written.compoundCaptions);
    EXPECT_EQ(back.stickers, written.stickers);
    EXPECT_EQ(back.timelineVideoFxs, written.timelineVideoFxs);
    EXPECT_EQ(back.graphCompositors, written.graphCompositors);
}

// What the template said; the written form also spells out what the template left to defaults
// and what the media told (picture sizes, effect parameters).
void expectWhatTheTemplateSaid(const SVxTemplateDesc& back, const SVxTemplateDesc& original)
{
    EXPECT_EQ(back.width, original.width);
    EXPECT_EQ(back.height, original.height);
    EXPECT_EQ(back.fpsNumerator, original.fpsNumerator);
    EXPECT_EQ(back.footageIds, original.footageIds);
    ASSERT_EQ(back.footageMap.size(), 1u);
    EXPECT_EQ(back.footageMap.begin()->second.name, original.footageMap.begin()->second.name);
    EXPECT_EQ(back.footageMap.begin()->second.type, original.footageMap.begin()->second.type);
    ASSERT_EQ(back.videoTracks.size(), 1u);
    EXPECT_EQ(back.videoTracks[0].volume, original.videoTracks[0].volume);
    EXPECT_EQ(back.videoTracks[0].transitions, original.videoTracks[0].transitions);
    ASSERT_EQ(back.videoTracks[0].clips.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const SVxTemplateClipDesc& clip = back.videoTracks[0].clips[i];
        const SVxTemplateClipDesc& made = original.videoTracks[0].clips[i];
        EXPECT_EQ(clip.source, made.source) << i;
        EXPECT_EQ(clip.inPoint, made.inPoint) << i;
        EXPECT_EQ(clip.outPoint, made.outPoint) << i;
        EXPECT_EQ(clip.trimIn, made.trimIn) << i;
        EXPECT_EQ(clip.trimOut, made.trimOut) << i;
        EXPECT_EQ(clip.clipGroup, made.clipGroup) << i;
        ASSERT_EQ(clip.videoFxs.size(), made.videoFxs.size()) << i;
    }
    EXPECT_EQ(back.videoTracks[0].clips[0].videoFxs[0].defName, original.videoTracks[0].clips[0].videoFxs[0].defName);
    EXPECT_EQ(back.videoTracks[0].clips[0].videoFxs[0].intensity, 0.5f);
}

TEST_F(CVxTemplateRoadTest, AnInstalledTemplateExportsWithTheUsersFileAndPacksBackToItself)
{
    // The template as a container of its own, carrying an effect package as inner asset.
    const std::string madeId = kMadeTemplateId;
    ASSERT_EQ(std::system(("mkdir -p '" + folder.bytesOf(madeId + "/videofx") + "' '"
                              + folder.bytesOf(kInnerEffectId) + "'")
                              .c_str()),
        0);
    std::ofstream(folder.bytesOf(std::string(kInnerEffectId) + "/info.json"))
        << "{\"uuid\": \"" << kInnerEffectId << "\"}";
    const CVxString effect = containerOf(folder, kInnerEffectId, VxAssetTypeVideoFx);
    ASSERT_EQ(std::system(("cp '" + utf8Of(effect) + "' '" + folder.bytesOf(madeId + "/videofx/") + "'").c_str()), 0);
    std::ofstream(folder.bytesOf(madeId + "/info.json"))
        << "{\"uuid\": \"" << madeId << "\", \"innerAssetTotalCount\": 1}";
    std::ofstream(folder.bytesOf(madeId + "/template.xml"))
        << "<template><timeline width='320' height='240' fps='25/1'><videoTracks><videoTrack volume='0.5'><videos>"
           "<video source='f1' inPoint='0' outPoint='1000000' trimIn='500000' trimOut='1500000' clipGroup='g'>"
           "<videoFxs><videoFx defName='Box Blur' intensity='0.5'/></videoFxs></video>"
           "<video source='f1' inPoint='1000000' outPoint='2000000' trimIn='2000000' trimOut='3000000'/>"
           "</videos><transitions><transition srcIndex='0' defName='Fade' duration='500000'/></transitions>"
           "</videoTrack></videoTracks></timeline>"
           "<footages><footage id='f1' name='own.mp4' type='video'/></footages></template>";
    STestVideoSpec own;
    own.frameCount = 100;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf(madeId + "/own.mp4"), own));
    CVxAssetPackageManager& manager = *context->getAssetPackageManager();
    ASSERT_EQ(manager.installAssetPackage(containerOf(folder, madeId, VxAssetTypeTemplate), VxAssetTypeTemplate, true),
        VxAssetPackageOk);
    EXPECT_EQ(manager.getAssetPackageStatus(CVxString(kInnerEffectId), VxAssetTypeVideoFx),
        CVxAssetPackage::StatusReady);
    const SVxTemplateDesc* original = manager.getTemplatePackage(CVxString(kMadeTemplateId))->getTemplateDesc();
    ASSERT_NE(original, nullptr);

    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplate(CVxString(kMadeTemplateId),
        { { CVxString("f1"), CVxString::fromUtf8(folder.bytesOf("mine.mp4").c_str()) } }, &timeline, 0));
    const std::string path = folder.bytesOf("made.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 0, timeline->getDuration(), CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    EXPECT_NE(awaitCompileCompletion().find("onCompileCompleted"), std::string::npos);
    const QJsonObject probe = ProbeMediaFile(path, {});
    EXPECT_EQ(FirstStreamOf(probe, "video").value("width").toInt(), 320);
    EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 2.0, 0.1);

    // Written back as the application leaves it: its clips marked with their footage, the files the
    // package carries in a folder of their own.
    CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
    for (unsigned i = 0; i < track->getClipCount(); ++i) {
        CVxProjClip* clip = track->getClipByIndex(i);
        clip->setTemplateAttachment(CVxString("ZVTemplate-FootageId"), CVxString("f1"));
        clip->setTemplateAttachment(CVxString("ZVTemplate-FootageName"), CVxString("own.mp4"));
        clip->setTemplateAttachment(CVxString("ZVTemplate-FootageType"), CVxString("video"));
        clip->setTemplateAttachment(CVxString("ZVTemplate-FootageCanReplace"), CVxString("true"));
    }
    ASSERT_TRUE(manager.exportTemplateInfo(timeline.get(), 1, CVxString(kPackedTemplateId)));
    // The same document in a folder of the test's, to hold the reinstalled one against.
    const CVxString copy = CVxString::fromUtf8(folder.bytesOf("written").c_str());
    ASSERT_TRUE(manager.exportTemplateInfo(timeline.get(), 1, copy));
    SVxTemplateDesc written;
    ASSERT_TRUE(written.loadTemplateForAspectRatio(copy, 1));
    ASSERT_EQ(std::system(("mkdir -p '" + folder.bytesOf("carried/videofx") + "' '" + folder.bytesOf("out") + "'"
                              + " && cp '" + folder.bytesOf(madeId + "/own.mp4") + "' '" + folder.bytesOf("carried")
                              + "' && cp '" + utf8Of(effect) + "' '" + folder.bytesOf("carried/videofx") + "'")
                              .c_str()),
        0);
    std::ofstream(folder.bytesOf("carried/info.json"))
        << "{\"uuid\": \"" << kPackedTemplateId << "\", \"innerAssetTotalCount\": 1}";
    CPackedTemplates packed;
    manager.setTemplatePackageCallback(&packed);
    ASSERT_TRUE(manager.generateTemplatePackage(CVxString::fromUtf8(folder.bytesOf("carried").c_str()),
        CVxString(kPackedTemplateId), CVxString::fromUtf8(folder.bytesOf("out").c_str()), true));
    ASSERT_TRUE(pumpUntil([&] { return packed.done; }));
    manager.setTemplatePackageCallback(nullptr);
    ASSERT_EQ(packed.result, 0);

    ASSERT_EQ(manager.installAssetPackage(packed.path, VxAssetTypeTemplate, true), VxAssetPackageOk);
    const SVxTemplateDesc* back = manager.getTemplatePackage(CVxString(kPackedTemplateId))->getTemplateDesc();
    ASSERT_NE(back, nullptr);
    expectEqualDescriptions(*back, written);
    expectWhatTheTemplateSaid(*back, *original);
}

} // namespace
