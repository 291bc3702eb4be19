/*
 * Gives each test a home of its own, builds package containers in it and runs the GUI thread so
 * that reports can arrive. SetUp points the environment at the test's folders, and makeManager
 * must come after it, because the manager works in the folders the environment names. The
 * container helpers build on each other: meta members go into a package folder, the folder into a
 * zip and the zip into a container file.
 */
#include "AssetPackageManagerFixture.h"

#include "AssetPackageTesting.h"
#include "VxAssetPackageType.h"
#include "VxGuiThreadPump.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

void AssetPackageManagerTest::SetUp()
{
    LoggerTest::SetUp();
    m_environment.set("HOME", m_home.bytesOf(""));
    m_environment.set("XDG_DATA_HOME", m_home.bytesOf("data"));
    m_temporary = m_home.bytesOf("tmp");
    m_home.makeFolder("tmp");
    m_home.makeFolder("downloads");
    m_environment.set("TMPDIR", m_temporary);
}

void AssetPackageManagerTest::TearDown()
{
    // The manager goes before the base class tears down, while the test's folders and environment
    // are still in place.
    m_manager.reset();
    LoggerTest::TearDown();
}

void AssetPackageManagerTest::makeManager()
{
    // A test sets temporaryParent before this call; a later change would reach neither TMPDIR nor
    // temporaryFolder().
    if (!temporaryParent.empty()) {
        m_temporary = temporaryParent;
        m_environment.set("TMPDIR", m_temporary);
    }
    m_manager = std::make_unique<CVxAssetPackageManager>();
    m_manager->setCallback(&callback);
}

std::string AssetPackageManagerTest::minimalMembers(int assetType)
{
    switch (assetType) {
    case VxAssetTypeCompoundCaption:
        return R"("captions": [{"captionStyleFileBaseName": "caption0"}])";
    case VxAssetTypeAvatarMaterial:
        return R"("materialInfo": "material.json")";
    default:
        return std::string();
    }
}

std::string AssetPackageManagerTest::folderZip(
    const std::string& id, const std::vector<std::pair<std::string, std::string>>& files) const
{
    // The folder's own entry, marked by its trailing slash, comes before its files: id "A" with
    // fx.xml gives "A/" and then "A/fx.xml".
    std::vector<STestArchiveEntry> entries = { { id + "/", "" } };
    for (const auto& file : files)
        entries.push_back({ id + "/" + file.first, file.second });
    return testZip(m_home, entries);
}

std::string AssetPackageManagerTest::packageZip(int assetType, const std::string& id, const std::string& members,
    const std::vector<std::pair<std::string, std::string>>& files) const
{
    // The members are pasted in as they are, so they must be XML attributes for caption styles and
    // themes and JSON members for the other types.
    std::vector<std::pair<std::string, std::string>> all = files;
    // Caption styles and themes keep their meta data in XML.
    if (assetType == VxAssetTypeCaptionStyle)
        all.insert(all.begin(), { "info.xml", "<captionStyleInfo uuid='" + id + "' " + members + "/>" });
    else if (assetType == VxAssetTypeTheme)
        all.insert(all.begin(), { "theme.xml", "<theme uuid='" + id + "' " + members + "/>" });
    else
        all.insert(
            all.begin(), { "info.json", "{\"uuid\": \"" + id + "\"" + (members.empty() ? "" : ", ") + members + "}" });
    return folderZip(id, all);
}

CVxString AssetPackageManagerTest::writeContainer(const std::string& id, int assetType, const std::string& zip) const
{
    // The file is named after the id because the manager takes the package id from the file name.
    return m_home.makeFile("downloads/" + id + ".pkg", testContainer(m_home, zip, 2, std::uint32_t(assetType)));
}

CVxString AssetPackageManagerTest::minimalContainer(
    int assetType, const std::string& id, const std::string& members) const
{
    const std::string own = minimalMembers(assetType);
    const std::string all = own.empty() ? members : members.empty() ? own : own + ", " + members;
    return writeContainer(id, assetType, packageZip(assetType, id, all));
}

bool AssetPackageManagerTest::waitForInstallations(std::size_t count)
{
    // Earlier reports count too, so a test that has already seen one must ask for two to wait for
    // the next.
    return pumpGuiThreadUntil([&] { return callback.installations.size() >= count; });
}

void AssetPackageManagerTest::runGuiThreadFor(int msecs)
{
    QElapsedTimer timer;
    timer.start();
    // An empty event queue does not end the loop, so a report posted late in the span is still
    // delivered.
    while (!timer.hasExpired(msecs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string AssetPackageManagerTest::installedFolderOf(int assetType, const std::string& id) const
{
    return utf8Of(m_manager->assetPackageDir(assetType)) + "/" + id;
}

void AssetPackageManagerTest::writeInstalledPackage(
    int assetType, const std::string& name, const std::string& infoJson) const
{
    const std::string folder = installedFolderOf(assetType, name);
    // A failed assertion ends only this method; the calling test goes on without the file.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream(folder + "/info.json") << infoJson;
}

std::string AssetPackageManagerTest::infoJsonOf(const std::string& id, int version)
{
    return "{\"uuid\": \"" + id + "\", \"version\": " + std::to_string(version) + "}";
}
