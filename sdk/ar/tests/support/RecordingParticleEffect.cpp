/*
 * Builds a particle effect that renders nothing and whose contexts write the calls they get into a
 * list of strings. RecordingParticleEffect ties a descriptor to an effect, the descriptor's
 * CreateContext makes a root context, and CreateChild hangs further contexts below it. Descriptor,
 * root and children hold a reference to the same log of the caller, so entries stand in call order
 * and the log must outlive them.
 */
#include "RecordingParticleEffect.h"

#include "CVxBaseEffectDescriptor.h"
#include "CVxBaseVideoEffect.h"

namespace {

class CRecordingParticleDesc : public CVxBaseEffectDescriptor {
public:
    explicit CRecordingParticleDesc(std::vector<std::string>& log)
        : CVxBaseEffectDescriptor("particle")
        , m_log(log)
    {
    }

protected:
    std::uint32_t GetFlags() override { return VxVideoEffectUsesContext | VxVideoEffectNoResourceManager; }
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override
    {
        out->reset(new CRecordingParticleContext(this, m_log));
        return VxResultSuccess;
    }

private:
    std::vector<std::string>& m_log;
};

class CRecordingParticleEffect : public CVxBaseVideoEffect {
protected:
    void GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>*) override { }
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t) override
    {
        return VxResultSuccess;
    }
};

} // namespace

CRecordingParticleContext::CRecordingParticleContext(IVxEffectDescriptor* descriptor, std::vector<std::string>& log)
    : CVxBaseEffectContext(descriptor)
    , m_log(log)
{
}

VxResult CRecordingParticleContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    // The cast picks the particle interface's own part of the object. With two base classes its
    // address can differ from this, and out carries no type that could correct it.
    if (VxIsEqualIID(iid, IID_IVxParticleSystemEffectContext))
        return VxGetInterface(static_cast<IVxParticleSystemEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CRecordingParticleContext::SetEmitterEnabled(const CVxString& name, bool enable)
{
    // With the initial id, switching on an emitter "smoke" logs "-7 smoke on".
    m_log.push_back(std::to_string(m_id) + " " + name.toStdString() + (enable ? " on" : " off"));
}

bool CRecordingParticleContext::CreateChild(IVxParticleSystemEffectContext** out)
{
    m_children.emplace_back(new CRecordingParticleContext(nullptr, m_log));
    // Logged after the append, so the child at index 0 appears as "child 1".
    m_log.push_back("child " + std::to_string(m_children.size()));
    return VxGetInterface(static_cast<IVxParticleSystemEffectContext*>(m_children.back().get()),
               reinterpret_cast<void**>(out))
        == VxResultSuccess;
}

bool CRecordingParticleContext::GetChild(std::int32_t index, IVxParticleSystemEffectContext** out)
{
    if (index < 0 || std::size_t(index) >= m_children.size())
        return false;
    return VxGetInterface(static_cast<IVxParticleSystemEffectContext*>(m_children[std::size_t(index)].get()),
               reinterpret_cast<void**>(out))
        == VxResultSuccess;
}

bool CRecordingParticleContext::FindChild(std::int32_t id, IVxParticleSystemEffectContext** out)
{
    // Searches direct children only. The first match wins, which matters because children share
    // the id -7 until SetId is called.
    for (std::int32_t i = 0; i < GetChildCount(); ++i) {
        if (m_children[std::size_t(i)]->m_id == id)
            return GetChild(i, out);
    }
    return false;
}

CVxComPtr<IVxVideoEffect> RecordingParticleEffect(std::vector<std::string>& log)
{
    CVxComPtr<CRecordingParticleDesc> descriptor(new CRecordingParticleDesc(log));
    descriptor->Initialize(true);
    auto* effect = new CRecordingParticleEffect();
    effect->InitEffect(descriptor.get(), nullptr, 0);
    return CVxComPtr<IVxVideoEffect>(effect->videoEffect());
}
