/*
 * Wraps model import for callers that own the scene by raw pointer until destroyScene deletes it.
 */
#include "CVx3DFakeFaceSceneImporter.h"

#include "CVx3DModelScene.h"

#include <memory>

CVx3DModelScene* CVx3DFakeFaceSceneImporter::importScene(const CVxString& path, int importFlags)
{
    auto scene = std::make_unique<CVx3DModelScene>(path, nullptr, nullptr, std::uint32_t(importFlags));
    // The constructor returns no result, so a failed import shows only in these pointers.
    if (!scene->importer() || !scene->scene())
        return nullptr;
    return scene.release();
}

void CVx3DFakeFaceSceneImporter::destroyScene(CVx3DModelScene* scene)
{
    delete scene;
}
