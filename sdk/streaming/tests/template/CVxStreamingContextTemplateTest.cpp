/*
 * Checks building timelines from installed packages through the streaming context, and writing
 * timelines back as descriptions through its package manager. The fixture installs one normal
 * template and one project before each test, both with the same single clip. The tests tell which
 * file was played, and whether its window was refitted, from the clip's path and trim out. Refused
 * calls are checked by their result together with the debug output captured while they run.
 */
#include "TemplateTimelineTesting.h"

#include "CVxAssetPackageManager.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxTemplateAssetPackage.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

const char kTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000013";
const char kProjectId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000022";

// Installed packages of the context's manager: a template and a project, each one clip of "f1"
// that asks for 1 s to 3 s of "clip.mp4".
class ContextTemplateTest : public TemplateTimelineTest {
protected:
    // The packages differ only in their id and root attribute: an empty root makes a normal
    // template, type='project' a project.
    void SetUp() override
    {
        TemplateTimelineTest::SetUp();
        install(kTemplateId, "");
        install(kProjectId, "type='project'");
    }

    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the copy runs. A failed ASSERT only leaves this function, but as a fatal
    // failure during set-up it also keeps the test body from running.
    void install(const char* id, const std::string& root)
    {
        const std::string folder = installedFolder(VxAssetTypeTemplate, id);
        std::ofstream(folder + "/info.json") << "{\"uuid\": \"" << id << "\", \"version\": 1}";
        std::ofstream(folder + "/template.xml")
            << "<template " << root << "><timeline width='640' height='360'><videoTracks><videoTrack><videos>"
            << "<video source='f1' inPoint='0' outPoint='2000000' trimIn='1000000' trimOut='3000000'/>"
            << "</videos></videoTrack></videoTracks></timeline><footages><footage id='f1' name='clip.mp4'/>"
            << "</footages></template>";
        ASSERT_EQ(std::system(("cp '" + mediaPath("clip.mp4") + "' '" + folder + "/'").c_str()), 0);
    }

    static CVxProjClip* onlyClip(CVxProjTimeline& timeline)
    {
        // This has to be an EXPECT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(timeline.getVideoTrackByIndex(0)->getClipCount(), 1u);
        return timeline.getVideoTrackByIndex(0)->getClipByIndex(0);
    }
};

TEST_F(ContextTemplateTest, ATemplateBuildsWithTheReplacementsAndStaysAsInstalled)
{
    const CVxString shortClip = CVxString::fromUtf8(mediaPath("short.mp4").c_str());
    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplate(
        CVxString(kTemplateId), { { CVxString("f1"), shortClip } }, &timeline, 0));
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_NE(context->findTimelineInfo(timeline.get()), nullptr);
    EXPECT_EQ(onlyClip(*timeline)->getFilePath(), shortClip);
    // The window of 1 s to 3 s is refitted to the shorter replacement, so it ends at 2 s instead
    // of 3 s.
    EXPECT_EQ(onlyClip(*timeline)->getTrimOut(), 2000000);
    // The installed description keeps the template's window for the next build.
    const SVxTemplateDesc* installed
        = context->getAssetPackageManager()->getTemplatePackage(CVxString(kTemplateId))->getTemplateDesc();
    // A build writes fitted trims into the description it works on. Finding 3000000 here shows
    // that the installed description was not the one changed.
    EXPECT_EQ(installed->videoTracks[0].clips[0].trimOut, 3000000);

    // Without replacements the template's own file plays.
    ASSERT_TRUE(context->createTimelineFromTemplate(CVxString(kTemplateId), {}, &timeline, 0));
    EXPECT_EQ(onlyClip(*timeline)->getFilePath().toStdString(),
        context->getAssetPackageManager()->assetPackageDir(VxAssetTypeTemplate).toStdString() + "/" + kTemplateId
            + "/clip.mp4");
    EXPECT_EQ(onlyClip(*timeline)->getTrimOut(), 3000000);
}

// The project is built with the caller's folder in place of its own. A shorter file under the same
// name lies there, so the trim out tells the two apart: 2000000 for the folder's file, 3000000 for
// the installed one.
TEST_F(ContextTemplateTest, AProjectBuildsFromItsResourceFolder)
{
    // Only the folder and its media matter here; the description that gets built is the installed
    // project's.
    writeTemplate("media", "", "", "", { "short.mp4" });
    EXPECT_EQ(std::system(("mv '" + home.bytesOf("media/short.mp4") + "' '" + home.bytesOf("media/clip.mp4") + "'")
                              .c_str()),
        0);
    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplatePath(
        CVxString(kProjectId), CVxString::fromUtf8(home.bytesOf("media").c_str()), &timeline, 0, false));
    EXPECT_EQ(onlyClip(*timeline)->getFilePath().toStdString(), home.bytesOf("media/clip.mp4"));
    EXPECT_EQ(onlyClip(*timeline)->getTrimOut(), 2000000);
}

TEST_F(ContextTemplateTest, RefusalsAreLoggedAndLeaveTheOutTimelineAlone)
{
    const CVxString media = CVxString::fromUtf8(home.bytesOf("").c_str());
    // Each case breaks one condition and keeps the rest valid, so that the message belongs to the
    // condition under test.
    const struct {
        const char* name;
        std::function<bool(CVxRefPtr<CVxProjTimeline>*)> create;
        std::string message;
    } cases[] = {
        { "unknown id",
            [&](CVxRefPtr<CVxProjTimeline>* out) {
                return context->createTimelineFromTemplate(CVxString("6B7C8D9E-0000-4A1B-8C2D-00000000FFFF"), {}, out, 0);
            },
            "Failed to get template: 6B7C8D9E-0000-4A1B-8C2D-00000000FFFF" },
        { "project as template",
            [&](CVxRefPtr<CVxProjTimeline>* out) {
                return context->createTimelineFromTemplate(CVxString(kProjectId), {}, out, 0);
            },
            std::string("Failed to create timeline from template: ") + kProjectId },
        { "template as project",
            [&](CVxRefPtr<CVxProjTimeline>* out) {
                // The folder passed here is not empty, so the refusal comes from the template's
                // type and not from the folder check.
                return context->createTimelineFromTemplatePath(CVxString(kTemplateId), media, out, 0, false);
            },
            "This template's type is invalid!" },
        { "project without folder",
            [&](CVxRefPtr<CVxProjTimeline>* out) {
                return context->createTimelineFromTemplatePath(CVxString(kProjectId), CVxString(), out, 0, false);
            },
            "resource dir is empty!" },
    };
    for (const auto& item : cases) {
        CVxRefPtr<CVxProjTimeline> timeline;
        // Starts as true so that a creation that never ran would fail the check below.
        bool created = true;
        const std::string log = debugOutputOf([&] { created = item.create(&timeline); });
        EXPECT_FALSE(created) << item.name;
        EXPECT_EQ(timeline.get(), nullptr) << item.name;
        EXPECT_NE(log.find(item.message), std::string::npos) << item.name << ": " << log;
    }
}

TEST_F(ContextTemplateTest, TheManagerWritesTimelinesBackAsTemplates)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    ASSERT_TRUE(context->createTimelineFromTemplate(CVxString(kTemplateId), {}, &timeline, 0));
    CVxProjClip* clip = onlyClip(*timeline);
    // The footage id and name are attached before the export; the description read back must list
    // f1 as a footage and as the clip's source.
    clip->setTemplateAttachment(CVxString("ZVTemplate-FootageId"), CVxString("f1"));
    clip->setTemplateAttachment(CVxString("ZVTemplate-FootageName"), CVxString("clip.mp4"));
    CVxAssetPackageManager* manager = context->getAssetPackageManager();

    // Into a folder of its own, under the name of the ratio.
    const CVxString folder = CVxString::fromUtf8(home.bytesOf("exported").c_str());
    ASSERT_TRUE(manager->exportTemplateInfo(timeline.get(), 4, folder));
    SVxTemplateDesc written;
    // The ratio value must be the one given to the export, since the file's name depends on it.
    ASSERT_TRUE(written.loadTemplateForAspectRatio(folder, 4));
    const SVxTemplateDesc* installed = manager->getTemplatePackage(CVxString(kTemplateId))->getTemplateDesc();
    EXPECT_EQ(written.width, installed->width);
    ASSERT_EQ(written.videoTracks.size(), 1u);
    ASSERT_EQ(written.videoTracks[0].clips.size(), 1u);
    EXPECT_EQ(written.videoTracks[0].clips[0].source, CVxString("f1"));
    EXPECT_EQ(written.videoTracks[0].clips[0].trimIn, installed->videoTracks[0].clips[0].trimIn);
    EXPECT_EQ(written.videoTracks[0].clips[0].trimOut, installed->videoTracks[0].clips[0].trimOut);
    // The clip's source is an id, so the written footage list has to hold it for the template to
    // be built again.
    ASSERT_TRUE(written.footageMap.count(CVxString("f1")));

    // Into the work folder of an id, which its packing takes; the installed template stays.
    for (const bool isProject : { false, true }) {
        // Both passes share one id and ratio, so the project is written where the template was,
        // and the type read back must change with it.
        const CVxString id("0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0");
        ASSERT_TRUE(isProject ? manager->exportProjectInfo(timeline.get(), 1, id)
                              : manager->exportTemplateInfo(timeline.get(), 1, id));
        SVxTemplateDesc reread;
        ASSERT_TRUE(reread.loadTemplateForAspectRatio(manager->templateWorkFolder(id), 1));
        EXPECT_EQ(reread.templateType, isProject ? SVxTemplateDesc::TypeProject : SVxTemplateDesc::TypeNormal);
        // at() throws on a missing track or clip, which gtest reports as a failure, where an index
        // out of range would be undefined.
        EXPECT_EQ(reread.videoTracks.at(0).clips.at(0).source, CVxString("f1"));
        EXPECT_EQ(reread.videoTracks.at(0).clips.at(0).trimOut, installed->videoTracks[0].clips[0].trimOut);
    }
    // Once its packing is asked for, the work folder is the worker's until it is done.
    const CVxString packing("0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0");
    ASSERT_TRUE(manager->generateTemplatePackage(
        CVxString(), packing, CVxString::fromUtf8(home.bytesOf("").c_str()), true));
    // The export has to overwrite this with false; the ratio of 4 does not matter to the refusal,
    // which concerns the whole work folder.
    bool exported = true;
    const std::string packingLog
        = debugOutputOf([&] { exported = manager->exportTemplateInfo(timeline.get(), 4, packing); });
    EXPECT_FALSE(exported);
    EXPECT_NE(packingLog.find("template package is being generated"), std::string::npos) << packingLog;

    // Each row has one bad argument: a null timeline with a usable target, then a good timeline
    // with an empty one.
    const struct {
        CVxProjTimeline* timeline;
        const char* target;
        const char* message;
    } refusals[] = {
        { nullptr, "somewhere", "input timeline is null" },
        { timeline.get(), "", "templateUuid is empty" },
    };
    for (const auto& refusal : refusals) {
        bool written = true;
        const std::string log = debugOutputOf(
            [&] { written = manager->exportTemplateInfo(refusal.timeline, 1, CVxString(refusal.target)); });
        EXPECT_FALSE(written) << refusal.message;
        EXPECT_NE(log.find(refusal.message), std::string::npos) << log;
    }
    // An empty path is refused by the lower-level writer too, with a message of its own.
    const std::string log
        = debugOutputOf([&] { EXPECT_FALSE(manager->writeTemplateDescription(timeline.get(), CVxString(), false)); });
    EXPECT_NE(log.find("templateFilePath is empty"), std::string::npos) << log;
}

} // namespace
