#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "CVxTemplateAssetPackage.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxGuiThreadPump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <regex>
#include <sys/stat.h>

namespace {

const char kPackedTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-0000000000A1";
const char kPackedEffectId[] = "7C8D9E0F-0000-4B1C-8D2E-0000000000A0";

class CRecordingPackageCallback : public SVxTemplatePackageCallback {
public:
    void onTemplatePackageGenerated(const CVxString& outputFilePath, int error) override
    {
        generated.push_back({ utf8Of(outputFilePath), error });
    }

    std::vector<std::pair<std::string, int>> generated;
};

bool exists(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// A template's work folder with its document, and an inner-asset folder as the application leaves
// it: a folder of effect packages and the template's loose files.
class PackingTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        makeManager();
        manager().setTemplatePackageCallback(&packed);
        home().makeFolder("out");
    }

    std::string workFolder() { return utf8Of(manager().templateWorkFolder(CVxString(kPackedTemplateId))); }
    // The work folder's parent, which also holds the zip.
    std::string idFolder() { return workFolder().substr(0, workFolder().rfind('/')); }
    static std::string effectFile() { return std::string("inner/videofx.converted/") + kPackedEffectId + ".videofx"; }

    void writeWorkFolder()
    {
        ASSERT_EQ(std::system(("mkdir -p '" + workFolder() + "'").c_str()), 0);
        std::ofstream(workFolder() + "/template.xml") << "<template><timeline width='720'/></template>";
    }

    void writeInnerAssets()
    {
        home().makeFolder("inner");
        home().makeFolder("inner/videofx.converted");
        home().makeFile("inner/info.json",
            std::string("{\"uuid\": \"") + kPackedTemplateId + "\", \"innerAssetTotalCount\": 1}");
        home().makeFile(effectFile(),
            testContainer(home(), packageZip(VxAssetTypeVideoFx, kPackedEffectId, ""), 2, VxAssetTypeVideoFx));
    }

    CVxString inner() const { return home().pathOf("inner"); }
    CVxString out() const { return home().pathOf("out"); }

    // Runs the GUI thread until the callback has been told of `count` packings.
    bool waitForPackings(std::size_t count)
    {
        return pumpGuiThreadUntil([&] { return packed.generated.size() >= count; });
    }

    CRecordingPackageCallback packed;
};

TEST_F(PackingTest, AWorkFolderPacksWithItsInnerAssetsAndInstallsAgain)
{
    writeWorkFolder();
    writeInnerAssets();
    ASSERT_TRUE(manager().generateTemplatePackage(inner(), CVxString(kPackedTemplateId), out(), true));
    ASSERT_TRUE(waitForPackings(1));
    const std::string output = home().bytesOf("out/") + kPackedTemplateId + ".template";
    EXPECT_EQ(packed.generated[0], std::make_pair(output, 0));
    // The inner assets moved into the package; the work area is gone.
    EXPECT_FALSE(home().exists("inner/info.json"));
    EXPECT_FALSE(home().exists(effectFile()));
    EXPECT_FALSE(exists(idFolder()));

    ASSERT_EQ(manager().installAssetPackage(CVxString::fromUtf8(output.c_str()), VxAssetTypeTemplate, true),
        VxAssetPackageOk);
    CVxTemplateAssetPackage* installed = manager().getTemplatePackage(CVxString(kPackedTemplateId));
    ASSERT_NE(installed, nullptr);
    ASSERT_NE(installed->getTemplateDesc(), nullptr);
    EXPECT_EQ(installed->getTemplateDesc()->width, 720);
    EXPECT_EQ(manager().getAssetPackageStatus(CVxString(kPackedEffectId), VxAssetTypeVideoFx),
        CVxAssetPackage::StatusReady);
}

TEST_F(PackingTest, AProjectPacksUnderItsIdAsAProject)
{
    writeWorkFolder();
    std::ofstream(workFolder() + "/info.json") << "{\"uuid\": \"" << kPackedTemplateId << "\"}";
    // Named by its id whatever the letter case asked for.
    ASSERT_TRUE(manager().generateProjectPackage(CVxString(), CVxString(kPackedTemplateId).toLower(), out()));
    ASSERT_TRUE(waitForPackings(1));
    const std::string output = home().bytesOf("out/") + kPackedTemplateId + ".project";
    EXPECT_EQ(packed.generated[0], std::make_pair(output, 0));
    EXPECT_EQ(manager().installAssetPackage(CVxString::fromUtf8(output.c_str()), VxAssetTypeProject, true),
        VxAssetPackageOk);
    // The container says project: a template installation of it is refused.
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kPackedTemplateId), VxAssetTypeProject), VxAssetPackageOk);
    EXPECT_EQ(manager().installAssetPackage(CVxString::fromUtf8(output.c_str()), VxAssetTypeTemplate, true),
        VxAssetPackageWrongType);
}

TEST_F(PackingTest, TimeNamedPackingsOfOneSecondKeepEachOther)
{
    const std::regex timeName(".*/out/[0-9]{14}(_[0-9]+)?\\.template");
    for (int i = 0; i < 3; ++i) {
        writeWorkFolder();
        ASSERT_TRUE(manager().generateTemplatePackage(CVxString(), CVxString(kPackedTemplateId), out(), false));
        ASSERT_TRUE(waitForPackings(std::size_t(i + 1)));
    }
    for (const auto& [path, result] : packed.generated) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(std::regex_match(path, timeName)) << path;
        EXPECT_TRUE(exists(path)) << path;
    }
    EXPECT_NE(packed.generated[0].first, packed.generated[1].first);
    EXPECT_NE(packed.generated[1].first, packed.generated[2].first);
    EXPECT_NE(packed.generated[0].first, packed.generated[2].first);
}

TEST_F(PackingTest, AFailedPackingGivesTheInnerAssetsBackAndLeavesNoContainer)
{
    writeWorkFolder();
    writeInnerAssets();
    // A folder where the container would go cannot be replaced by it.
    home().makeFolder(std::string("out/") + kPackedTemplateId + ".template");
    std::string log = debugOutputOf([&] {
        ASSERT_TRUE(manager().generateTemplatePackage(inner(), CVxString(kPackedTemplateId), out(), true));
        ASSERT_TRUE(waitForPackings(1));
    });
    ASSERT_EQ(packed.generated.size(), 1u);
    EXPECT_EQ(packed.generated[0].second, -1);
    EXPECT_NE(log.find("Failed to pack template"), std::string::npos) << log;
    EXPECT_TRUE(home().exists("inner/info.json"));
    EXPECT_TRUE(home().exists(effectFile()));
    EXPECT_FALSE(exists(idFolder()));

    // An inner file that the work folder holds already cannot move in: nothing else moved stays.
    writeWorkFolder();
    home().makeFile("inner/template.xml", "<template/>");
    std::ofstream(workFolder() + "/info.json") << "{}";
    log = debugOutputOf([&] {
        ASSERT_TRUE(manager().generateTemplatePackage(inner(), CVxString(kPackedTemplateId), out(), false));
        ASSERT_TRUE(waitForPackings(2));
    });
    ASSERT_EQ(packed.generated.size(), 2u);
    EXPECT_EQ(packed.generated[1].second, -1);
    EXPECT_NE(log.find("Failed to move inner asset"), std::string::npos) << log;
    for (const char* name : { "inner/info.json", "inner/template.xml" })
        EXPECT_TRUE(home().exists(name)) << name;
    EXPECT_TRUE(home().exists(effectFile()));
    EXPECT_FALSE(exists(idFolder()));
}

TEST_F(PackingTest, RequestsThatCannotPackAreRefusedAndLogged)
{
    const CVxString id(kPackedTemplateId);
    const struct {
        const char* what;
        std::function<bool()> request;
        const char* message;
    } cases[] = {
        { "no output folder", [&] { return manager().generateTemplatePackage(CVxString(), id, CVxString(), true); },
            "output path is empty" },
        { "no template id", [&] { return manager().generateTemplatePackage(CVxString(), CVxString(), out(), true); },
            "templateUuid is empty" },
        { "no project id", [&] { return manager().generateProjectPackage(CVxString(), CVxString(), out()); },
            "projectUuid is empty" },
        { "a path for an id",
            [&] { return manager().generateTemplatePackage(CVxString(), CVxString("../../x"), out(), true); },
            "templateUuid is no UUID: ../../x" },
        { "a missing inner-asset folder",
            [&] { return manager().generateTemplatePackage(home().pathOf("none"), id, out(), true); },
            "innerAssetDir is invalid" },
    };
    for (const auto& c : cases) {
        bool posted = true;
        const std::string log = debugOutputOf([&] { posted = c.request(); });
        EXPECT_FALSE(posted) << c.what;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    }

    // While the worker packs an id, its work folder is the worker's.
    writeWorkFolder();
    ASSERT_TRUE(manager().generateTemplatePackage(CVxString(), id, out(), true));
    bool posted = true;
    const std::string log
        = debugOutputOf([&] { posted = manager().generateTemplatePackage(CVxString(), id, out(), true); });
    EXPECT_FALSE(posted);
    EXPECT_NE(log.find("template package is being generated"), std::string::npos) << log;
    ASSERT_TRUE(waitForPackings(1));
    EXPECT_EQ(packed.generated[0].second, 0);
    writeWorkFolder();
    EXPECT_TRUE(manager().generateTemplatePackage(CVxString(), id, out(), true));
    ASSERT_TRUE(waitForPackings(2));
}

TEST_F(PackingTest, AManagerThatGoesMeanwhileLeavesThePackageOrTheInnerAssetsWhole)
{
    writeWorkFolder();
    writeInnerAssets();
    ASSERT_TRUE(manager().generateTemplatePackage(inner(), CVxString(kPackedTemplateId), out(), true));
    destroyManager();
    EXPECT_TRUE(packed.generated.empty());
    const std::string output = std::string("out/") + kPackedTemplateId + ".template";
    if (home().exists(output)) {
        EXPECT_FALSE(home().exists(effectFile()));
    } else {
        EXPECT_TRUE(home().exists("inner/info.json"));
        EXPECT_TRUE(home().exists(effectFile()));
    }
}

} // namespace
