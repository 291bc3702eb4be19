// The capture scene of the capture chain: its package's description for an aspect ratio made into
// effect instances once per ratio, clip by clip.
#include "CVxCaptureScene.h"
#include "CVxAppFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CaptureSceneTesting.h"
#include "ContextTestFixture.h"
#include "VxRatioClass.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char kSceneId[] = "6B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D";

// Every branch of the format occurs once: a clip with and without filters, a clip with an alpha
// file, plain and 3D filters, and "noBackground" both on a plain filter (haze) and on a 3D one
// (glow), where it has to be ignored. File names are relative to the package folder.
const char kScene[] = R"({
    "captureTrack": {"filters": [{"descFile": "beauty.xml", "isDynamic": true}]},
    "backgroundTrack": {
        "clips": [{"file": "sky.png", "clipFilters": [{"descFile": "tint.xml"}]}, {"file": "hills.png"}],
        "trackFilters": [{"descFile": "haze.xml", "noBackground": true}]},
    "foregroundTrack": {
        "clips": [{"file": "frame.png", "alpha": "frame-alpha.png",
                   "clipFilters": [{"descFile": "glow.xml", "is3D": true, "noBackground": true}]}],
        "trackFilters": [{"descFile": "rain.xml", "isDynamic": true, "isRetriggerable": true}]},
    "timelineFilters": [{"descFile": "grade.xml"}]
})";

// Installs one scene package with a file for each of two ratios. The 9v16 file holds a single
// timeline filter, so a result built from it cannot be mistaken for the wide one.
class CaptureSceneTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        makeContext();
        resources = context->ensureResources();
        packageFolder = packages.install(resources->assetPackageManager(), kSceneId, "16v9|9v16",
            { { "scene.json", kScene }, { "scene9v16.json", R"({"timelineFilters": [{"descFile": "tall.xml"}]})" } });
    }

    // The description names files relative to the package, while the built clips and effects carry
    // full paths, so expected values go through here.
    CVxString inPackage(const std::string& name) const { return CVxString::fromStdString(packageFolder + "/" + name); }
    static std::string effectName(const CVxRefPtr<CVxAppFxInstance>& instance)
    {
        // A missing instance becomes the text "null", so a comparison fails with a readable
        // message instead of crashing.
        return instance ? std::string(instance->descriptor()->getName().constData()) : "null";
    }

    CCaptureScenePackages packages { folder.bytesOf("home") };
    CVxStreamingContextResources* resources = nullptr;
    std::string packageFolder;
};

// A maker that makes `made` instances over the resources and then refuses.
VxVideoAppFxMaker makerOf(CVxStreamingContextResources* resources, int made)
{
    return [resources, made](const CVxByteArray& name) mutable {
        // The counter belongs to the closure, hence "mutable", and every copy of the maker counts
        // for itself. With made = 1 the first call sees 1 > 0 and makes an instance, the second
        // sees 0 > 0 and returns null, as does each one after it.
        return made-- > 0 ? resources->createVideoAppFx(name) : CVxRefPtr<CVxAppFxInstance>();
    };
}

} // namespace

// Walks through the result in the order of the JSON above. Sizes are asserted before elements are
// used, since an index past the end would be undefined behaviour.
TEST_F(CaptureSceneTest, TheDescriptionBecomesInstancesInItsOrder)
{
    CVxCaptureScene scene(CVxString(kSceneId), resources);
    const SVxCaptureSceneResources* built = scene.getResources(VxAspectRatio16v9);
    ASSERT_NE(built, nullptr);

    ASSERT_EQ(built->captureTrackFx.size(), 1u);
    EXPECT_EQ(effectName(built->captureTrackFx[0]), "Storyboard");
    EXPECT_EQ(built->captureTrackFx[0]->getStringParam("Description File"), inPackage("beauty.xml"));
    ASSERT_EQ(built->backgroundTrackFx.size(), 1u);
    // "No Background" is honoured here because haze is a plain filter; the same key on glow is
    // dropped further down.
    EXPECT_TRUE(built->backgroundTrackFx[0]->getBoolParam("No Background"));

    ASSERT_EQ(built->backgroundClips.size(), 2u);
    EXPECT_EQ(built->backgroundClips[0].path, inPackage("sky.png"));
    ASSERT_EQ(built->backgroundClips[0].effects.size(), 1u);
    EXPECT_EQ(built->backgroundClips[0].effects[0]->getStringParam("Description File"), inPackage("tint.xml"));
    EXPECT_EQ(built->backgroundClips[1].path, inPackage("hills.png"));
    EXPECT_TRUE(built->backgroundClips[1].effects.empty());

    // The alpha mask comes first; a 3D filter never draws without background.
    ASSERT_EQ(built->foregroundClips.size(), 1u);
    const VxAppFxInstances& frame = built->foregroundClips[0].effects;
    // Two effects from one listed filter: the clip's "alpha" key adds one of its own in front.
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(effectName(frame[0]), "Set Alpha");
    EXPECT_EQ(frame[0]->getStringParam("Alpha File"), inPackage("frame-alpha.png"));
    EXPECT_EQ(effectName(frame[1]), "Storyboard 3D");
    EXPECT_FALSE(frame[1]->getBoolParam("No Background"));
    ASSERT_EQ(built->foregroundTrackFx.size(), 1u);
    ASSERT_EQ(built->timelineFx.size(), 1u);
    EXPECT_EQ(built->timelineFx[0]->getStringParam("Description File"), inPackage("grade.xml"));
}

// The scene owns what it returns, and callers may hold on to the pointers: asking for the tall
// ratio must neither move nor replace the wide result.
TEST_F(CaptureSceneTest, EachAspectRatioIsBuiltOnceAndKept)
{
    CVxCaptureScene scene(CVxString(kSceneId), resources);
    const SVxCaptureSceneResources* wide = scene.getResources(VxAspectRatio16v9);
    const SVxCaptureSceneResources* tall = scene.getResources(VxAspectRatio9v16);
    ASSERT_TRUE(wide && tall);
    EXPECT_NE(wide, tall);
    ASSERT_EQ(tall->timelineFx.size(), 1u);
    EXPECT_EQ(tall->timelineFx[0]->getStringParam("Description File"), inPackage("tall.xml"));

    // Neither the package's files nor its description are read again.
    const CVxAppFxInstance* first = wide->captureTrackFx[0].get();
    // With the file gone, a second reading could not give the same result. The pointer to the
    // first effect additionally shows that the instances were not made again in the same place.
    std::filesystem::remove(packageFolder + "/scene.json");
    EXPECT_EQ(scene.getResources(VxAspectRatio16v9), wide);
    EXPECT_EQ(wide->captureTrackFx[0].get(), first);
}

TEST_F(CaptureSceneTest, WithoutResourcesOrPackageThereIsNoScene)
{
    // The id is that of the installed package, so the null resources alone are the reason there is
    // no scene.
    CVxCaptureScene detached(CVxString(kSceneId), nullptr);
    EXPECT_EQ(detached.getSceneDescription(VxAspectRatio16v9), nullptr);
    EXPECT_EQ(detached.getResources(VxAspectRatio16v9), nullptr);

    const char* unknown = "0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";
    CVxCaptureScene missing { CVxString(unknown), resources };
    // The request runs inside debugOutputOf() so that its message is caught. It names the id,
    // which is how a maintainer finds the absent package in a log.
    const std::string log = debugOutputOf([&] { EXPECT_EQ(missing.getResources(VxAspectRatio16v9), nullptr); });
    EXPECT_NE(log.find(std::string("Couldn't find capture scene package ") + unknown), std::string::npos) << log;
}

TEST_F(CaptureSceneTest, ClipsWithoutMediaAreLeftOutAndTheOthersKeepTheirOrder)
{
    // The description is written by hand, bypassing the package. Each clip is its path, its alpha
    // file and its filters; the middle one has no path.
    SVxCaptureSceneDescription description;
    description.backgroundClips = { { CVxString("/a.png"), {}, {} }, { CVxString(), {}, {} },
        { CVxString("/c.png"), {}, { { false, false, CVxString("/c.xml"), false, false } } } };
    CVxCaptureScene scene(CVxString(kSceneId), resources);
    SVxCaptureSceneResources built;
    const std::string log = debugOutputOf([&] { scene.buildResources(description, &built); });
    EXPECT_NE(log.find("media file is missing!"), std::string::npos) << log;
    ASSERT_EQ(built.backgroundClips.size(), 2u);
    EXPECT_EQ(built.backgroundClips[0].path, CVxString("/a.png"));
    EXPECT_EQ(built.backgroundClips[1].path, CVxString("/c.png"));
    // The third clip's own effects, not the second's.
    ASSERT_EQ(built.backgroundClips[1].effects.size(), 1u);
    EXPECT_EQ(built.backgroundClips[1].effects[0]->getStringParam("Description File"), CVxString("/c.xml"));
}

// Failures leave a shorter list and never a null entry, so code that walks the instances need not
// check them.
TEST_F(CaptureSceneTest, AnEffectThatCannotBeMadeEndsItsList)
{
    const VxCaptureSceneFilters filters = { { false, false, CVxString("/1.xml"), false, false },
        { false, false, CVxString("/2.xml"), false, false }, { false, false, CVxString("/3.xml"), false, false } };
    VxAppFxInstances made;
    // The maker allows one instance: /1.xml is made, /2.xml is refused, and the list ends there.
    createCaptureSceneFxInstances(makerOf(resources, 1), filters, &made);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getStringParam("Description File"), CVxString("/1.xml"));

    // A clip whose alpha mask cannot be made adds nothing at all.
    SVxCaptureSceneDescription description;
    description.foregroundClips = { { CVxString("/f.png"), CVxString("/f-alpha.png"), filters } };
    // Still holds the instance of the first part, which would hide whether the clip added
    // anything.
    made.clear();
    // The alpha mask is the clip's first effect, so a maker that refuses at once fails on it, and
    // the three filters must not be added without it.
    description.createForegroundClipFxInstances(makerOf(resources, 0), 0, &made);
    EXPECT_TRUE(made.empty());
    // There is one clip, so -1 and 1 lie just outside on either side. The maker could make nine
    // instances, so an empty list is due to the index alone.
    for (int outside : { -1, 1 }) {
        description.createForegroundClipFxInstances(makerOf(resources, 9), outside, &made);
        EXPECT_TRUE(made.empty()) << outside;
    }
}
