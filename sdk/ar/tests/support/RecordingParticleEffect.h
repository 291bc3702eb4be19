#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxParticleSystemEffectContext.h"
#include "IVxVideoEffect.h"

#include <string>
#include <vector>

// A particle context that records the emitter switches it and its children are given, as
// "<id> <emitter> on|off", the children it makes, as "child <count>", and the framework's calls,
// as "reset", "cleanup" and "cached".
class CRecordingParticleContext : public CVxBaseEffectContext, public IVxParticleSystemEffectContext {
public:
    CRecordingParticleContext(IVxEffectDescriptor* descriptor, std::vector<std::string>& log);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetEmitterEnabled(const CVxString& name, bool enable) override;
    void SetEmitterPosition(const CVxString&, const float[2]) override { }
    void AddEmitterPositionKey(const CVxString&, float, const float[2]) override { }
    void SetEmitterRateScale(const CVxString&, float) override { }
    void SetEmitterSizeScale(const CVxString&, float) override { }
    bool CreateChild(IVxParticleSystemEffectContext** out) override;
    std::int32_t GetChildCount() override { return std::int32_t(m_children.size()); }
    bool GetChild(std::int32_t index, IVxParticleSystemEffectContext** out) override;
    bool SetChildCount(std::int32_t) override { return false; }
    void KeepChildren(std::vector<std::int32_t>) override { }
    std::int32_t GetId() override { return m_id; }
    void SetId(std::int32_t id) override { m_id = id; }
    bool FindChild(std::int32_t id, IVxParticleSystemEffectContext** out) override;
    void GetEmitterPositionKeys(EmitterPositionKeys*) override { }

protected:
    void OnReset(void*, void*, void*) override { m_log.push_back("reset"); }
    void OnCleanup(void*, void*, void*) override { m_log.push_back("cleanup"); }
    void OnReleaseCachedResources(void*, void*, void*) override { m_log.push_back("cached"); }

private:
    ~CRecordingParticleContext() override = default;

    std::vector<std::string>& m_log;
    std::int32_t m_id = -7; // unlike the -1 the AR scene sets
    std::vector<CVxComPtr<CRecordingParticleContext>> m_children;
};

// A "particle" effect whose contexts record into log.
CVxComPtr<IVxVideoEffect> RecordingParticleEffect(std::vector<std::string>& log);
