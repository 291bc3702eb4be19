/*
 * Imports ten built-in face models through the installed importer, checks each scene's path and
 * meshes, and gives each scene back to the importer that made it.
 */
#include "CVx3DModelScene.h"
#include "IVxFakeFaceSceneImporter.h"
#include "VxFakeFaceModels.h"

#include <gtest/gtest.h>

namespace {

// The library installs its importer before main, and every built-in model imports through it.
TEST(CVx3DFakeFaceSceneImporterTest, EveryBuiltInFaceModelImportsThroughTheInstalledImporter)
{
    IVxFakeFaceSceneImporter* importer = VxFakeFaceSceneImporter();
    ASSERT_NE(importer, nullptr);
    for (int kind = 0; kind < 10; ++kind) {
        const CVxString path = fakeFaceModelPath(kind);
        CVx3DModelScene* scene = importer->importScene(path, CVx3DModelScene::BuiltInFaceModel);
        ASSERT_NE(scene, nullptr) << path.toStdString();
        EXPECT_EQ(scene->path(), path);
        EXPECT_FALSE(scene->meshes().empty()) << path.toStdString();
        importer->destroyScene(scene);
    }
    // A path with no model behind it gives null, not an empty scene to destroy.
    EXPECT_EQ(importer->importScene(CVxString(":/ar/makeup/none.fbx"), 0), nullptr);
}

} // namespace
