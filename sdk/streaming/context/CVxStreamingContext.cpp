#include "CVxStreamingContext.h"

#include "CPluxHost.h"
#include "CVxCapturedAudioResampler_p.h"
#include "CVxIconEngine_p.h"
#include "CVxMessageLogger.h"
#include "CVxObject.h"
#include "CVxProjTimeline.h"
#include "CVxReadWriteLocker.h"
#include "CVxStreamingComponentFactory.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingImageGrabberCallbackBase.h"
#include "CVxThread.h"
#include "CVxWaveformEngine.h"
#include "IVxLiveWindowFactory.h"
#include "SVxSystemInfo.h"
#include "VxAVFileType.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxFFMpegStreams.h"
#include "VxGetAVFileInfo.h"
#include "VxImagePixelLimit.h"
#include "VxPlatformFloatingPoint.h"
#include "VxPlatformHeap.h"
#include "VxProbeAVFile_p.h"
#include "VxRegisterBuiltinResourceBundles.h"
#include "VxResetThreadStorage.h"
#include "VxStreamingContextFlags.h"
#include "VxValidateTimelineSettings.h"

#include <cpuid.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr int kSdkVersion[3] = { 3, 6, 0 };
constexpr int kSdkBuildNumber = 0;

// GUI thread only, like the context itself.
CVxStreamingContext* g_instance = nullptr;
bool g_firstInitialisationDone = false;

bool processorHasSse41()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (ecx & bit_SSE4_1) != 0;
}

// Where plug-in libraries would be listed; nothing in the SDK adds to it.
const CVxStringList& pluginLibraryPaths()
{
    static const CVxStringList paths;
    return paths;
}

// The plug-in host outlives every context: the first initialisation that finds none makes it, and
// it goes with the static objects at exit. The logger stays usable then (the log file writer
// notes its own end), and Qt, set up before the host, is still there to unload libraries.
void ensurePluginHost()
{
    if (CPluxHost::instance())
        return;
    static CVxRefPtr<CPluxHost> owner;
    owner.reset(new CPluxHost);
    owner->loadPlugins(pluginLibraryPaths());
}

void setEnvironmentCount(const char* name, int count)
{
    if (setenv(name, CVxString::number(count).toUtf8().constData(), 1) == 0)
        return;
    CVxMessageLogger().error("Setenv Variable Failed %d", errno);
}

} // namespace

CVxStreamingContext* CVxStreamingContext::init(VxObjectDetachedCallback objectDetached, int creationFlags)
{
    if (g_instance)
        return g_instance;
    VxPlatformClearFlushToZero();
    VxBoundFFMpegAllocations();
    if (!processorHasSse41()) {
        CVxMessageLogger().error("The cpu is too old to support SSE4.1 Instruction sets.");
        return nullptr;
    }
    if (!g_firstInitialisationDone) {
        collectSystemInfo(&getSystemInfo(), true);
        VxInitNetwork();
    }
    ensurePluginHost();
    VxRegisterBuiltinResourceBundles();
    const int flags = VxApplyContextFlagImplications(creationFlags);
    VxSetLargestImagePixels(VxMaxTimelinePixels(std::uint32_t(flags)));
    CVxMessageLogger().info("Zelvan SDK version: %d.%d.%d, build number: %d", kSdkVersion[0], kSdkVersion[1],
        kSdkVersion[2], kSdkBuildNumber);
    g_instance = new CVxStreamingContext(flags);
    g_instance->m_objectDetached = std::move(objectDetached);
    g_firstInitialisationDone = true;
    if (flags & VxContextFlagCreateEngineAtOnce)
        g_instance->EnsureStreamingEngine();
    return g_instance;
}

CVxStreamingContext* CVxStreamingContext::getInstance()
{
    return g_instance;
}

void CVxStreamingContext::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
    VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
    VxResetCallingThreadStorage();
    // The engine's decoders, frames and textures are free now, but the C library's allocator keeps
    // the pages its threads freed in their arenas, where they count as the program's: a program that
    // makes a context again would hold a little more each time.
    VxPlatformReturnFreeHeapPages();
}

bool CVxStreamingContext::isGifAsVideo()
{
    return VxIsGifAsVideo();
}

CVxStreamingContext::CVxStreamingContext(int creationFlags)
    : m_creationFlags(creationFlags)
    , m_componentFactory(std::make_unique<CVxStreamingComponentFactory>())
    , m_captureResampler(std::make_unique<CVxCapturedAudioResampler>(kCaptureAudioSampleRate))
{
    VxSetGifAsVideo(creationFlags & VxContextFlagGifAsVideo);
}

// The shut-down order: the engine stops, the icon and waveform engines go (their receivers hear
// nothing more), the timelines still registered go, the live windows let go of this context's
// frames, the frame synchroniser and the engine go, then the resources object (which tears down the
// asset packages), the caches under their locks, the live windows, the grabber and the callback
// given at initialisation. The engine goes before the resources because its video source thread
// may still hold a capture description whose effect instances refer to the resources' descriptors.
CVxStreamingContext::~CVxStreamingContext()
{
    if (m_engine)
        m_engine->stop(0);
    m_iconEngine.reset();
    m_waveformEngine.reset();
    m_captureResampler.reset();
    removeRemainingTimelines();
    if (const std::shared_ptr<IVxLiveWindowFactory> liveWindows = VxLiveWindowFactory())
        liveWindows->releaseFramesOf(this);
    // Their instances refer to the resources' effect descriptors.
    m_captureVideoEffects.clear();
    m_heldCaptureEffects.clear();
    m_captureStickers.clear();
    m_captureCaptions.clear();
    m_captureCaptionGroups.clear();
    m_captureScene.reset();
    stopFrameSynchronizer();
    m_engine.reset();
    m_resources.reset();
    {
        const CVxWriteLocker lock(&m_avFileInfoLock);
        m_avFileInfoCache.clear();
    }
    {
        const CVxWriteLocker lock(&m_extraInfoLock);
        m_extraInfoCache.clear();
    }
    destroyLiveWindows();
    m_imageGrabber.reset();
    m_objectDetached = nullptr;
}

void CVxStreamingContext::removeRemainingTimelines()
{
    if (m_timelines.empty())
        return;
    CVxMessageLogger().error() << "There are still " << int(m_timelines.size()) << " timeline object(s) undestroyed!";
    while (!m_timelines.empty())
        removeTimeline(m_timelines.begin()->first);
}

void CVxStreamingContext::notifyObjectDetached(CVxProjObject* object) const
{
    if (m_objectDetached)
        m_objectDetached(object);
}

void CVxStreamingContext::setStreamingImageReaderCount(int count)
{
    setEnvironmentCount("VX_STREAMING_IMAGE_READER_COUNT", count);
}

void CVxStreamingContext::setMaxStreamingReaderCount(int count)
{
    setEnvironmentCount("VX_MAX_STREAMING_READER", count);
}

CVxStreamingContextResources* CVxStreamingContext::ensureResources()
{
    if (!m_resources)
        m_resources = std::make_unique<CVxStreamingContextResources>(this);
    return m_resources.get();
}

CVxAssetPackageManager* CVxStreamingContext::getAssetPackageManager()
{
    return ensureResources()->assetPackageManager();
}

void CVxStreamingContext::setDefaultCaptionFade(bool fade)
{
    ensureResources()->setDefaultCaptionFade(fade);
}

CVxString CVxStreamingContext::registerFontFile(const CVxString& path)
{
    return ensureResources()->getFontFamily(path);
}

std::int64_t CVxStreamingContext::getDefaultImageDuration() const
{
    return m_resources ? m_resources->getDefaultImageDuration() : 0;
}

bool CVxStreamingContext::getAVFileInfo(const CVxString& path, SVxAVFileInfo* out, int probeFlags, CVxString* errorText)
{
    if (!out)
        return false;
    if (probeFlags == 0) {
        const CVxReadLocker lock(&m_avFileInfoLock);
        const auto cached = m_avFileInfoCache.find(path);
        if (cached != m_avFileInfoCache.end()) {
            *out = cached->second;
            return true;
        }
    }
    CVxComPtr<IVxAVFileExtraInfo> extraInfo;
    if (!VxProbeAVFile(path, out, probeFlags, errorText, &extraInfo)) {
        CVxMessageLogger().error() << "VxGetAVFileInfo() failed for " << path;
        *out = {};
        return false;
    }
    // A record without the decoded sound format must not answer later callers that need it.
    if (probeFlags & VxProbeContainerAudioFormat)
        return true;
    {
        const CVxWriteLocker lock(&m_avFileInfoLock);
        m_avFileInfoCache.emplace(path, *out);
    }
    if (extraInfo) {
        const CVxWriteLocker lock(&m_extraInfoLock);
        m_extraInfoCache.emplace(path, std::move(extraInfo));
    }
    return true;
}

bool CVxStreamingContext::getAVFileExtraInfo(const CVxString& path, bool needKeyframeTable, IVxAVFileExtraInfo** out)
{
    if (!out)
        return false;
    {
        const CVxReadLocker lock(&m_extraInfoLock);
        const auto cached = m_extraInfoCache.find(path);
        if (cached != m_extraInfoCache.end() && (!needKeyframeTable || cached->second->hasKeyframeTable())) {
            *out = cached->second.get();
            (*out)->AddRef();
            return true;
        }
    }
    IVxAVFileExtraInfo* created = nullptr;
    if (!VxGetAVFileExtraInfo(path, needKeyframeTable, &created))
        return false;
    created->AddRef();
    *out = created;
    const CVxWriteLocker lock(&m_extraInfoLock);
    m_extraInfoCache[path] = CVxComPtr<IVxAVFileExtraInfo>(created);
    return true;
}

int CVxStreamingContext::getMaxKeyframeInterval(const CVxString& path)
{
    IVxAVFileExtraInfo* info = nullptr;
    if (!getAVFileExtraInfo(path, false, &info))
        return 0;
    const CVxComPtr<IVxAVFileExtraInfo> held(info);
    return held->getMaxKeyframeInterval();
}

CVxStreamingContext* VxInitStreamingContext(VxObjectDetachedCallback objectDetached, int creationFlags)
{
    return CVxStreamingContext::init(std::move(objectDetached), creationFlags);
}
