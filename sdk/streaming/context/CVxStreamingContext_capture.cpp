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
    if (m_captureVideoEffects.empty()) {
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
    for (const auto& held : m_heldCaptureEffects)
        lists.heldEffects.push_back({ retained(held->instance()), false });
    return VxCreateStreamingCaptureFxDesc(resources->getDefaultImageDuration(), lists);
}
