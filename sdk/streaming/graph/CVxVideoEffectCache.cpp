/*
 * Makes built-in effects on demand and keeps them by name. A lookup that misses calls the maker,
 * then attaches the sub-effects the descriptor names by going through the same lookup, so
 * sub-effects are cached and shared too. An effect enters the map only once its sub-effects are
 * settled.
 */
#include "CVxVideoEffectCache.h"

#include "IVxEffectDescriptor.h"
#include "VxBuiltinEffects.h"

#include <vector>

namespace {

// Effects hand their creation flag to the human detector manager as its selector, and the
// application registers its models under true.
CVxComPtr<IVxVideoEffect> makeBuiltinEffect(const CVxByteArray& name, IVxVideoEffectResourceManager* manager)
{
    IVxVideoEffect* made = nullptr;
    if (CreateBuiltinVideoEffect(name.constData(), manager, 1, &made) != VxResultSuccess || !made)
        return nullptr;
    return CVxComPtr<IVxVideoEffect>(made);
}

} // namespace

// The manager is kept as a plain pointer without a reference, so it must stay alive as long as
// effects are made here.
CVxVideoEffectCache::CVxVideoEffectCache(IVxVideoEffectResourceManager* manager, VxVideoEffectMaker maker)
    : m_manager(manager)
    , m_maker(maker ? std::move(maker) : VxVideoEffectMaker(makeBuiltinEffect))
{
}

CVxVideoEffectCache::~CVxVideoEffectCache()
{
    release();
}

CVxComPtr<IVxVideoEffect> CVxVideoEffectCache::effect(const CVxByteArray& name)
{
    if (CVxComPtr<IVxVideoEffect> cached = find(name))
        return cached;
    // Stops cycles: if A names B and B names A, the inner request for A finds the name already
    // here and gets null instead of recursing.
    if (!m_making.insert(name).second)
        return nullptr;
    CVxComPtr<IVxVideoEffect> created = m_maker(name, m_manager);
    const bool complete = created && attachSubEffects(created.get());
    m_making.erase(name);
    if (!complete) {
        if (created)
            created->ReleaseCachedResources();
        return nullptr;
    }
    m_effects.emplace(name, created);
    return created;
}

bool CVxVideoEffectCache::attachSubEffects(IVxVideoEffect* effect)
{
    IVxEffectDescriptor* descriptor = nullptr;
    // An effect without a descriptor has no sub-effects to attach, which counts as success.
    if (effect->GetEffectDescriptor(&descriptor) != VxResultSuccess || !descriptor)
        return true;
    const CVxComPtr<IVxEffectDescriptor> held(descriptor);
    if (!descriptor->HasSubEffects())
        return true;
    std::vector<CVxByteArray> names;
    descriptor->GetSubEffectNames(&names);
    for (const CVxByteArray& subName : names) {
        const CVxComPtr<IVxVideoEffect> subEffect = this->effect(subName);
        // A sub-effect whose row has no effect yet is left out; the effect runs without it.
        if (!subEffect && IsBuiltinVideoEffectUnfilled(subName.constData()))
            continue;
        if (!subEffect)
            return false;
        effect->SetSubEffect(subName, subEffect.get());
    }
    return true;
}

CVxComPtr<IVxVideoEffect> CVxVideoEffectCache::find(const CVxByteArray& name) const
{
    const auto found = m_effects.find(name);
    return found == m_effects.end() ? nullptr : found->second;
}

void CVxVideoEffectCache::insert(const CVxByteArray& name, IVxVideoEffect* effect)
{
    // The smart pointer takes over a reference without adding one, so the map's own is added
    // first. This also keeps the effect alive when it replaces itself under the same name.
    effect->AddRef();
    m_effects[name] = CVxComPtr<IVxVideoEffect>(effect);
}

void CVxVideoEffectCache::releaseCachedResources()
{
    for (auto& entry : m_effects)
        entry.second->ReleaseCachedResources();
}

void CVxVideoEffectCache::release()
{
    // Renderers are released while the map still holds the effects, since clearing it may destroy
    // them.
    for (auto& entry : m_effects)
        entry.second->ReleaseRenderer();
    m_effects.clear();
}
