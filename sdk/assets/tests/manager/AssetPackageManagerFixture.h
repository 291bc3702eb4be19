#pragma once

// Test-only: a manager whose folders lie in a home of the test's own, containers of any type built
// at test time, and a callback that records what it is told.

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxAssetPackageManager.h"
#include "LoggerTest.h"

#include <memory>
#include <string>
#include <vector>

struct SInstallation {
    CVxString packageId;
    CVxString packageFilePath;
    int assetType;
    int error;
};

class CRecordingCallback : public SVxAssetPackageManagerCallback {
public:
    void onAssetPackageInstallationFinished(
        const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error) override
    {
        installations.push_back({ packageId, packageFilePath, assetType, error });
    }

    std::vector<SInstallation> installations;
};

class AssetPackageManagerTest : public LoggerTest {
protected:
    // The temporary folder is made below temporaryParent when one is given (another file system).
    void SetUp() override;
    void TearDown() override;

    // Makes the manager over the test's folders, with the recording callback.
    void makeManager();
    CVxAssetPackageManager& manager() { return *m_manager; }
    void destroyManager() { m_manager.reset(); }

    // "info.json" members that every type's load accepts, beside the uuid.
    static std::string minimalMembers(int assetType);
    // The zip of a package folder named id with the files given.
    std::string folderZip(const std::string& id, const std::vector<std::pair<std::string, std::string>>& files) const;
    // The zip of a package folder named id, holding its meta file and the files given.
    std::string packageZip(int assetType, const std::string& id, const std::string& members,
        const std::vector<std::pair<std::string, std::string>>& files = {}) const;
    // A container file <id>.pkg of that zip in the test's download folder; its path.
    CVxString writeContainer(const std::string& id, int assetType, const std::string& zip) const;
    // The container of a minimal package of the type.
    CVxString minimalContainer(int assetType, const std::string& id, const std::string& members = std::string()) const;

    // Runs the GUI thread until the callback has been told of `count` installations.
    bool waitForInstallations(std::size_t count);
    // Runs the GUI thread for a while, long enough for a report that would come.
    static void runGuiThreadFor(int msecs);

    // Writes an installed package folder by hand: <install folder of type>/<name>/info.json.
    void writeInstalledPackage(int assetType, const std::string& name, const std::string& infoJson) const;
    static std::string infoJsonOf(const std::string& id, int version);

    const CTemporaryFolder& home() const { return m_home; }
    std::string temporaryFolder() const { return m_temporary; }
    std::string installedFolderOf(int assetType, const std::string& id) const;

    CRecordingCallback callback;
    std::string temporaryParent;

private:
    CTemporaryFolder m_home;
    std::string m_temporary;
    CEnvironmentGuard m_environment;
    std::unique_ptr<CVxAssetPackageManager> m_manager;
};
