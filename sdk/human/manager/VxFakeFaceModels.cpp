/*
 * Translates between fake-face kinds, model file names and resource paths through one table, and
 * holds the process-wide pointer to the importer that can load such a path.
 */
#include "VxFakeFaceModels.h"
#include "IVxFakeFaceSceneImporter.h"

#include <atomic>
#include <iterator>

namespace {

struct SFakeFaceModel {
    const char* fileName;
    const char* path;
};

// The position of a row is its kind, so lip-fake-face.fbx is kind 1; a row put in the middle would
// renumber those after it.
constexpr SFakeFaceModel kFakeFaceModels[] = {
    { "default-fake-face.fbx", ":/ar/default-fake-face.fbx" },
    { "lip-fake-face.fbx", ":/ar/makeup/lip-fake-face.fbx" },
    { "blusher-fake-face.fbx", ":/ar/makeup/blusher-fake-face.fbx" },
    { "eyebrow-fake-face.fbx", ":/ar/makeup/eyebrow-fake-face.fbx" },
    { "eye-fake-face.fbx", ":/ar/makeup/eye-fake-face.fbx" },
    { "front-fake-face.fbx", ":/ar/makeup/front-fake-face.fbx" },
    { "default-makeup-lip.fbx", ":/ar/makeup/default-makeup-lip.fbx" },
    { "default-makeup-eyebrow.fbx", ":/ar/makeup/default-makeup-eyebrow.fbx" },
    { "default-makeup-eye.fbx", ":/ar/makeup/default-makeup-eye.fbx" },
    { "default-makeup-front.fbx", ":/ar/makeup/default-makeup-front.fbx" },
};

std::atomic<IVxFakeFaceSceneImporter*> s_fakeFaceImporter { nullptr };

} // namespace

CVxString fakeFaceModelPath(int kind)
{
    if (kind < 0 || kind >= int(std::size(kFakeFaceModels)))
        return CVxString();
    return CVxString::fromUtf8(kFakeFaceModels[kind].path);
}

int fakeFaceModelKind(const CVxString& fileName)
{
    for (int kind = 0; kind < int(std::size(kFakeFaceModels)); ++kind) {
        if (fileName == CVxString::fromUtf8(kFakeFaceModels[kind].fileName))
            return kind;
    }
    return -1;
}

void VxSetFakeFaceSceneImporter(IVxFakeFaceSceneImporter* importer)
{
    // Release here and acquire in the getter let a thread that reads the new pointer also see
    // everything written to the importer before it was installed.
    s_fakeFaceImporter.store(importer, std::memory_order_release);
}

IVxFakeFaceSceneImporter* VxFakeFaceSceneImporter()
{
    return s_fakeFaceImporter.load(std::memory_order_acquire);
}
