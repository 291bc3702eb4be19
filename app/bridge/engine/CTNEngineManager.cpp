/*
 * Runs the SDK's life behind one lazily created bridge object: construction starts logging, the
 * streaming context and the detection models, and destruction takes them down with the kept
 * timelines. The callback setters and the package calls go through the context pointer, which is
 * null after a failed start and which they check first. Shutdown depends on order: timelines and
 * package callbacks are let go while the context still exists, then the context is destroyed.
 */
#include "CTNEngineManager.h"

#include "CTNGrabImageFromTimeline.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplatePackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxLogFileWriter.h"
#include "CVxMediaFileConvertor.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxHumanDetection.h"
#include "VxResult.h"

namespace {

// The creation flags: largest timelines of 33,177,600 pixels (0x4), ".gif" files as video (0x2000),
// no default transitions set up by clip moves (0x20000).
constexpr int kContextCreationFlags = 0x22004;
constexpr std::uint64_t kFaceModelFeatures = 0x2B;
// Used both to register the model and to ask whether it has loaded, so the two calls must keep the
// same value.
constexpr std::uint64_t kSegmentationModelFeatures = 0x100;
constexpr int kStreamingReaderCount = 128;
constexpr unsigned kLogLevelInformation = 3;
// The code lies above the signed 32-bit range, so callers see it as the negative number
// -2040111098.
constexpr std::int32_t kNoStreamingContext = static_cast<std::int32_t>(0x86666006u);

CTNEngineManager* s_instance = nullptr;

CVxString faceModelPath(const char* name)
{
    return CVxString::fromQString(
        CTNSDKCommonInterface::getApplicationDirPath() + QStringLiteral("/face-model/") + QLatin1String(name));
}

} // namespace

CTNEngineManager* CTNEngineManager::instance()
{
    // The pointer is set only after the constructor returns, so nothing that startSdk runs may
    // call instance(): it would still find null and construct a second bridge.
    if (!s_instance)
        s_instance = new CTNEngineManager();
    return s_instance;
}

void CTNEngineManager::destroyInstance()
{
    // The destructor clears s_instance, and deleting null does nothing, so repeated calls are
    // harmless.
    delete s_instance;
}

CTNEngineManager::CTNEngineManager()
{
    startSdk();
}

CTNEngineManager::~CTNEngineManager()
{
    shutDownSdk();
    // Cleared after the shutdown, so that instance() still finds this bridge while the SDK is
    // being taken down.
    if (s_instance == this)
        s_instance = nullptr;
}

void CTNEngineManager::startSdk()
{
    // UTF-8, so that a documents folder of any name gets its log folder.
    const QString logFolder = CTNSDKCommonInterface::getDocumentsDir() + QStringLiteral("/Tarnelo");
    // The log settings come before the context, so that they are in force while it is created.
    VxSetLogDirectory(logFolder.toUtf8().constData());
    VxSetLogToFile(true);
    VxSetLogLevel(kLogLevelInformation);
    m_streamingContext = VxInitStreamingContext(nullptr, kContextCreationFlags);
    // Effects that need the models find no detector when these fail; the face page says so.
    m_faceModelLoaded
        = VxInitHumanDetection(faceModelPath("zv_face_v1.2.2.model"), CVxString(), kFaceModelFeatures, nullptr);
    // The result is not kept, because loading finishes later; isSegmentationModelLoaded asks the
    // SDK afresh.
    VxInitHumanDetectionExt(
        faceModelPath("zv_humanseg_v1.0.9.model"), CVxString(), kSegmentationModelFeatures, nullptr);
    CVxStreamingContext::setStreamingImageReaderCount(kStreamingReaderCount);
    CVxStreamingContext::setMaxStreamingReaderCount(kStreamingReaderCount);
    if (m_streamingContext)
        m_streamingContext->setDefaultCaptionFade(false);
}

bool CTNEngineManager::isSegmentationModelLoaded() const
{
    return VxIsHumanDetectionModelLoaded(kSegmentationModelFeatures);
}

void CTNEngineManager::shutDownSdk()
{
    m_mediaFileConvertor.reset();
    if (m_streamingContext) {
        // Pointers to the members let releaseKeptTimeline empty each one. It needs the live
        // context to remove the SDK timelines, so a newly kept timeline belongs in this list.
        for (QSharedPointer<CTNTimeline>* member : { &m_mainTimeline, &m_previewTimeline, &m_templateTimeline,
                 &m_templatePreviewTimeline, &m_musicPreviewTimeline, &m_cropTimeline })
            releaseKeptTimeline(*member);
        if (CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager()) {
            packages->setCallback(nullptr);
            packages->setTemplatePackageCallback(nullptr);
        }
        m_streamingContext->setStreamingContextCallback(nullptr);
        CVxStreamingContext::destroyInstance();
        m_streamingContext = nullptr;
    }
    // Outside the context check, because startSdk starts detection even when the context could not
    // be created.
    VxCloseHumanDetection();
}

std::int32_t CTNEngineManager::setStreamingContextCallback(IVxStreamingContextCallback* callback)
{
    if (!callback)
        return VxResultInvalidArgument;
    if (!m_streamingContext)
        return kNoStreamingContext;
    m_streamingContext->setStreamingContextCallback(callback);
    return VxResultSuccess;
}

std::int32_t CTNEngineManager::setImageGrabberCallback(CTNGrabImageFromTimeline* callback)
{
    if (!callback)
        return VxResultInvalidArgument;
    if (!m_streamingContext)
        return kNoStreamingContext;
    m_streamingContext->setImageGrabberCallback(callback);
    return VxResultSuccess;
}

std::int32_t CTNEngineManager::setAssetPackageManagerCallback(SVxAssetPackageManagerCallback* callback)
{
    if (!callback)
        return VxResultInvalidArgument;
    if (!m_streamingContext)
        return kNoStreamingContext;
    // Without a package manager nothing is registered, yet the answer is still success.
    if (CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager())
        packages->setCallback(callback);
    return VxResultSuccess;
}

std::int32_t CTNEngineManager::setTemplatePackageCallback(SVxTemplatePackageCallback* callback)
{
    if (!callback)
        return VxResultInvalidArgument;
    if (!m_streamingContext)
        return kNoStreamingContext;
    if (CVxAssetPackageManager* packages = m_streamingContext->getAssetPackageManager())
        packages->setTemplatePackageCallback(callback);
    return VxResultSuccess;
}

void CTNEngineManager::withdrawAssetPackageCallbacks(
    const SVxAssetPackageManagerCallback* callback, const SVxTemplatePackageCallback* templateCallback)
{
    CVxAssetPackageManager* packages = m_streamingContext ? m_streamingContext->getAssetPackageManager() : nullptr;
    if (!packages)
        return;
    // The two callbacks are compared separately, so one can be withdrawn while the other stays; a
    // null argument skips its half.
    if (callback && packages->callback() == callback)
        packages->setCallback(nullptr);
    if (templateCallback && packages->templatePackageCallback() == templateCallback)
        packages->setTemplatePackageCallback(nullptr);
}

// The pointer is borrowed: the bridge keeps its own reference until shutDownSdk drops it. No
// streaming context is needed here.
CVxMediaFileConvertor* CTNEngineManager::getMediaFileConvertor()
{
    if (!m_mediaFileConvertor)
        m_mediaFileConvertor.reset(new CVxMediaFileConvertor());
    return m_mediaFileConvertor.get();
}
