#include "CVxStreamingContext.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "CVxVideoFxAssetPackage.h"
#include "VxRatioClass.h"

namespace {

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
    const std::vector<SVxCaptureSceneClip>& clips = override.empty() ? described : override;
    std::vector<SVxCaptureClipEntry> entries;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].file.isEmpty())
            continue;
        entries.push_back({ clips[i].file, i < built.size() ? built[i].effects : VxAppFxInstances() });
    }
    return entries;
}

} // namespace

void CVxStreamingContext::restartCaptureEffects()
{
    m_capturePreviewReady = true;
    for (const auto& effect : m_captureVideoEffects)
        effect->resetStreamTime(false);
    updateCaptureEffects();
}

void CVxStreamingContext::updateCaptureEffects()
{
    if (!m_engine || !m_capturePreviewReady)
        return;
    const std::int32_t state = m_engine->getState();
    if (state != CVxStreamingEngine::VxStateCapture && state != CVxStreamingEngine::VxStateRecording)
        return;
    if (m_captureVideoEffects.empty() && !m_captureScene && m_captureWatermark.path.isEmpty()) {
        m_engine->setCaptureFxDesc(nullptr);
        return;
    }
    if (const CVxRefPtr<CVxStreamingCaptureFxDesc> description = buildCaptureEffectDescription())
        m_engine->setCaptureFxDesc(description.get());
}

int CVxStreamingContext::captureAspectRatioCode() const
{
    const SVxCapturePreviewResolution* preview
        = m_engine ? m_engine->capturePreviewResolution(m_engine->captureDeviceIndex()) : nullptr;
    if (!preview || preview->width <= 0 || preview->height <= 0 || preview->pixelAspectNumerator <= 0
        || preview->pixelAspectDenominator <= 0)
        return VxAspectRatio16v9;
    const float displayWidth
        = float(preview->width) * float(preview->pixelAspectNumerator) / float(preview->pixelAspectDenominator);
    return VxAspectRatioCode(displayWidth / float(preview->height));
}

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
    lists->timelineEffects.insert(lists->timelineEffects.end(), timelineEffects.begin(), timelineEffects.end());
}

void CVxStreamingContext::addCaptureWatermark(SVxCaptureFxLists* lists)
{
    const SVxCapturePreviewResolution* preview
        = m_engine ? m_engine->capturePreviewResolution(m_engine->captureDeviceIndex()) : nullptr;
    if (m_captureWatermark.path.isEmpty() || !preview)
        return;
    if (CVxRefPtr<CVxAppFxInstance> watermark
        = buildWatermarkEffect(m_resources.get(), preview->width, preview->height, m_captureWatermark))
        lists->captureEffects.push_back({ std::move(watermark), true });
}

CVxRefPtr<CVxStreamingCaptureFxDesc> CVxStreamingContext::buildCaptureEffectDescription()
{
    if (!m_capturePreviewReady)
        CVxMessageLogger().warning("Capture device preview resolution was not ready yet!");
    CVxStreamingContextResources* resources = ensureResources();
    const int aspect = captureAspectRatioCode();
    SVxCaptureFxLists lists;
    for (const auto& effect : m_captureVideoEffects) {
        CVxAppFxInstance* instance = effect->instance();
        if (instance && effect->kind() == CVxCaptureVideoEffect::kPackagedEffect) {
            CVxAssetPackageManager* packages = resources->assetPackageManager();
            if (CVxVideoFxAssetPackage* package = packages ? packages->getVideoFxPackage(effect->packageId()) : nullptr)
                instance->setStringParam("Description File", package->descriptionFilePath(aspect));
        }
        lists.captureEffects.push_back({ retained(instance), false });
    }
    if (m_captureScene)
        addCaptureScene(aspect, &lists);
    addCaptureWatermark(&lists);
    for (const auto& held : m_heldCaptureEffects)
        lists.heldEffects.push_back({ retained(held->instance()), false });
    return VxCreateStreamingCaptureFxDesc(resources->getDefaultImageDuration(), lists, this);
}
