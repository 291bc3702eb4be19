#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxParticleEmitter.h"
#include "IVxParticleEmitterContext.h"
#include "IVxParticleSystemEffectContext.h"
#include "SVxParticleSystemDesc.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One use of "particle": the description it loaded (shared through the effect's cache when read
// from a file, its own when given as text), the emitters built from it, the controls set by emitter
// name and the child systems drawn after it.
//
// Loading, advancing and drawing run on the effect's render thread. The interface may be called
// from any thread: the controls are written to pending tables under the settings lock and copied to
// the active ones, which the emitters read without a lock, by CommitSettings on the render thread;
// the position keys are read under that lock. The child lock guards both child lists; the cache's
// own lock is never taken while either is held.
class CVxParticleSystemContext : public CVxBaseEffectContext,
                                 public IVxParticleSystemEffectContext,
                                 public IVxParticleEmitterContext {
public:
    using Cache = SVxParticleSystemDesc::Cache;
    using Children = std::vector<CVxComPtr<CVxParticleSystemContext>>;

    explicit CVxParticleSystemContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxParticleSystemEffectContext, then the base context's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetEmitterEnabled(const CVxString& name, bool enable) override;
    void SetEmitterPosition(const CVxString& name, const float position[2]) override;
    void AddEmitterPositionKey(const CVxString& name, float time, const float position[2]) override;
    void SetEmitterRateScale(const CVxString& name, float scale) override;
    void SetEmitterSizeScale(const CVxString& name, float scale) override;
    bool CreateChild(IVxParticleSystemEffectContext** out) override;
    std::int32_t GetChildCount() override;
    bool GetChild(std::int32_t index, IVxParticleSystemEffectContext** out) override;
    bool SetChildCount(std::int32_t count) override;
    void KeepChildren(std::vector<std::int32_t> ids) override;
    std::int32_t GetId() override;
    void SetId(std::int32_t id) override;
    bool FindChild(std::int32_t id, IVxParticleSystemEffectContext** out) override;
    void GetEmitterPositionKeys(EmitterPositionKeys* out) override;

    // Loading the path or text already loaded keeps the description and its emitters; any other
    // replaces them. A file that cannot be read leaves no description and is tried again next time.
    // The cache is shared so that a context outliving its effect can still give its description back.
    void LoadFromFile(const std::shared_ptr<Cache>& cache, const CVxString& path);
    void LoadFromString(const std::shared_ptr<Cache>& cache, const CVxString& text);
    // The controls set since the last frame take effect.
    void CommitSettings();
    void AdvanceAll(std::int32_t timeMs, const CVxString& resourceFolder);
    // Every render state's vertices: each emitter's own, then its sub-emitter groups' (all live
    // instances of a group in one buffer).
    void FillAllVertices(std::int32_t timeMs);
    Children SnapshotChildren();
    // Pooled children start from an empty system when they are taken again; the children
    // KeepChildren released are let go here, on the render thread.
    void ResetPooledChildren();

    SVxParticleSystemDesc* description() const { return m_description; }
    bool loadedFromFile() const { return m_fromFile && m_description; }
    const CVxString& descriptionFolder() const { return m_descriptionFolder; }
    const std::vector<std::unique_ptr<CVxParticleEmitter>>& emitters() const { return m_emitters; }

    std::uint32_t ParticleSeed() const override;
    bool IsEmitterPaused(const CVxString& name) const override;
    float EmitterRateScale(const CVxString& name) const override;
    float EmitterSizeScale(const CVxString& name) const override;
    SMotion EmitterMotion(const CVxString& name, float seconds) const override;

protected:
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    struct SControls {
        std::unordered_set<CVxString> paused;
        std::unordered_map<CVxString, std::array<float, 2>> positions;
        std::unordered_map<CVxString, float> rateScales;
        std::unordered_map<CVxString, float> sizeScales;
    };

    ~CVxParticleSystemContext() override;

    void BuildEmitters();
    void DeleteEmitters();
    // Gives the description back: to the cache when it came from a file, else deleted.
    void DropDescription();
    // A context for the same descriptor, or null.
    CVxComPtr<CVxParticleSystemContext> NewSibling();

    bool m_fromFile = true;
    std::atomic<std::int32_t> m_id { -1 };
    std::shared_ptr<Cache> m_cache;
    SVxParticleSystemDesc* m_description = nullptr;
    CVxString m_descriptionPath;
    CVxString m_descriptionFolder;
    CVxString m_descriptionText;
    std::mutex m_childLock;
    Children m_children;
    Children m_childPool;
    // Released by KeepChildren, waiting for the render thread.
    Children m_retiredChildren;
    std::vector<std::unique_ptr<CVxParticleEmitter>> m_emitters;
    SControls m_active;
    mutable std::mutex m_settingsLock;
    SControls m_pending;
    EmitterPositionKeys m_positionTracks;
};
