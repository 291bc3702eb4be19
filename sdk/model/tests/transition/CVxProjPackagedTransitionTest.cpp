#include "CProjPackageHome.h"
#include "CVxProjVideoTransition.h"
#include "ProjClipFixture.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Transition packages installed at test time in a home of the test's own, between two touching
// stills.
struct ProjPackagedTransitionTest : ProjClipFixture {
    ProjPackagedTransitionTest()
    {
        addStill(0, 1000000);
        addStill(0, 1000000);
    }

    // The package's folder. The manager reads the folder of a type on its first lookup, so the
    // packages go in before.
    std::string install(const std::string& id, const std::string& members)
    {
        const std::string folder = packages.packageFolder(VxAssetTypeVideoTransition, id);
        std::ofstream(folder + "/info.json") << "{\"uuid\": \"" << id << "\", " << members << "}";
        return folder;
    }

    CProjPackageHome packages { context };
};

TEST_F(ProjPackagedTransitionTest, EachKindTakesItsEffectAndTheFilesForTheShape)
{
    const struct {
        const char* id;
        const char* type;
        CVxByteArray effect;
        const char* parameter;
    } cases[] = {
        { "9E5F6071-0000-4E5F-8A9B-000000000001", "2D", "Storyboard Wipe", "Mask Description File" },
        { "9E5F6071-0000-4E5F-8A9B-000000000002", "3D", "Storyboard 3D", "Description File" },
        { "9E5F6071-0000-4E5F-8A9B-000000000003", "graph", "Graph Renderer", "Description File" },
    };
    std::vector<std::string> folders;
    for (const auto& c : cases)
        folders.push_back(install(c.id, std::string("\"type\": \"") + c.type + "\", \"noBackground\": true"));
    for (const auto& c : cases) {
        const std::string& folder = folders[std::size_t(&c - cases)];
        CVxRefPtr<CVxProjVideoTransition> transition;
        ASSERT_TRUE(videoTrack->setPackagedTransition(0, CVxString(c.id), &transition)) << c.type;
        EXPECT_TRUE(transition->isPackaged());
        EXPECT_EQ(transition->origin(), 1);
        EXPECT_EQ(transition->packageId(), CVxString(c.id));
        EXPECT_EQ(transition->getFxName(), c.effect) << c.type;
        const std::string file = transition->effectInstance()->getStringParam(c.parameter).toStdString();
        EXPECT_EQ(file.rfind(folder + "/", 0), 0u) << file;
        EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), transition.get());
    }
}

TEST_F(ProjPackagedTransitionTest, PackagesThatCannotServeAreRefusedAndKeepTheCut)
{
    install("9E5F6071-0000-4E5F-8A9B-000000000004", "\"type\": \"sphere\"");
    const CVxProjTransition* before = videoTrack->getTransitionBySourceClipIndex(0);
    std::string log = debugOutputOf([&] {
        EXPECT_FALSE(videoTrack->setPackagedTransition(0, CVxString("9E5F6071-0000-4E5F-8A9B-0000000000FF")));
    });
    EXPECT_NE(log.find("Invalid video transition package id 9E5F6071"), std::string::npos) << log;
    log = debugOutputOf([&] {
        EXPECT_FALSE(videoTrack->setPackagedTransition(0, CVxString("9E5F6071-0000-4E5F-8A9B-000000000004")));
    });
    EXPECT_NE(log.find("has no known kind!"), std::string::npos) << log;
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), before);
}

} // namespace
