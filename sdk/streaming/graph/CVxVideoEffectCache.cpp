#include "CVxVideoEffectCache.h"

#include "VxBuiltinEffects.h"

CVxVideoEffectCache::CVxVideoEffectCache(IVxVideoEffectResourceManager* manager)
    : m_manager(manager)
{
}

CVxVideoEffectCache::~CVxVideoEffectCache()
{
    release();
}

CVxComPtr<IVxVideoEffect> CVxVideoEffectCache::effect(const CVxByteArray& name)
{
    const auto found = m_effects.find(name);
    if (found != m_effects.end())
        return found->second;
    IVxVideoEffect* made = nullptr;
    if (CreateBuiltinVideoEffect(name.constData(), m_manager, 0, &made) != VxResultSuccess || !made)
        return nullptr;
    CVxComPtr<IVxVideoEffect> created(made);
    m_effects.emplace(name, created);
    return created;
}

void CVxVideoEffectCache::insert(const CVxByteArray& name, IVxVideoEffect* effect)
{
    effect->AddRef();
    m_effects[name] = CVxComPtr<IVxVideoEffect>(effect);
}

void CVxVideoEffectCache::release()
{
    for (auto& entry : m_effects)
        entry.second->ReleaseRenderer();
    m_effects.clear();
}
