/*
 * Serves an effect's description from tables that Initialize fills once: parameter definitions,
 * array parameter kinds and sub-effect descriptors. Later calls look things up there or build new
 * settings and contexts. Subclasses steer it through virtual hooks, whose defaults describe an
 * effect with one input and no parameters, sub-effects or context. Initialize calls those hooks,
 * so it has to run after the subclass is fully constructed; until then lookups find nothing.
 */
#include "CVxBaseEffectDescriptor.h"

#include "CVxBaseEffectContext.h"
#include "CVxEffectSettings.h"
#include "CVxMessageLogger.h"
#include "VxBuiltinEffects.h"

CVxBaseEffectDescriptor::CVxBaseEffectDescriptor(const char* name)
    : m_name(name)
{
}

CVxBaseEffectDescriptor::~CVxBaseEffectDescriptor() = default;

VxResult CVxBaseEffectDescriptor::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxEffectDescriptor))
        return VxGetInterface(static_cast<IVxEffectDescriptor*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CVxBaseEffectDescriptor::Initialize(bool isVideo)
{
    // Stored before the sub-effects are created, because it chooses the registry they come from.
    m_isVideoEffect = isVideo ? 1 : 0;
    DeclareParams();
    if (HasSubEffects())
        createSubEffectDescriptors();
}

void CVxBaseEffectDescriptor::createSubEffectDescriptors()
{
    std::vector<CVxByteArray> names;
    GetSubEffectNames(&names);
    for (const CVxByteArray& name : names) {
        IVxEffectDescriptor* created = nullptr;
        const VxResult result = m_isVideoEffect ? CreateBuiltinVideoEffectDescriptor(name.constData(), &created)
                                                : CreateBuiltinAudioEffectDescriptor(name.constData(), &created);
        // A failure skips this name alone; GetSubEffectDescriptor later gives null for it.
        if (result < 0) {
            CVxMessageLogger().error("Failed to create effect descriptor: %s", name.constData());
            continue;
        }
        CVxComPtr<IVxEffectDescriptor> descriptor(created);
        // A name listed twice keeps its first descriptor; the second one is released.
        m_subEffectDescriptors.emplace(name, std::move(descriptor));
    }
}

int CVxBaseEffectDescriptor::IsVideoEffect()
{
    return m_isVideoEffect;
}

VxResult CVxBaseEffectDescriptor::GetEffectInfo(SVxEffectInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    // The name is stored, but the other values are asked from the subclass on each call, so its
    // overrides must keep giving the same answers.
    out->name = m_name;
    out->flags = GetFlags();
    out->minInputCount = GetMinInputCount();
    out->maxInputCount = GetMaxInputCount();
    out->progressParamId = GetProgressParamId();
    return VxResultSuccess;
}

VxResult CVxBaseEffectDescriptor::CreateEffectSettings(IVxEffectSettings** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxEffectSettings(this);
    return VxResultSuccess;
}

VxResult CVxBaseEffectDescriptor::CloneEffectSettings(IVxEffectSettings* source, IVxEffectSettings** out)
{
    if (!source || !out)
        return VxResultNullPointer;
    // The copy is built on this descriptor, whichever one the source belongs to.
    auto* settings = new CVxEffectSettings(this);
    settings->CopyParamValuesFrom(source);
    *out = settings;
    return VxResultSuccess;
}

VxResult CVxBaseEffectDescriptor::CreateEffectContext(bool creationFlag, IVxEffectContext** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    CVxComPtr<CVxBaseEffectContext> context;
    const VxResult result = CreateContext(&context);
    // A hook may report success without making a context. That result is passed on as it is with a
    // null *out, so callers check the pointer as well as the result.
    if (result < 0 || !context)
        return result;
    // The flag is in place before the caller sees the context. The local pointer drops its
    // reference on return, which is why the caller gets one of its own.
    context->SetCreationFlag(creationFlag);
    *out = context.get();
    (*out)->AddRef();
    return result;
}

const SVxParamDef* CVxBaseEffectDescriptor::GetParamDef(std::int32_t id)
{
    const auto found = m_paramDefsById.find(id);
    // The definition stays owned by m_paramDefs, so the pointer is good only while the descriptor
    // lives.
    return found == m_paramDefsById.end() ? nullptr : found->second;
}

void CVxBaseEffectDescriptor::GetParamDefs(std::vector<const SVxParamDef*>* out)
{
    if (!out)
        return;
    out->clear();
    for (const auto& def : m_paramDefs)
        out->push_back(def.get());
}

std::int32_t CVxBaseEffectDescriptor::GetSpecialParamKind(std::int32_t id)
{
    // Array parameters are recorded only in this map; GetParamDef gives null for their ids.
    const auto found = m_specialParams.find(id);
    return found == m_specialParams.end() ? VxSpecialParamNone : found->second;
}

bool CVxBaseEffectDescriptor::HasSubEffects()
{
    return false;
}

void CVxBaseEffectDescriptor::GetSubEffectNames(std::vector<CVxByteArray>*) { }

void CVxBaseEffectDescriptor::GetSubEffectDescriptor(const CVxByteArray& name, IVxEffectDescriptor** out)
{
    if (!out)
        return;
    *out = nullptr;
    const auto found = m_subEffectDescriptors.find(name);
    if (found == m_subEffectDescriptors.end())
        return;
    *out = found->second.get();
    (*out)->AddRef();
}

// Leaves *out untouched, so the caller sets it to null beforehand to tell that no object was made.
void CVxBaseEffectDescriptor::CreateParamObject(std::int32_t, CVxRefCountedObjBase**) { }

std::int32_t CVxBaseEffectDescriptor::GetMinInputCount()
{
    return 1;
}

std::int32_t CVxBaseEffectDescriptor::GetMaxInputCount()
{
    return 1;
}

std::int32_t CVxBaseEffectDescriptor::GetProgressParamId()
{
    return 0;
}

VxResult CVxBaseEffectDescriptor::CreateContext(CVxComPtr<CVxBaseEffectContext>*)
{
    // Without an override, CreateEffectContext returns this code together with a null context.
    return VxResultNotImplemented;
}

void CVxBaseEffectDescriptor::DeclareParams() { }
