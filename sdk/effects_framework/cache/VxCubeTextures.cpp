/*
 * Builds a cube map from six face textures per mip level and keeps it in the image texture cache
 * under its joined keys. Both entry points hand buildCube a function that makes one face, so files
 * and host frames go through the same checks. On a cache miss the faces of all levels are made and
 * checked first, then copied into a new cube, which is inserted last; a failure before that leaves
 * the output empty and the cache without a new entry.
 */
#include "VxCubeTextures.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CVxImageTextureCache.h"
#include "CVxMessageLogger.h"
#include "QelTextureFormat.h"
#include "VxImageReading.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUploadQImageToTexture.h"

#include <functional>

namespace {

constexpr std::size_t kCubeFaces = 6;

// The texture of face source i, or null.
using FaceMaker = std::function<CVxRefPtr<CQelTexture>(std::size_t index)>;

bool sameSize(SQelSize a, SQelSize b)
{
    return a.width == b.width && a.height == b.height;
}

// The six faces of a level, checked against the cube's size; false, logged, when one is missing or
// of the wrong size.
bool makeLevel(
    const FaceMaker& makeFace, std::uint32_t level, SQelSize* cubeSize, std::vector<CVxRefPtr<CQelTexture>>* faces)
{
    SQelSize levelSize {};
    for (std::size_t face = 0; face < kCubeFaces; ++face) {
        // Sources run level by level, six faces each: face 2 of level 1 is source 1 * 6 + 2 = 8.
        CVxRefPtr<CQelTexture> texture = makeFace(level * kCubeFaces + face);
        if (!texture || !texture->IsValid())
            return false;
        const SQelSize size = texture->GetSize();
        if (face == 0) {
            if (size.width != size.height) {
                CVxMessageLogger().warning("Cube face image must be square!");
                return false;
            }
            // The first face of level 0 sets the cube's size, and the first face of each later
            // level is measured against that size's mip level.
            if (level == 0)
                *cubeSize = size;
            if (level > 0 && !sameSize(size, QelMipLevelSize(level, *cubeSize))) {
                CVxMessageLogger().warning("Unexpeced cube face image size of level %d!", int(level));
                return false;
            }
            // The other five faces are compared with this one, so testing the first for squareness
            // covers the whole level.
            levelSize = size;
        } else if (!sameSize(size, levelSize)) {
            CVxMessageLogger().warning("Cube face image size mismatch!");
            return false;
        }
        faces->push_back(std::move(texture));
    }
    return true;
}

bool copyFaces(const std::vector<CVxRefPtr<CQelTexture>>& faces, CQelTexture* cube, CQelContext* context)
{
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!commands)
        return false;
    commands->BeginBlitPass(0);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const SQelSize size = faces[i]->GetSize();
        // Undoes the order makeLevel filled the list in: i = 8 goes to face 8 % 6 = 2 of level 8 /
        // 6 = 1.
        commands->CopyTexture(faces[i].get(), 0, 0, 0, 0, std::uint32_t(size.width), std::uint32_t(size.height), cube,
            std::uint32_t(i % kCubeFaces), std::uint32_t(i / kCubeFaces), 0, 0);
    }
    commands->EndBlitPass();
    commands->Commit();
    return true;
}

bool buildCube(CVxImageTextureCache* cache, const std::vector<CVxString>& keys, const FaceMaker& makeFace,
    CVxRefPtr<CQelTexture>* out)
{
    out->reset();
    if (!cache || keys.empty())
        return false;
    if (keys.size() % kCubeFaces != 0) {
        CVxMessageLogger().warning("Cube face count must be multiple of 6!");
        return false;
    }
    // Looked up before any face is made, so a hit costs no decoding or upload. The lookup joins
    // the keys in the same order as the insert below, and the two must stay alike.
    if (cache->FindByKeys(keys, out))
        return true;

    const std::uint32_t levels = std::uint32_t(keys.size() / kCubeFaces);
    std::vector<CVxRefPtr<CQelTexture>> faces;
    SQelSize cubeSize {};
    for (std::uint32_t level = 0; level < levels; ++level) {
        if (!makeLevel(makeFace, level, &cubeSize, &faces))
            return false;
    }
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    const std::uint32_t usage = levels > 1 ? QelTextureCubeMap | QelTextureMipmapped : QelTextureCubeMap;
    // The cube takes its format from the first face of level 0.
    CVxRefPtr<CQelTexture> cube(context->CreateTexture(faces.front()->GetFormat(), cubeSize, 1, usage));
    if (!cube || !cube->IsValid() || !copyFaces(faces, cube.get(), context))
        return false;
    CVxString key;
    for (const CVxString& part : keys)
        key += part;
    // The cache gets its own reference, so the cube can still be given out below even if trimming
    // drops the entry at once.
    cache->Insert(key, cube, -1, false);
    *out = cube;
    return true;
}

} // namespace

bool GetCubeTextureFromFiles(
    CVxImageTextureCache* cache, const std::vector<CVxString>& paths, CVxRefPtr<CQelTexture>* out)
{
    // Captures by reference because it runs only inside buildCube, which has turned away a null
    // cache before the first call.
    const FaceMaker decode = [&](std::size_t index) -> CVxRefPtr<CQelTexture> {
        const QImage image = VxReadImageFromFile(paths[index], false, QSize(), VxImageScaleStretch);
        if (image.isNull()) {
            CVxMessageLogger().error() << "Failed to load image file " << paths[index];
            return {};
        }
        return UploadQImageToTexture(image, cache->resourceManager());
    };
    return buildCube(cache, paths, decode, out);
}

bool GetCubeTextureFromFrames(CVxImageTextureCache* cache, const std::vector<CVxString>& keys,
    const std::vector<IVxVideoFrame*>& frames, CVxRefPtr<CQelTexture>* out)
{
    // Face indexes are counted from the keys, so equal sizes keep frames[index] in range. The
    // output is reset here since buildCube is not reached.
    if (keys.size() != frames.size()) {
        out->reset();
        return false;
    }
    const FaceMaker upload
        = [&](std::size_t index) { return UploadHostVideoFrameToTexture(frames[index], cache->resourceManager()); };
    return buildCube(cache, keys, upload, out);
}
