#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

#include <functional>
#include <map>
#include <set>

class IVxVideoEffectResourceManager;

// Makes the built-in video effect of a name for a resource manager; null when it cannot.
using VxVideoEffectMaker
    = std::function<CVxComPtr<IVxVideoEffect>(const CVxByteArray& name, IVxVideoEffectResourceManager* manager)>;

// The built-in video effects a rendering thread has made, by internal name, each made on first
// use with the thread's resource manager, with the sub-effects its descriptor names, and kept until
// release. Lives on that thread.
class CVxVideoEffectCache {
public:
    // Without a maker the effects come from the built-in registries.
    explicit CVxVideoEffectCache(IVxVideoEffectResourceManager* manager, VxVideoEffectMaker maker = {});
    ~CVxVideoEffectCache();

    // A new reference to the effect, or null when it or one of its sub-effects cannot be made;
    // a failure is not kept, so the next call tries again.
    CVxComPtr<IVxVideoEffect> effect(const CVxByteArray& name);
    // The effect made for the name so far, or null; makes nothing.
    CVxComPtr<IVxVideoEffect> find(const CVxByteArray& name) const;
    // Keeps effect under name in place of whatever was made for it.
    void insert(const CVxByteArray& name, IVxVideoEffect* effect);
    // Every effect drops the caches it can rebuild.
    void releaseCachedResources();
    // Releases every effect's renderer and the effects.
    void release();

private:
    bool attachSubEffects(IVxVideoEffect* effect);

    IVxVideoEffectResourceManager* m_manager;
    VxVideoEffectMaker m_maker;
    std::map<CVxByteArray, CVxComPtr<IVxVideoEffect>> m_effects;
    // The names whose effects are being made: a descriptor that names one of them again would
    // recurse without end.
    std::set<CVxByteArray> m_making;
};
