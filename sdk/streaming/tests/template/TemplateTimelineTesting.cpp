/*
 * Gives the template tests their common ground: generated media, a private home folder, a
 * streaming context, and helpers that write, parse and build templates. Media files are made once
 * for a test suite and copied into each template's folder, while the context is created and
 * destroyed around every test. A usual test calls writeTemplate, then parsed, then build.
 */
#include "TemplateTimelineTesting.h"

#include "CVxAssetPackageManager.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Returns the pointer by reference, so the suite's setup can fill it and its teardown can clear
// it. It is null outside that span.
CTemporaryFolder*& sharedMedia()
{
    static CTemporaryFolder* folder = nullptr;
    return folder;
}

STestVideoSpec videoOf(int frames)
{
    STestVideoSpec media;
    media.width = 64;
    media.height = 48;
    media.frameCount = frames;
    return media;
}

} // namespace

void TemplateTimelineTest::SetUpTestSuite()
{
    sharedMedia() = new CTemporaryFolder;
    const CTemporaryFolder& folder = *sharedMedia();
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), videoOf(250)));
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("short.mp4"), videoOf(50)));
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 2, 4000));
}

void TemplateTimelineTest::TearDownTestSuite()
{
    delete sharedMedia();
    sharedMedia() = nullptr;
}

void TemplateTimelineTest::SetUp()
{
    LoggerTest::SetUp();
    // Both variables are set before the context is created, so what it looks up through them falls
    // inside the test's own folder.
    m_environment.set("HOME", home.bytesOf(""));
    m_environment.set("XDG_DATA_HOME", home.bytesOf("data"));
    context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
}

void TemplateTimelineTest::TearDown()
{
    // Undone in the reverse order of SetUp: the context goes while the logger's fixture is still
    // in place.
    CVxStreamingContext::destroyInstance();
    LoggerTest::TearDown();
}

std::string TemplateTimelineTest::mediaPath(const std::string& name)
{
    return sharedMedia()->bytesOf(name);
}

std::string TemplateTimelineTest::writeTemplate(const std::string& folder, const std::string& rootAttributes,
    const std::string& timeline, const std::string& footages, const std::vector<std::string>& media) const
{
    const std::string path = home.bytesOf(folder);
    EXPECT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0);
    // The fragments are pasted in as they are, so callers must pass well-formed XML with its
    // special characters already escaped.
    std::ofstream(path + "/template.xml") << "<?xml version='1.0' encoding='UTF-8'?><template " << rootAttributes
                                          << "><timeline width='640' height='360' fps='25/1'>" << timeline
                                          << "</timeline><footages>" << footages << "</footages></template>";
    for (const std::string& name : media)
        EXPECT_EQ(std::system(("cp '" + mediaPath(name) + "' '" + path + "/'").c_str()), 0);
    return path;
}

void TemplateTimelineTest::makeDescription(const std::string& path, const std::string& contents) const
{
    const std::string full = home.bytesOf(path);
    // Cuts the file name off at the last slash, so only the folders are created.
    EXPECT_EQ(std::system(("mkdir -p '" + full.substr(0, full.rfind('/')) + "'").c_str()), 0);
    std::ofstream(full, std::ios::binary) << contents;
}

SVxTemplateDesc TemplateTimelineTest::parsed(const std::string& folder) const
{
    SVxTemplateDesc desc;
    EXPECT_TRUE(desc.parseTemplateFile(CVxString::fromUtf8((home.bytesOf(folder) + "/template.xml").c_str())));
    return desc;
}

CVxRefPtr<CVxProjTimeline> TemplateTimelineTest::build(
    SVxTemplateDesc& desc, const SVxTemplateBuildOptions& options, std::string* log)
{
    CVxRefPtr<CVxProjTimeline> timeline;
    // The build runs inside the capture, and the timeline leaves the lambda by reference.
    const std::string output
        = debugOutputOf([&] { timeline = CVxTemplateTimelineBuilder(*context, options).build(desc); });
    // Replaces the caller's string; output of an earlier build is not kept.
    if (log)
        *log = output;
    return timeline;
}

std::string TemplateTimelineTest::installedFolder(int assetType, const std::string& id) const
{
    // Creates the folder only; the caller writes the package's files.
    const std::string folder = context->getAssetPackageManager()->assetPackageDir(assetType).toStdString() + "/" + id;
    EXPECT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    return folder;
}
