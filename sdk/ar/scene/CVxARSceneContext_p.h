#pragma once

#include "CVxARSceneAnimationRecords.h"
#include "CVxARSceneDetectionSettings.h"
#include "CVxARSceneEffectStates.h"
#include "CVxARSceneEventManager.h"
#include "CVxBaseEffectContext.h"
#include "CVxString.h"
#include "IVxARSceneCallback.h"
#include "IVxARSceneContext.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class CVxARSceneAudioPlayer;
class CVxARSceneDescription;
class CVxARSceneEffect;
class CVxARSceneEffect3D;
class CVxARSceneRegistry;
class CVxMakeupContext;
class IVxARSceneEffectHost;
class IVxVideoEffect;

// The state that one use of "ar scene" keeps from render to render: its description (shared by
// path through the effect's registry), one effect context per sub-effect of it and per internal
// sub-effect (makeup, skin colour, custom avatar), the sub-effects' on/off states and animation
// lists, the event manager, and what hosts set through IVxARSceneContext. Everything but the
// values of IVxARSceneContext belongs to the render thread; those are locked.
class CVxARSceneContext : public CVxBaseEffectContext, public IVxARSceneContext {
public:
    using ContextList = std::vector<CVxComPtr<IVxEffectContext>>;
    // Internal sub-effect kinds.
    static constexpr std::int32_t kMakeup = 0;
    static constexpr std::int32_t kSkinColor = 1;
    static constexpr std::int32_t kCustomAvatar = 2;

    explicit CVxARSceneContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetDetectionFrame(IVxVideoFrame* frame) override;
    void SetDetectionFlags(std::int32_t flags) override;
    void SetStatusListener(IUnknown* listener) override;
    void RequestDetectorSwitch5() override;
    void RequestSkinColorUpdate() override;
    void SetDetectorSwitch6(bool on) override;
    void SetDetectorSwitch7(bool on) override;
    void Refresh(std::int32_t flags) override;
    void SetDetectorFloatSetting(float value) override;
    void SetDetectorIntSetting(std::int32_t value) override;
    bool IsCapabilitySupported(std::int32_t capability) override;

    // Makes the description of path current (empty: none), unless it is already and no reload was
    // asked for; changed tells whether anything was released or loaded. A released context loads
    // nothing.
    void loadDescription(IVxARSceneEffectHost* effect, const CVxString& path, bool* changed = nullptr);
    // The stand-alone description and the contexts of an internal kind, for use without a file.
    void ensureDefaultEffect(std::int32_t kind);
    void ensureInternalContexts(IVxARSceneEffectHost* effect, std::int32_t kind);
    const CVxARSceneEffect* defaultEffect(std::int32_t kind) const;

    // Null for a sub-effect or kind without contexts.
    const ContextList* subEffectContexts(const CVxARSceneEffect* effect) const;
    const ContextList* internalContexts(std::int32_t kind) const;
    // Whether every 3D sub-effect's scene is preloaded; false without a description.
    bool areThreeDContextsPreloaded() const;
    // Whether the custom avatar's scene is; false without its context.
    bool isCustomAvatarPreloaded() const;

    SVxARSceneEffectState* effectState(const CVxString& name, std::int32_t objectId);
    void setEffectDisabled(
        const CVxString& name, const std::vector<std::int32_t>& objectIds, bool disabled, std::int32_t time);
    void changeAnimation(const CVxString& effectName, const std::vector<std::int32_t>& objectIds,
        const CVxString& objectName, const CVxString& animationName, std::int32_t start);
    VxARSceneAnimationList* animationList(const CVxARSceneEffect3D* effect, std::int32_t objectId);
    void stopAllMusic();

    // The event manager's frame and restart; nothing once the resources are released.
    void evaluateEvents(const SVxARSceneEventFrame& frame);
    void restartEvents();

    const CVxARSceneDescription* description() const { return m_description; }
    const CVxString& descriptionPath() const { return m_descriptionPath; }
    const CVxString& descriptionFolder() const { return m_descriptionFolder; }
    CVxARSceneAudioPlayer* audioPlayer() const { return m_audioPlayer; }
    // Null once the resources are released.
    CVxARSceneEventManager* eventManager() const { return m_eventManager.get(); }
    // The scene clock's origin in microseconds, kept by the effect; -1 until taken.
    std::int64_t timeOrigin() const { return m_timeOrigin; }
    void setTimeOrigin(std::int64_t origin) { m_timeOrigin = origin; }
    CVxARSceneDetectionSettings& detectionSettings() { return m_detectionSettings; }
    // The host's listener as IVxARSceneCallback, with a reference; null when it has none or the
    // listener does not answer it. Reads only locked values, so any thread may ask.
    CVxComPtr<IVxARSceneCallback> callback() const;

protected:
    ~CVxARSceneContext() override;

    void OnReset(void* argument1, void* argument2, void* argument3) override;
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    // The registered description of path, loaded and registered when none is.
    CVxARSceneDescription* acquireDescription(const CVxString& path);
    void createSubEffectContexts(IVxARSceneEffectHost* effect);
    CVxComPtr<IVxEffectContext> createSubEffectContext(IVxARSceneEffectHost* effect, const CVxARSceneEffect& sub);
    void primeThreeDContext(IVxVideoEffect* effect, IVxEffectContext* context, const CVxARSceneEffect3D& sub);
    void releaseSubEffectContexts();
    template <typename Operation> void forEachContext(Operation operation);

    CVxARSceneAudioPlayer* m_audioPlayer = nullptr;
    CVxARSceneRegistry* m_registry = nullptr;
    CVxARSceneDescription* m_description = nullptr;
    CVxString m_descriptionPath;
    CVxString m_descriptionFolder;
    std::map<std::int32_t, std::unique_ptr<CVxARSceneEffect>> m_defaultEffects;
    std::int64_t m_timeOrigin = -1;
    std::unique_ptr<CVxARSceneEventManager> m_eventManager;
    CVxARSceneEffectStates m_effectStates;
    CVxARSceneAnimationRecords m_animationRecords;
    std::unordered_map<const CVxARSceneEffect*, ContextList> m_subEffectContexts;
    std::map<std::int32_t, ContextList> m_internalContexts;
    CVxARSceneDetectionSettings m_detectionSettings;
    // The first makeup context, which Refresh reaches from any thread.
    std::mutex m_makeupLock;
    CVxComPtr<CVxMakeupContext> m_makeup;
};
