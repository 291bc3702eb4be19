/*
 * Drives the manager through installing, looking up and uninstalling packages, and checks the
 * result codes, the folders on disk and the reports to the callback. A synchronous installation
 * gives its outcome as the return value; an asynchronous one returns VxAssetPackageStarted and
 * reports later, once the test runs the GUI thread. Most tests build a container in the download
 * folder, install it and then compare the manager's answers with the installed folder. The last
 * fixture places the temporary folder on a second file system.
 */
#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "CVxARSceneAssetPackage.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAnimationAssetPackage.h"
#include "CVxAvatarModelAssetPackage.h"
#include "CVxCaptionContextAssetPackage.h"
#include "CVxCaptionRendererAssetPackage.h"
#include "CVxCaptionStyleAssetPackage.h"
#include "CVxCaptureSceneAssetPackage.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxFile.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxThemeAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxVideoTransitionAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPrivateFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

namespace {

const std::string kId = kTestPackageId;
const char kOtherId[] = "0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";

// stat follows links, so a link to a folder counts as a folder here; where that matters, the tests
// use lstat instead.
bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names the system keeps for the threads of this process, each with its line end.
std::multiset<std::string> threadNames()
{
    // Several threads may carry the same name, and a multiset keeps count of them.
    std::multiset<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(getpid()) + "/task";
    DIR* folder = opendir(tasks.c_str());
    // Where the system offers no such folder the result is empty, and a search for a name simply
    // finds nothing.
    if (!folder)
        return names;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.')
            names.insert(contentsOfFile(tasks + "/" + entry->d_name + "/comm"));
    }
    closedir(folder);
    return names;
}

class InstallTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        makeManager();
    }
    // This must match the path the manager builds below TMPDIR. The effective user id is part of
    // the name, which gives each user a separate folder.
    std::string privateFolder() const
    {
        return temporaryFolder() + "/.zelvansdk-" + std::to_string(VxPlatformEffectiveUserId());
    }
};

TEST_F(InstallTest, SynchronousInstallationMovesThePackageInPlaceAndFilesItsRatioFiles)
{
    const CVxString container = writeContainer(kId, VxAssetTypeVideoFx,
        packageZip(VxAssetTypeVideoFx, kId,
            R"("version": 4, "supportedAspectRatio": "16v9|9v16", "effectType": "particle")",
            { { "fx.xml", "<fx/>" }, { "fx9v16.xml", "<fx/>" } }));
    CVxString id;
    ASSERT_EQ(manager().installAssetPackage(container, VxAssetTypeVideoFx, true, &id), VxAssetPackageOk);
    EXPECT_EQ(id, CVxString(kTestPackageId));
    // A synchronous installation must not also tell the callback; a caller handling both would
    // count it twice.
    EXPECT_TRUE(callback.installations.empty());

    const std::string installed = installedFolderOf(VxAssetTypeVideoFx, kId);
    const CVxVideoFxAssetPackage* package = manager().getVideoFxPackage(id);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->status(), CVxAssetPackage::StatusReady);
    EXPECT_EQ(package->version(), 4);
    EXPECT_EQ(utf8Of(package->folder()), installed);
    EXPECT_TRUE(isFolder(installed));
    EXPECT_EQ(contentsOfFile(installed + "/fx9v16.xml"), "<fx/>");
    // Nothing stays in the work folder: neither the intermediate zip nor the unpacked folder.
    const std::string work = utf8Of(manager().tempAssetPackageDir(VxAssetTypeVideoFx));
    EXPECT_FALSE(isFolder(work + "/" + kId));
    EXPECT_FALSE(CVxFile::exists(CVxString::fromStdString(work + "/packages/" + kId + ".assetpackage")));

    CVxString file;
    CVxString effect;
    // 0x4 asks for 9:16, and the effectType "particle" comes back as the name "Particle System".
    ASSERT_TRUE(manager().getVideoFxFileForAspectRatio(id, 0x4, file, effect));
    EXPECT_EQ(utf8Of(file), installed + "/fx9v16.xml");
    EXPECT_EQ(effect, CVxString("Particle System"));
    // 21:9 is not supported: the nearest supported ratio's file serves it.
    ASSERT_TRUE(manager().getVideoFxFileForAspectRatio(id, 0x200, file, effect));
    // As width over height, 21:9 is about 2.33, 16:9 about 1.78 and 9:16 about 0.56. 16:9 is
    // therefore the nearer of the two, and its file is fx.xml.
    EXPECT_EQ(utf8Of(file), installed + "/fx.xml");
    // Not one class: the effect is named, no file is.
    file = CVxString("untouched");
    // 0x6 sets two bits, 0x2 and 0x4. The file must keep its old value here, whereas the table's
    // own find empties the path for such a flag.
    EXPECT_FALSE(manager().getVideoFxFileForAspectRatio(id, 0x6, file, effect));
    EXPECT_EQ(file, CVxString("untouched"));

    EXPECT_EQ(manager().installAssetPackage(container, VxAssetTypeVideoFx, true), VxAssetPackageAlreadyInstalled);
}

TEST_F(InstallTest, AsynchronousInstallationReportsOnceThroughTheCallback)
{
    const CVxString container = minimalContainer(VxAssetTypeARScene, kId);
    ASSERT_EQ(manager().installAssetPackage(container, VxAssetTypeARScene, false), VxAssetPackageStarted);
    // The checks up to the wait rely on the GUI thread not processing events. The completion is
    // handled there, so the package stays in StatusInstalling however fast the work is done, and
    // further requests for it are answered as busy.
    EXPECT_EQ(manager().getAssetPackageStatus(CVxString(kTestPackageId), VxAssetTypeARScene),
        CVxAssetPackage::StatusInstalling);
    EXPECT_EQ(manager().installAssetPackage(container, VxAssetTypeARScene, false), VxAssetPackageBusy);
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kTestPackageId), VxAssetTypeARScene), VxAssetPackageBusy);
    // A package under installation has no file to offer yet, so the lookup is as empty as for an
    // unknown id.
    EXPECT_EQ(manager().getARSceneFileForAspectRatio(CVxString(kTestPackageId), 0x1), CVxString());

    ASSERT_TRUE(waitForInstallations(1));
    // This reference points into the callback's vector and holds only until another report is
    // pushed, so it is not used after the events run again below.
    const SInstallation& done = callback.installations[0];
    EXPECT_EQ(done.packageId, CVxString(kTestPackageId));
    EXPECT_EQ(done.packageFilePath, container);
    EXPECT_EQ(done.assetType, VxAssetTypeARScene);
    EXPECT_EQ(done.error, VxAssetPackageOk);
    EXPECT_EQ(
        manager().getAssetPackageStatus(CVxString(kTestPackageId), VxAssetTypeARScene), CVxAssetPackage::StatusReady);
    EXPECT_EQ(utf8Of(manager().getARSceneFileForAspectRatio(CVxString(kTestPackageId), 0x1)),
        installedFolderOf(VxAssetTypeARScene, kId) + "/arscene.xml");

    // Once the package is ready the answer changes from busy to already installed, and this
    // refusal must not produce a report of its own.
    EXPECT_EQ(manager().installAssetPackage(container, VxAssetTypeARScene, false), VxAssetPackageAlreadyInstalled);
    // No second report follows.
    runGuiThreadFor(200);
    EXPECT_EQ(callback.installations.size(), 1u);
}

TEST_F(InstallTest, FailedInstallationsDropThePackageSoThatTheNextOneStartsOver)
{
    // The file name holds a valid id, so the request is accepted and the failure appears only when
    // the content is read.
    const CVxString garbage = home().makeFile("downloads/" + kId + ".pkg", "no container at all");
    ASSERT_EQ(manager().installAssetPackage(garbage, VxAssetTypeVideoFx, false), VxAssetPackageStarted);
    ASSERT_TRUE(waitForInstallations(1));
    EXPECT_EQ(callback.installations[0].error, VxAssetPackageBadData);
    // Status 0 means that the manager no longer knows the package; otherwise the next attempt
    // would be refused as busy or already installed.
    EXPECT_EQ(manager().getAssetPackageStatus(CVxString(kTestPackageId), VxAssetTypeVideoFx), 0);

    // A container of another type, synchronously.
    const CVxString wrongType = minimalContainer(VxAssetTypeWarp, kId);
    // The id in the file name is fine, but the container was written with the warp type, which
    // contradicts the type asked for.
    EXPECT_EQ(manager().installAssetPackage(wrongType, VxAssetTypeVideoFx, true), VxAssetPackageWrongType);
    // Meta data that names another package.
    const CVxString otherUuid = writeContainer(
        kId, VxAssetTypeVideoFx, folderZip(kId, { { "info.json", std::string("{\"uuid\": \"") + kOtherId + "\"}" } }));
    // File name, folder and container type all agree here. Only the uuid inside info.json differs,
    // so the refusal comes from reading the meta data.
    EXPECT_EQ(manager().installAssetPackage(otherUuid, VxAssetTypeVideoFx, true), VxAssetPackageMetaRefused);
    EXPECT_EQ(manager().getAssetPackageStatus(CVxString(kTestPackageId), VxAssetTypeVideoFx), 0);
    EXPECT_FALSE(isFolder(installedFolderOf(VxAssetTypeVideoFx, kId)));

    const CVxString good = minimalContainer(VxAssetTypeVideoFx, kId);
    EXPECT_EQ(manager().installAssetPackage(good, VxAssetTypeVideoFx, true), VxAssetPackageOk);
    // The count is still that of the first, asynchronous attempt, because the synchronous ones
    // report only by return value.
    EXPECT_EQ(callback.installations.size(), 1u);
}

TEST_F(InstallTest, RequestsThatCannotInstallAreRefusedBeforeAnyWork)
{
    // The paths name no files made here, so the results have to follow from the type and the file
    // name alone.
    const struct Case {
        const char* what;
        std::string path;
        int assetType;
        int result;
    } cases[] = {
        { "type above 22", "/downloads/" + kId + ".pkg", 23, VxAssetPackageWrongType },
        { "negative type", "/downloads/" + kId + ".pkg", -1, VxAssetPackageWrongType },
        { "no folder part", kId + ".pkg", VxAssetTypeVideoFx, VxAssetPackageNoId },
        { "name only an extension", "/downloads/.assetpackage", VxAssetTypeVideoFx, VxAssetPackageNoId },
        // Every such name would be the all-zero package.
        { "name no UUID", "/downloads/sunset.pkg", VxAssetTypeVideoFx, VxAssetPackageNoId },
    };
    for (const Case& c : cases) {
        // The old value shows that a refusal for want of an id empties the output. For a wrong
        // type the content is left unchecked.
        CVxString id(CVxString("stale"));
        EXPECT_EQ(manager().installAssetPackage(CVxString::fromStdString(c.path), c.assetType, false, &id), c.result)
            << c.what;
        if (c.result == VxAssetPackageNoId) {
            EXPECT_TRUE(id.isEmpty()) << c.what;
        }
    }
    EXPECT_TRUE(callback.installations.empty());
}

TEST_F(InstallTest, AnIdInstalledUnderAnotherTypeKeepsItsPackage)
{
    ASSERT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, kId), VxAssetTypeVideoFx, true),
        VxAssetPackageOk);
    const CVxString sameId = minimalContainer(VxAssetTypeARScene, kId);
    std::string log;
    int result = -1;
    // The request is asynchronous, yet the conflict is found at once and returned directly instead
    // of going to the callback.
    log = debugOutputOf([&] { result = manager().installAssetPackage(sameId, VxAssetTypeARScene, false); });
    EXPECT_EQ(result, VxAssetPackageWrongType);
    EXPECT_NE(log.find("is not of type 6"), std::string::npos) << log;
    // Uninstalling compares the type as well; going by the id alone would remove the video effect
    // here.
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kTestPackageId), VxAssetTypeARScene), VxAssetPackageWrongType);

    ASSERT_NE(manager().getVideoFxPackage(CVxString(kTestPackageId)), nullptr);
    CVxString file;
    CVxString effect;
    EXPECT_TRUE(manager().getVideoFxFileForAspectRatio(CVxString(kTestPackageId), 0x1, file, effect));
    EXPECT_TRUE(isFolder(installedFolderOf(VxAssetTypeVideoFx, kId)));
    // Running the events gives a wrongly started installation time to report; without this the
    // empty list would prove little.
    runGuiThreadFor(200);
    EXPECT_TRUE(callback.installations.empty());
}

TEST_F(InstallTest, UninstallationDeletesThePackageAndItsFolder)
{
    ASSERT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeMakeup, kId), VxAssetTypeMakeup, true),
        VxAssetPackageOk);
    const CVxString id(kTestPackageId);
    // An unknown id is told apart from a known id with the wrong type, which gives
    // VxAssetPackageWrongType.
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kOtherId), VxAssetTypeMakeup), VxAssetPackageNotFound);
    EXPECT_EQ(manager().uninstallAssetPackage(id, VxAssetTypeMakeup), VxAssetPackageOk);
    EXPECT_FALSE(isFolder(installedFolderOf(VxAssetTypeMakeup, kId)));
    EXPECT_EQ(manager().getMakeupPackage(id), nullptr);
    // The package must be gone from the general lookup by id as well as from the typed one and the
    // file table.
    EXPECT_EQ(manager().getAssetPackageById(id), nullptr);
    EXPECT_EQ(manager().getMakeupFileForAspectRatio(id, 0x1), CVxString());
    // A second uninstallation is not silently accepted: with the entry gone, the id counts as
    // unknown.
    EXPECT_EQ(manager().uninstallAssetPackage(id, VxAssetTypeMakeup), VxAssetPackageNotFound);

    // It can come again.
    EXPECT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeMakeup, kId), VxAssetTypeMakeup, true),
        VxAssetPackageOk);
}

// Every type that has a package class installs, is found by its own typed lookup only, and, where it
// has one, fills its aspect-ratio file table with the file its accessor names.
TEST_F(InstallTest, EveryTypeWithAClassInstallsAndIsFoundByItsOwnLookup)
{
    using Lookup = std::function<CVxAssetPackage*(CVxAssetPackageManager&, const CVxString&)>;
    using RatioLookup = std::function<CVxString(CVxAssetPackageManager&, const CVxString&, int)>;
    // Each row pairs a type with its lookup. A null ratioFile marks a type without a file lookup
    // by ratio and ends its turn in the loop early. The avatar material is looked up by id alone,
    // which finds packages of any type, so the loop needs an exception for it.
    const struct Case {
        int type;
        Lookup lookup;
        RatioLookup ratioFile;
        const char* ratioFileName; // of 9:16, which every package below supports
    } cases[] = {
        { VxAssetTypeVideoFx, [](auto& m, auto& id) { return m.getVideoFxPackage(id); },
            [](auto& m, auto& id, int r) {
                // This lookup returns its file through a parameter. When it fails, file stays
                // empty, which is what the checks for a double flag and an unknown id expect.
                CVxString file;
                CVxString effect;
                m.getVideoFxFileForAspectRatio(id, r, file, effect);
                return file;
            },
            "fx9v16.xml" },
        { VxAssetTypeVideoTransition, [](auto& m, auto& id) { return m.getVideoTransitionPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionStyle, [](auto& m, auto& id) { return m.getCaptionStylePackage(id); }, nullptr, nullptr },
        { VxAssetTypeAnimatedSticker, [](auto& m, auto& id) { return m.getAnimatedStickerPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptureScene, [](auto& m, auto& id) { return m.getCaptureScenePackage(id); }, nullptr, nullptr },
        { VxAssetTypeARScene, [](auto& m, auto& id) { return m.getARScenePackage(id); },
            [](auto& m, auto& id, int r) { return m.getARSceneFileForAspectRatio(id, r); }, "arscene9v16.xml" },
        { VxAssetTypeCompoundCaption, [](auto& m, auto& id) { return m.getCompoundCaptionPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionContext, [](auto& m, auto& id) { return m.getCaptionContextPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionRenderer, [](auto& m, auto& id) { return m.getCaptionRendererPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionAnimation, [](auto& m, auto& id) { return m.getCaptionAnimationPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionInAnimation, [](auto& m, auto& id) { return m.getCaptionInAnimationPackage(id); }, nullptr,
            nullptr },
        { VxAssetTypeCaptionOutAnimation, [](auto& m, auto& id) { return m.getCaptionOutAnimationPackage(id); },
            nullptr, nullptr },
        { VxAssetTypeAvatarModel, [](auto& m, auto& id) { return m.getAvatarModelPackage(id); },
            [](auto& m, auto& id, int r) { return m.getAvatarModelFileForAspectRatio(id, r); }, "fx9v16.xml" },
        { VxAssetTypeAvatarMaterial, [](auto& m, auto& id) { return m.getAssetPackageById(id); },
            [](auto& m, auto& id, int r) { return m.getAvatarMaterialFileForAspectRatio(id, r); }, "material.json" },
        { VxAssetTypeAnimatedStickerAnimation,
            [](auto& m, auto& id) { return m.getAnimatedStickerAnimationPackage(id); }, nullptr, nullptr },
        { VxAssetTypeAnimatedStickerInAnimation,
            [](auto& m, auto& id) { return m.getAnimatedStickerInAnimationPackage(id); }, nullptr, nullptr },
        { VxAssetTypeAnimatedStickerOutAnimation,
            [](auto& m, auto& id) { return m.getAnimatedStickerOutAnimationPackage(id); }, nullptr, nullptr },
        { VxAssetTypeMakeup, [](auto& m, auto& id) { return m.getMakeupPackage(id); },
            [](auto& m, auto& id, int r) { return m.getMakeupFileForAspectRatio(id, r); }, "makeup9v16.xml" },
        { VxAssetTypeFaceMesh, [](auto& m, auto& id) { return m.getFaceMeshPackage(id); },
            [](auto& m, auto& id, int r) { return m.getFaceMeshFileForAspectRatio(id, r); }, "facemesh9v16.xml" },
        { VxAssetTypeTheme, [](auto& m, auto& id) { return m.getThemePackage(id); }, nullptr, nullptr },
        { VxAssetTypeWarp, [](auto& m, auto& id) { return m.getWarpPackage(id); },
            [](auto& m, auto& id, int r) { return m.getWarpFileForAspectRatio(id, r); }, "warp9v16.xml" },
    };
    // One id per type, so that every package stays installed beside the others.
    int serial = 0;
    for (const Case& c : cases) {
        char id[37];
        // Serial 7 gives an id ending in 07. Two digits fill the buffer exactly, so the scheme has
        // room for 99 rows.
        std::snprintf(id, sizeof id, "5A1B2C3D-0000-4E5F-8A9B-0000000000%02d", ++serial);
        // packageZip pastes the members into the meta file unchanged, so these two types need XML
        // attributes instead of JSON members.
        const bool xmlMeta = c.type == VxAssetTypeCaptionStyle || c.type == VxAssetTypeTheme;
        const std::string members
            = xmlMeta ? "supportedAspectRatio='16v9|9v16'" : R"("supportedAspectRatio": "16v9|9v16")";
        EXPECT_EQ(manager().installAssetPackage(minimalContainer(c.type, id, members), c.type, true), VxAssetPackageOk)
            << assetTypeName(c.type).toStdString();
        const CVxString packageId(id);
        const CVxAssetPackage* package = c.lookup(manager(), packageId);
        // This has to be a fatal assertion, because the next check reads through the pointer.
        ASSERT_NE(package, nullptr) << assetTypeName(c.type).toStdString();
        EXPECT_EQ(package->type(), c.type);
        for (const Case& other : cases) {
            // The avatar material's row is left out because its lookup by id would rightly find
            // this package too.
            if (other.type != c.type && other.type != VxAssetTypeAvatarMaterial) {
                EXPECT_EQ(other.lookup(manager(), packageId), nullptr) << assetTypeName(other.type).toStdString();
            }
        }
        if (!c.ratioFile)
            continue;
        EXPECT_EQ(utf8Of(c.ratioFile(manager(), packageId, 0x4)), installedFolderOf(c.type, id) + "/" + c.ratioFileName)
            << assetTypeName(c.type).toStdString();
        // 0x3 names two classes at once and so gets no file, even though the package is installed.
        EXPECT_EQ(c.ratioFile(manager(), packageId, 0x3), CVxString());
        EXPECT_EQ(c.ratioFile(manager(), CVxString(kOtherId), 0x4), CVxString());
    }
}

TEST_F(InstallTest, WorkHappensInAFolderOfTheUsersOwn)
{
    ASSERT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, kId), VxAssetTypeVideoFx, true),
        VxAssetPackageOk);
    struct stat info;
    // lstat looks at the entry itself, so a link leading to a folder would fail the folder check
    // that follows.
    ASSERT_EQ(lstat(privateFolder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask leaves the permission bits only, and 0700 lets nobody but the owner in.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(utf8Of(manager().tempAssetPackageDir(VxAssetTypeVideoFx)), privateFolder() + "/tmpassetpackage/videofx");
}

TEST_F(InstallTest, AWorkFolderSomeoneElseMadeFirstIsRefused)
{
    // A link planted under the user's name, pointing at a folder the planter controls.
    home().makeFolder("planted");
    // symlink fails when the name is already taken, so this also relies on makeManager not having
    // created the folder yet.
    ASSERT_EQ(symlink(home().bytesOf("planted").c_str(), privateFolder().c_str()), 0);
    // Following the link would let the installation succeed inside the other folder, so it must
    // fail before anything is unpacked.
    EXPECT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, kId), VxAssetTypeVideoFx, true),
        VxAssetPackageFileError);
    EXPECT_EQ(manager().getAssetPackageStatus(CVxString(kTestPackageId), VxAssetTypeVideoFx), 0);
    // unlink removes the link and not its target, which frees the name for the folder made below.
    ASSERT_EQ(unlink(privateFolder().c_str()), 0);

    // Only root may give a folder to another owner, so for other users the test ends with the link
    // case checked.
    if (geteuid() != 0)
        return;
    // Root can show a folder of another owner too.
    ASSERT_EQ(mkdir(privateFolder().c_str(), 0700), 0);
    // The folder already has mode 0700, so the owner is the only thing left that can cause the
    // refusal.
    ASSERT_EQ(chown(privateFolder().c_str(), 65534, 65534), 0);
    // The work folder is examined only after the start, so an asynchronous request is accepted
    // first and the error arrives through the callback.
    EXPECT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, kId), VxAssetTypeVideoFx, false),
        VxAssetPackageStarted);
    ASSERT_TRUE(waitForInstallations(1));
    EXPECT_EQ(callback.installations[0].error, VxAssetPackageFileError);
}

TEST_F(InstallTest, TheWorkerThreadCarriesTheNameCutToWhatTheSystemKeeps)
{
    // This starts the worker without an installation, so the thread can be examined while it is
    // idle.
    ASSERT_TRUE(manager().ensureWorker());
    // The thread names itself as it starts.
    bool found = false;
    for (int attempt = 0; attempt < 100 && !found; ++attempt) {
        // Linux keeps 15 characters of a thread name, and "Asset Package W" is exactly that long;
        // the line end comes from the comm file. A count of one also shows that there is a single
        // worker.
        found = threadNames().count("Asset Package W\n") == 1;
        // With 10 ms between up to 100 attempts, the thread has about a second to take its name.
        if (!found)
            usleep(10000);
    }
    EXPECT_TRUE(found);
}

TEST_F(InstallTest, AManagerGoesWhileAnInstallationIsUnderWay)
{
    ASSERT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, kId), VxAssetTypeVideoFx, false),
        VxAssetPackageStarted);
    // The manager is destroyed without waiting for the result, so its destructor has to cope with
    // unfinished work. The reset in TearDown then finds nothing left to destroy.
    destroyManager();
    // The callback must not be told of the abandoned installation, not even from within the
    // destructor.
    EXPECT_TRUE(callback.installations.empty());
}

// The temporary folder on tmpfs, the data folder on the disk: the unpacked package cannot be renamed
// into place and is copied instead.
class CrossFileSystemInstallTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        char pattern[] = "/dev/shm/vx-assets-XXXXXX";
        // Without such a folder m_tmpfs stays empty and no manager is made; the test must check
        // for that before it uses manager().
        if (!isFolder("/dev/shm") || !mkdtemp(pattern))
            return;
        m_tmpfs = pattern;
        // makeManager reads temporaryParent, so it has to be set first.
        temporaryParent = m_tmpfs;
        makeManager();
    }
    void TearDown() override
    {
        // The base class destroys the manager first, so the folder is not deleted while the
        // manager may still be using it.
        AssetPackageManagerTest::TearDown();
        if (!m_tmpfs.empty())
            std::system(("rm -rf '" + m_tmpfs + "'").c_str());
    }

    std::string m_tmpfs;
};

TEST_F(CrossFileSystemInstallTest, InstallsWhenTheTemporaryFolderIsOnAnotherFileSystem)
{
    struct stat temporary;
    struct stat data;
    // Equal device numbers mean one file system, where a rename would work and the copy would go
    // untried. The checks stop at the first that fails, so no device number is read from a
    // structure that was not filled.
    if (m_tmpfs.empty() || stat(m_tmpfs.c_str(), &temporary) != 0 || stat(home().bytesOf("").c_str(), &data) != 0
        || temporary.st_dev == data.st_dev)
        GTEST_SKIP() << "no second file system for the temporary folder";
    // The subfolder with a file in it makes the copy go below the top level; names with a trailing
    // slash are folders.
    const CVxString container = writeContainer(kId, VxAssetTypeVideoFx,
        packageZip(VxAssetTypeVideoFx, kId, "",
            { { "fx.xml", "<fx/>" }, { "shaders/", "" }, { "shaders/a.frag", "void main(){}" } }));
    ASSERT_EQ(manager().installAssetPackage(container, VxAssetTypeVideoFx, true), VxAssetPackageOk);
    const std::string installed = installedFolderOf(VxAssetTypeVideoFx, kId);
    EXPECT_EQ(contentsOfFile(installed + "/fx.xml"), "<fx/>");
    EXPECT_EQ(contentsOfFile(installed + "/shaders/a.frag"), "void main(){}");
    // A rename removes the source by itself, but after a copy the unpacked folder has to be
    // deleted separately.
    EXPECT_FALSE(isFolder(utf8Of(manager().tempAssetPackageDir(VxAssetTypeVideoFx)) + "/" + kId));
}

} // namespace
