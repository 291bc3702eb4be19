/*
 * Gathers the effects, scene, stickers, captions and watermark set for capture into one
 * description and hands it to the engine. An update goes through once m_capturePreviewReady is set
 * and while the engine captures or records; restartCaptureEffects sets that flag, resets the
 * items' stream time and then updates. Each update builds the description anew from the members
 * instead of patching the one in use. The parts are appended to one SVxCaptureFxLists, so the
 * order of the calls in buildCaptureEffectDescription is the order of the entries in each list.
 */
#include "CVxStreamingContext.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "CVxVideoFxAssetPackage.h"
#include "VxCaptureCanvas.h"

namespace {

// Adds a reference before the pointer is wrapped, so the list entry has a count of its own and the
// capture item keeps the one it holds. A null instance gives a null pointer.
CVxRefPtr<CVxAppFxInstance> retained(CVxAppFxInstance* instance)
{
    if (instance)
        instance->addRef();
    return CVxRefPtr<CVxAppFxInstance>(instance);
}

// The instances of a track or of the whole picture, each with the timed and restart flags of its
// description entry; none at all when a filter could not be made, since the pairs would slip.
template <typename Entry>
std::vector<Entry> pairedWithFlags(const VxAppFxInstances& instances, const VxCaptureSceneFilters& filters)
{
    std::vector<Entry> entries;
    // Entries are matched by index alone. With three filters and two instances nothing tells which
    // filter is missing, so the result is empty rather than flags on the wrong effect.
    if (instances.empty() || instances.size() != filters.size())
        return entries;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        Entry entry;
        entry.instance = instances[i];
        entry.flags[0] = filters[i].isDynamic;
        entry.flags[1] = filters[i].isRetriggerable;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The clips of one side: the override's files, or the description's, each with the effects of the
// scene's clip at the same index (none where the scene has no such clip).
std::vector<SVxCaptureClipEntry> sceneClips(const std::vector<SVxCaptureSceneClip>& described,
    const std::vector<SVxCaptureSceneClip>& override, const std::vector<SVxCaptureClipEntry>& built)
{
    // A non-empty override replaces the whole described list, not single clips in it; an empty one
    // means that there is no override.
    const std::vector<SVxCaptureSceneClip>& clips = override.empty() ? described : override;
    std::vector<SVxCaptureClipEntry> entries;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Skipping a clip does not shift the effects of the later ones, because they are looked up
        // by the source index. For the files A, empty, C the second entry is C with the effects of
        // built[2].
        if (clips[i].file.isEmpty())
            continue;
        entries.push_back({ clips[i].file, i < built.size() ? built[i].effects : VxAppFxInstances() });
    }
    return entries;
}

} // namespace

// The held effects are not among the visited items, so a restart does not reset their stream time.
void CVxStreamingContext::forEachCaptureItem(const std::function<void(CVxCaptureItem&)>& visit) const
{
    for (const auto& effect : m_captureVideoEffects)
        visit(*effect);
    for (const auto& caption : m_captureCaptions)
        visit(*caption);
    for (const auto& group : m_captureCaptionGroups)
        visit(*group);
    for (const auto& sticker : m_captureStickers)
        visit(*sticker);
}

void CVxStreamingContext::restartCaptureEffects()
{
    // Has to be set before the update, which returns at once while the flag is false.
    m_capturePreviewReady = true;
    forEachCaptureItem([](CVxCaptureItem& item) { item.resetStreamTime(false); });
    updateCaptureEffects();
}

void CVxStreamingContext::updateCaptureEffects()
{
    if (!m_engine || !m_capturePreviewReady)
        return;
    const std::int32_t state = m_engine->getState();
    if (state != CVxStreamingEngine::VxStateCapture && state != CVxStreamingEngine::VxStateRecording)
        return;
    bool anyItem = false;
    forEachCaptureItem([&anyItem](CVxCaptureItem&) { anyItem = true; });
    // With no item, scene or watermark the build is skipped and null takes the place of a
    // description.
    if (!anyItem && !m_captureScene && m_captureWatermark.path.isEmpty()) {
        m_engine->setCaptureFxDesc(nullptr);
        return;
    }
    // The build gives null when a sticker cannot be prepared; then nothing is sent to the engine
    // in this update.
    if (const CVxRefPtr<CVxStreamingCaptureFxDesc> description = buildCaptureEffectDescription())
        m_engine->setCaptureFxDesc(description.get());
}

// Size and pixel aspect of the current device's preview. Without an engine or a preview the caller
// gets a default-constructed resolution and no error.
SVxVideoResolution CVxStreamingContext::captureResolution() const
{
    const SVxCapturePreviewResolution* preview
        = m_engine ? m_engine->capturePreviewResolution(m_engine->captureDeviceIndex()) : nullptr;
    SVxVideoResolution resolution;
    if (!preview)
        return resolution;
    resolution.width = preview->width;
    resolution.height = preview->height;
    resolution.pixelAspectRatio = { preview->pixelAspectNumerator, preview->pixelAspectDenominator };
    return resolution;
}

// Needs m_captureScene, which the caller checks. The description supplies clip files and flags,
// the resources supply the instances made for them, and both are fetched for the same aspect ratio
// code so that their indices match. If either is missing, the scene adds nothing.
void CVxStreamingContext::addCaptureScene(int aspectRatioCode, SVxCaptureFxLists* lists)
{
    const SVxCaptureSceneDescription* description = m_captureScene->getSceneDescription(aspectRatioCode);
    const SVxCaptureSceneResources* resources = m_captureScene->getResources(aspectRatioCode);
    if (!description || !resources)
        return;
    for (const CVxRefPtr<CVxAppFxInstance>& instance : resources->captureTrackFx)
        lists->captureEffects.push_back({ instance, false });
    lists->lowerTrackEffects
        = pairedWithFlags<SVxCaptureTrackFxEntry>(resources->backgroundTrackFx, description->backgroundTrackFilters);
    lists->lowerClips = sceneClips(description->backgroundClips, m_backgroundClipOverride, resources->backgroundClips);
    lists->upperTrackEffects
        = pairedWithFlags<SVxCaptureTrackFxEntry>(resources->foregroundTrackFx, description->foregroundTrackFilters);
    lists->upperClips = sceneClips(description->foregroundClips, m_foregroundClipOverride, resources->foregroundClips);
    const std::vector<SVxCaptureTimelineFxEntry> timelineEffects
        = pairedWithFlags<SVxCaptureTimelineFxEntry>(resources->timelineFx, description->timelineFilters);
    // Appended, not assigned as the track lists are: the overlays share this list, and the scene's
    // effects go in ahead of the stickers and captions.
    lists->timelineEffects.insert(lists->timelineEffects.end(), timelineEffects.begin(), timelineEffects.end());
}

// Appends stickers first, then captions, then caption groups. A sticker that fails ends the work
// with false and leaves the earlier entries in the lists, so the caller has to drop them.
bool CVxStreamingContext::addCaptureOverlays(
    int aspectRatioCode, const SVxVideoResolution& resolution, SVxCaptureFxLists* lists)
{
    const auto add = [lists](const CVxRefPtr<CVxAppFxInstance>& instance, int flag) {
        SVxCaptureTimelineFxEntry entry;
        entry.instance = instance;
        // The argument is a slot in the flags array, not a value; the slot that is set marks the
        // entry as a sticker or a caption.
        entry.flags[std::size_t(flag)] = 1;
        lists->timelineEffects.push_back(std::move(entry));
    };
    for (const auto& sticker : m_captureStickers) {
        if (!sticker->prepareForCapture(aspectRatioCode, resolution))
            return false;
        add(retained(sticker->instance()), SVxCaptureTimelineFxEntry::kSticker);
    }
    for (const auto& caption : m_captureCaptions) {
        // The update runs before the instance is fetched, so the entry refers to the instance as
        // it stands for this resolution.
        caption->updateForResolution(resolution);
        add(retained(caption->instance()), SVxCaptureTimelineFxEntry::kCaption);
    }
    for (const auto& group : m_captureCaptionGroups) {
        group->updateForResolution(resolution);
        // A group can give several entries; they keep the order in which the group wants them
        // drawn.
        for (const CVxRefPtr<CVxAppFxInstance>& instance : group->instancesInRenderOrder())
            add(instance, SVxCaptureTimelineFxEntry::kCaption);
    }
    return true;
}

// The watermark is built for the preview's pixel size, so without a preview nothing is added even
// when a path is set.
void CVxStreamingContext::addCaptureWatermark(SVxCaptureFxLists* lists)
{
    const SVxCapturePreviewResolution* preview
        = m_engine ? m_engine->capturePreviewResolution(m_engine->captureDeviceIndex()) : nullptr;
    if (m_captureWatermark.path.isEmpty() || !preview)
        return;
    // The second field is true here, while the video, scene and held effects pass false. A
    // watermark that could not be built is left out and the rest of the description still goes
    // ahead.
    if (CVxRefPtr<CVxAppFxInstance> watermark
        = buildWatermarkEffect(m_resources.get(), preview->width, preview->height, m_captureWatermark))
        lists->captureEffects.push_back({ std::move(watermark), true });
}

CVxRefPtr<CVxStreamingCaptureFxDesc> CVxStreamingContext::buildCaptureEffectDescription()
{
    // This is a warning and not an exit: the build goes on with whatever captureResolution
    // returns.
    if (!m_capturePreviewReady)
        CVxMessageLogger().warning("Capture device preview resolution was not ready yet!");
    CVxStreamingContextResources* resources = ensureResources();
    const SVxVideoResolution resolution = captureResolution();
    const int aspect = VxCaptureAspectRatioCode(resolution);
    SVxCaptureFxLists lists;
    for (const auto& effect : m_captureVideoEffects) {
        CVxAppFxInstance* instance = effect->instance();
        // The description file depends on the aspect ratio, so it is set again on each build in
        // case the preview has changed shape. When the manager or the package is not found, the
        // instance keeps the parameter it has.
        if (instance && effect->kind() == CVxCaptureVideoEffect::kPackagedEffect) {
            CVxAssetPackageManager* packages = resources->assetPackageManager();
            if (CVxVideoFxAssetPackage* package = packages ? packages->getVideoFxPackage(effect->packageId()) : nullptr)
                instance->setStringParam("Description File", package->descriptionFilePath(aspect));
        }
        lists.captureEffects.push_back({ retained(instance), false });
    }
    if (m_captureScene)
        addCaptureScene(aspect, &lists);
    // One failed sticker gives up the whole description, so partly filled lists do not reach the
    // engine.
    if (!addCaptureOverlays(aspect, resolution, &lists))
        return nullptr;
    // Comes after the video and scene effects because it goes to the end of the same list.
    addCaptureWatermark(&lists);
    for (const auto& held : m_heldCaptureEffects)
        lists.heldEffects.push_back({ retained(held->instance()), false });
    return VxCreateStreamingCaptureFxDesc(resources->getDefaultImageDuration(), lists, this);
}
