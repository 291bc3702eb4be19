// The scene descriptions of a capture scene package: which file a ratio reads, what the reader
// keeps of a document, and the cache.
#include "CVxCaptureSceneAssetPackage.h"

#include "VxRatioClass.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxCaptureSceneAssetPackageTest : public PackageTest {
protected:
    void loadPackage(const char* ratios)
    {
        writeInfoJson(std::string(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": ")") + ratios + "\"");
        // A failed ASSERT returns only from this helper, which must be void for it; the calling
        // test goes on.
        ASSERT_EQ(load(m_package), 0);
    }
    // folder + "/" + name, as the description joins names.
    CVxString inFolder(const std::string& name) const { return CVxString::fromStdString(pathOf(name)); }

    // gtest builds a new fixture for each test, so every test starts with an unloaded package and
    // no cached descriptions.
    CVxCaptureSceneAssetPackage m_package { 1, testPackageUuid(), CVxString(kTestPackageId) };
};

// The description read from bytes alone, over a folder of the test's own.
SVxCaptureSceneDescription descriptionOf(const std::string& json)
{
    SVxCaptureSceneDescription description;
    // Set before reading, because the reader joins each file name to it. It ends in a slash, as
    // the folder does when a package reads the description itself.
    description.folder = CVxString("/scene/");
    description.readDocument(CVxByteArray(json.data(), int(json.size())));
    return description;
}

} // namespace

TEST_F(CVxCaptureSceneAssetPackageTest, EachRatioReadsItsOwnFileOnceAndKeepsIt)
{
    loadPackage("16v9|9v16");
    write("scene.json", R"({"timelineFilters": [{"descFile": "wide.xml"}]})");
    write("scene9v16.json", R"({"timelineFilters": [{"descFile": "tall.xml"}]})");

    // Both pointers are taken before either is looked at, so the second read must leave the first
    // description in place.
    const SVxCaptureSceneDescription* tall = m_package.getSceneDescription(VxAspectRatio9v16);
    const SVxCaptureSceneDescription* wide = m_package.getSceneDescription(VxAspectRatio16v9);
    ASSERT_TRUE(tall && wide);
    ASSERT_EQ(tall->timelineFilters.size(), 1u);
    EXPECT_EQ(tall->timelineFilters[0].descFile, inFolder("tall.xml"));
    ASSERT_EQ(wide->timelineFilters.size(), 1u);
    EXPECT_EQ(wide->timelineFilters[0].descFile, inFolder("wide.xml"));
    EXPECT_EQ(tall->folder, inFolder(""));

    // A ratio the package lacks takes the nearest one's description, from the cache.
    write("scene9v16.json", "{}");
    // 9:18 is 0.5, only 0.0625 from 9:16, so it maps to the portrait entry. Comparing addresses
    // shows that the same object is handed out, not a new one read from the file just overwritten.
    EXPECT_EQ(m_package.getSceneDescription(VxAspectRatio9v18), tall);
}

TEST_F(CVxCaptureSceneAssetPackageTest, AMissingFileIsReportedAndTriedAgainLater)
{
    // The load passes without a scene file, since descriptions are read only when they are asked
    // for.
    loadPackage("16v9");
    // Null means that the file could not be opened. Two messages are logged, one naming the file
    // and one naming the folder.
    std::string log = debugOutputOf([&] { EXPECT_EQ(m_package.getSceneDescription(VxAspectRatio16v9), nullptr); });
    EXPECT_NE(log.find("Failed to open desc file " + pathOf("scene.json")), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to load capture scene from " + folder().toStdString()), std::string::npos) << log;

    write("scene.json", "not json at all");
    // The failure was not cached, so this call finds the new file. Content that cannot be parsed
    // still gives a description, only an empty one, so callers cannot take a non-null pointer as
    // proof of a good document.
    const SVxCaptureSceneDescription* empty = m_package.getSceneDescription(VxAspectRatio16v9);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->captureTrackFilters.empty());
    EXPECT_TRUE(empty->backgroundClips.empty());
    EXPECT_TRUE(empty->timelineFilters.empty());
}

TEST(SVxCaptureSceneDescriptionTest, ReadsTheTracksAndTheirFiltersWithTheirFlags)
{
    // The document also holds parts the reader has to pass over: the "ar" object, a clip with an
    // alpha but no file, and the number 7 among the filters.
    const SVxCaptureSceneDescription description = descriptionOf(R"({
        "captureTrack": {"filters": [{"descFile": "beauty.xml", "isDynamic": true, "isRetriggerable": true}],
                         "ar": {"scene": "ignored"}},
        "backgroundTrack": {
            "clips": [{"file": "sky.mp4", "alpha": "sky-alpha.mp4", "clipFilters": [{"descFile": "tint.xml"}]},
                      {"file": ""}, {"alpha": "orphan.mp4"}, {"file": "hills.png"}],
            "trackFilters": [{"descFile": "haze.xml", "noBackground": true}]},
        "foregroundTrack": {
            "clips": [{"file": "frame.png", "alpha": "frame-alpha.png"}, {"file": "leaves.mp4"}],
            "trackFilters": [{"descFile": "glow.xml", "is3D": true}]},
        "timelineFilters": [{"descFile": ""}, {"descFile": "grade.xml", "isRetriggerable": true}, 7]
    })");

    ASSERT_EQ(description.captureTrackFilters.size(), 1u);
    // Names come back joined to the folder, not as they stand in the document.
    EXPECT_EQ(description.captureTrackFilters[0].descFile, CVxString("/scene/beauty.xml"));
    EXPECT_TRUE(description.captureTrackFilters[0].isDynamic);
    EXPECT_TRUE(description.captureTrackFilters[0].isRetriggerable);

    // Background clips never take an alpha mask; clips without a file are left out.
    ASSERT_EQ(description.backgroundClips.size(), 2u);
    EXPECT_EQ(description.backgroundClips[0].file, CVxString("/scene/sky.mp4"));
    EXPECT_TRUE(description.backgroundClips[0].alpha.isEmpty());
    ASSERT_EQ(description.backgroundClips[0].clipFilters.size(), 1u);
    EXPECT_EQ(description.backgroundClips[0].clipFilters[0].descFile, CVxString("/scene/tint.xml"));
    // hills.png is the fourth clip in the document but the second here: indexes count only the
    // clips that were kept.
    EXPECT_EQ(description.backgroundClips[1].file, CVxString("/scene/hills.png"));
    ASSERT_EQ(description.backgroundTrackFilters.size(), 1u);
    EXPECT_TRUE(description.backgroundTrackFilters[0].noBackground);

    ASSERT_EQ(description.foregroundClips.size(), 2u);
    // Foreground clips do keep their alpha, joined to the folder like the file. A clip without one
    // has an empty alpha and stays in the list.
    EXPECT_EQ(description.foregroundClips[0].alpha, CVxString("/scene/frame-alpha.png"));
    EXPECT_TRUE(description.foregroundClips[1].alpha.isEmpty());
    ASSERT_EQ(description.foregroundTrackFilters.size(), 1u);
    EXPECT_TRUE(description.foregroundTrackFilters[0].is3D);

    // Only a dynamic filter can be retriggered.
    ASSERT_EQ(description.timelineFilters.size(), 1u);
    EXPECT_EQ(description.timelineFilters[0].descFile, CVxString("/scene/grade.xml"));
    EXPECT_FALSE(description.timelineFilters[0].isDynamic);
    // grade.xml asks for isRetriggerable without isDynamic, so the flag is cleared; beauty.xml
    // above sets both and keeps both.
    EXPECT_FALSE(description.timelineFilters[0].isRetriggerable);
}

TEST(SVxCaptureSceneDescriptionTest, AThreeDimensionalFilterIgnoresNoBackground)
{
    // The flag is dropped but the filter stays. In the test above, haze.xml is not 3D and keeps
    // its noBackground.
    const SVxCaptureSceneDescription description
        = descriptionOf(R"({"timelineFilters": [{"descFile": "a.xml", "is3D": true, "noBackground": true}]})");
    ASSERT_EQ(description.timelineFilters.size(), 1u);
    EXPECT_TRUE(description.timelineFilters[0].is3D);
    EXPECT_FALSE(description.timelineFilters[0].noBackground);
}

TEST(SVxCaptureSceneDescriptionTest, NamesThatLeaveThePackageFolderAreLeftOut)
{
    // Both ways out of the folder are covered, parent steps and an absolute path. A refused filter
    // does not affect the next one in its list.
    const SVxCaptureSceneDescription description = descriptionOf(R"({
        "captureTrack": {"filters": [{"descFile": "../../home/user/secret.xml"}, {"descFile": "ok.xml"}]},
        "foregroundTrack": {"clips": [{"file": "/etc/passwd"}, {"file": "a.png", "alpha": "../b.png"},
                                      {"file": "c.png"}]}
    })");
    ASSERT_EQ(description.captureTrackFilters.size(), 1u);
    EXPECT_EQ(description.captureTrackFilters[0].descFile, CVxString("/scene/ok.xml"));
    // a.png is a valid name, but its alpha leaves the folder, and then the whole clip goes rather
    // than just the mask. Of three clips only c.png remains.
    ASSERT_EQ(description.foregroundClips.size(), 1u);
    EXPECT_EQ(description.foregroundClips[0].file, CVxString("/scene/c.png"));
}

TEST(SVxCaptureSceneDescriptionTest, DocumentsOfOtherShapesGiveAnEmptyScene)
{
    // The last document has the right keys with the wrong kinds of value: an array or a string
    // where an object belongs, and an object where a list belongs. Each such part counts as
    // absent.
    for (const char* json : { "", "[1, 2]", "\"scene\"", R"({"captureTrack": [1], "backgroundTrack": "x",
        "foregroundTrack": {"clips": {"file": "a.png"}}, "timelineFilters": {"descFile": "a.xml"}})" }) {
        const SVxCaptureSceneDescription description = descriptionOf(json);
        EXPECT_TRUE(description.captureTrackFilters.empty()) << json;
        EXPECT_TRUE(description.backgroundClips.empty()) << json;
        EXPECT_TRUE(description.foregroundClips.empty()) << json;
        EXPECT_TRUE(description.timelineFilters.empty()) << json;
    }
}
