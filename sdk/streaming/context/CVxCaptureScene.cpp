/*
 * Turns a capture scene package's description into lists of effect instances and clip entries. A
 * request by aspect-ratio code looks in the cache first; on a miss it fetches the description from
 * the package and runs the track, clip and timeline builders with one shared effect maker. The
 * result stays in the cache, so later requests for that code get the same instances.
 */
#include "CVxCaptureScene.h"

#include "CVxAssetPackageManager.h"
#include "CVxCaptureSceneAssetPackage.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContextResources.h"

namespace {

using ClipFxBuilder = void (SVxCaptureSceneDescription::*)(const VxVideoAppFxMaker&, int, VxAppFxInstances*) const;

// buildClipFx picks the background or foreground effect builder, so one loop serves both clip
// lists.
void buildClips(const SVxCaptureSceneDescription& description, const std::vector<SVxCaptureSceneClip>& clips,
    ClipFxBuilder buildClipFx, const VxVideoAppFxMaker& maker, std::vector<SVxCaptureClipEntry>* out)
{
    // The description is asked for effects by the clip's place in its own list, not its place in
    // out. If clip 0 has no file, clip 1 is still built with index 1 but becomes entry 0 of out.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].file.isEmpty()) {
            CVxMessageLogger().warning("media file is missing!");
            continue;
        }
        SVxCaptureClipEntry entry { clips[i].file, {} };
        (description.*buildClipFx)(maker, int(i), &entry.effects);
        out->push_back(std::move(entry));
    }
}

} // namespace

CVxCaptureScene::CVxCaptureScene(CVxString packageId, CVxStreamingContextResources* resources)
    : m_packageId(std::move(packageId))
    , m_resources(resources)
{
}

CVxCaptureScene::~CVxCaptureScene() = default;

// Needs a non-null m_resources, which getSceneDescription checks before calling. The package is
// looked up by id on each call, not remembered.
CVxCaptureSceneAssetPackage* CVxCaptureScene::findPackage() const
{
    CVxCaptureSceneAssetPackage* package = m_resources->assetPackageManager()->getCaptureScenePackage(m_packageId);
    if (!package)
        CVxMessageLogger().error() << "Couldn't find capture scene package " << m_packageId;
    return package;
}

const SVxCaptureSceneDescription* CVxCaptureScene::getSceneDescription(std::int32_t aspectRatioCode) const
{
    if (!m_resources)
        return nullptr;
    CVxCaptureSceneAssetPackage* package = findPackage();
    return package ? package->getSceneDescription(aspectRatioCode) : nullptr;
}

const SVxCaptureSceneResources* CVxCaptureScene::getResources(std::int32_t aspectRatioCode)
{
    if (!m_resources)
        return nullptr;
    // The map holds unique pointers, so a pointer handed out earlier stays valid when another
    // aspect-ratio code is added.
    const auto cached = m_cache.find(aspectRatioCode);
    if (cached != m_cache.end())
        return cached->second.get();
    // A missing description leaves nothing in the cache, so the next request for the code looks
    // for the package again.
    const SVxCaptureSceneDescription* description = getSceneDescription(aspectRatioCode);
    if (!description)
        return nullptr;
    auto resources = std::make_unique<SVxCaptureSceneResources>();
    buildResources(*description, resources.get());
    return m_cache.emplace(aspectRatioCode, std::move(resources)).first->second.get();
}

void CVxCaptureScene::buildResources(const SVxCaptureSceneDescription& description, SVxCaptureSceneResources* out) const
{
    if (!m_resources)
        return;
    CVxStreamingContextResources* resources = m_resources;
    // The maker captures the resources pointer itself and is used only by the calls below.
    const VxVideoAppFxMaker maker = [resources](const CVxByteArray& name) { return resources->createVideoAppFx(name); };
    description.createCaptureTrackFxInstances(maker, &out->captureTrackFx);
    description.createBackgroundTrackFxInstances(maker, &out->backgroundTrackFx);
    buildClips(description, description.backgroundClips, &SVxCaptureSceneDescription::createBackgroundClipFxInstances,
        maker, &out->backgroundClips);
    description.createForegroundTrackFxInstances(maker, &out->foregroundTrackFx);
    buildClips(description, description.foregroundClips, &SVxCaptureSceneDescription::createForegroundClipFxInstances,
        maker, &out->foregroundClips);
    description.createTimelineFxInstances(maker, &out->timelineFx);
}
