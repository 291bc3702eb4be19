#include "CaptureSceneTesting.h"

#include "CVxAssetPackageManager.h"
#include "VxAssetPackageType.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

CCaptureScenePackages::CCaptureScenePackages(const std::string& root)
{
    m_environment.set("HOME", root);
    m_environment.set("XDG_DATA_HOME", root + "/data");
}

std::string CCaptureScenePackages::install(CVxAssetPackageManager* manager, const std::string& id,
    const std::string& ratios, const std::vector<std::pair<std::string, std::string>>& files) const
{
    std::vector<std::pair<std::string, std::string>> all { { "info.json",
        "{\"uuid\": \"" + id + "\", \"minSdkVersion\": \"3.6.0\", \"supportedAspectRatio\": \"" + ratios + "\"}" } };
    all.insert(all.end(), files.begin(), files.end());
    return installFiles(manager, VxAssetTypeCaptureScene, id, all);
}

std::string CCaptureScenePackages::installFiles(CVxAssetPackageManager* manager, int assetType, const std::string& id,
    const std::vector<std::pair<std::string, std::string>>& files) const
{
    const std::string folder = manager->assetPackageDir(assetType).toStdString() + "/" + id;
    std::filesystem::create_directories(folder);
    for (const auto& file : files)
        std::ofstream(folder + "/" + file.first) << file.second;
    return folder;
}

void writePicture(const std::string& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
}
