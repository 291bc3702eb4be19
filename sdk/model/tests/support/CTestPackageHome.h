#pragma once

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CVxAssetPackageManager.h"

#include <cstdlib>
#include <memory>
#include <string>

// An asset package manager whose installed packages live in a home folder of the test's own, into
// which a test writes the packages it needs.
class CTestPackageHome {
public:
    CTestPackageHome()
    {
        m_environment.set("HOME", m_home.bytesOf(""));
        m_environment.set("XDG_DATA_HOME", m_home.bytesOf("data"));
        m_manager = std::make_unique<CVxAssetPackageManager>();
    }

    CVxAssetPackageManager& manager() { return *m_manager; }

    // The made folder of an installed package of that type and id.
    std::string makePackageFolder(int assetType, const std::string& id)
    {
        const std::string folder = m_manager->assetPackageDir(assetType).toStdString() + "/" + id;
        if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0)
            return std::string();
        return folder;
    }

private:
    CTemporaryFolder m_home;
    CEnvironmentGuard m_environment;
    std::unique_ptr<CVxAssetPackageManager> m_manager;
};
