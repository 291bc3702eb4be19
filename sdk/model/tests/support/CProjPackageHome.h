#pragma once

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CTestProjContext.h"
#include "CVxAssetPackageManager.h"
#include "VxAssetPackageType.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

// A home of the test's own whose asset package manager the test context answers; tests write
// their packages into it at test time.
class CProjPackageHome {
public:
    explicit CProjPackageHome(CTestProjContext& context)
        : m_context(context)
    {
        m_environment.set("HOME", m_home.bytesOf(""));
        m_environment.set("XDG_DATA_HOME", m_home.bytesOf("data"));
        renewManager();
    }
    ~CProjPackageHome() { m_context.packages = nullptr; }

    CVxAssetPackageManager& manager() const { return *m_manager; }
    // A new manager, which reads the packages' folders afresh: the manager fixes its folders when
    // it is made and reads a type's packages on the first lookup of that type.
    void renewManager()
    {
        m_manager = std::make_unique<CVxAssetPackageManager>();
        m_context.packages = m_manager.get();
    }
    // The folder of the package of the type, made.
    std::string packageFolder(int assetType, const std::string& id) const
    {
        const std::string folder = m_manager->assetPackageDir(assetType).toStdString() + "/" + id;
        return std::system(("mkdir -p '" + folder + "'").c_str()) == 0 ? folder : std::string();
    }
    // The folder of an installed video fx package for the three common shapes.
    std::string videoFxPackage(const std::string& id) const
    {
        const std::string folder = packageFolder(VxAssetTypeVideoFx, id);
        std::ofstream(folder + "/info.json") << "{\"uuid\": \"" << id << "\", \"version\": 1, "
                                             << "\"minSdkVersion\": \"1.0.0\", "
                                             << "\"supportedAspectRatio\": \"16v9|1v1|9v16\"}";
        return folder;
    }

private:
    CTestProjContext& m_context;
    CTemporaryFolder m_home;
    CEnvironmentGuard m_environment;
    std::unique_ptr<CVxAssetPackageManager> m_manager;
};
