// The effect object's life: construction, the sub-effects it fetches and releases, its frames.
// Detection is in CVxARScene_detect.cpp, the settings of each sub-effect in CVxARScene_beauty.cpp,
// CVxARScene_warps.cpp and CVxARScene_3d.cpp.
#include "CVxARScene_p.h"

#include "CVxARSceneAudioPlayer.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneRegistry.h"
#include "CVxHumanDetectionWorker.h"
#include "CVxThread.h"
#include "IVxEffectSettings.h"
#include "VxIntermediateFrame_p.h"

CVxARScene::CVxARScene()
    : m_audioPlayer(std::make_unique<CVxARSceneAudioPlayer>())
    , m_descriptionCache(std::make_unique<CVxARSceneRegistry>())
{
}

CVxARScene::~CVxARScene()
{
    if (m_detectionWorker) {
        // A request still queued would be dropped by the quit, its frame state left half-made.
        WaitForDetection();
        m_detectionWorker->deleteLater();
        m_detectionWorker = nullptr;
        m_detectionThread->quit();
        m_detectionThread->wait(CVxThread::WaitForever);
        m_detectionThread.reset();
    }
    // The player stops its own thread; descriptions may still be lent to its last requests.
    m_audioPlayer.reset();
    m_descriptionCache.reset();
}

const std::array<const char*, CVxARScene::SubEffectCount>& CVxARScene::subEffectNames()
{
    static const std::array<const char*, SubEffectCount> names = { "beauty", "specific warp", "skin color",
        "advanced beauty", "human mask", "storyboard3d", "storyboard", "lut", "particle", "general warp", "shape mask",
        "blend with mask", "makeup", "custom avatar", "face mesh internal", "face mesh external" };
    return names;
}

VxResult CVxARScene::InitRenderer()
{
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base < 0)
        return base;
    bool missing = false;
    for (std::size_t kind = 0; kind < SubEffectCount; ++kind) {
        IVxVideoEffect* found = nullptr;
        videoEffect()->GetSubEffect(subEffectNames()[kind], &found);
        m_subEffects[kind].reset(found);
        // The scene still renders without its avatar.
        missing = missing || (!found && kind != CustomAvatar);
    }
    return missing ? VxResultFailure : VxResultSuccess;
}

void CVxARScene::ReleaseRenderer()
{
    for (CVxComPtr<IVxVideoEffect>& effect : m_subEffects)
        effect.reset();
    const std::lock_guard<std::mutex> lock(m_contextsLock);
    m_contexts.clear();
}

void CVxARScene::DropSceneCaches()
{
    // A new scene's files may carry the old one's names with new content: what the sub-effects kept
    // of the old files must not be drawn again.
    for (ESubEffect kind : { Storyboard, Storyboard3D, Particle, Makeup, CustomAvatar }) {
        if (m_subEffects[kind])
            m_subEffects[kind]->ReleaseCachedResources();
    }
}

CVxComPtr<IVxVideoFrame> CVxARScene::AllocateFrameLike(const SVxARSceneFrameState& state) const
{
    CVxComPtr<IVxVideoFrame> frame;
    VxAllocateGpuFrame(
        resourceManager(), state.pixelFormat, state.imagePosition, state.pixelAspectRatio, state.proxyScale, &frame);
    return frame;
}

CVxComPtr<IVxEffectSettings> CVxARScene::CreateSubEffectSettings(ESubEffect kind) const
{
    IVxEffectSettings* made = nullptr;
    if (m_subEffects[kind])
        m_subEffects[kind]->CreateEffectSettings(&made);
    return CVxComPtr<IVxEffectSettings>(made);
}
