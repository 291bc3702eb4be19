#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"

#include <map>

class IVxVideoEffectResourceManager;

// The built-in video effects a rendering thread has made, by internal name, each made on first
// use with the thread's resource manager and kept until release. Lives on that thread.
class CVxVideoEffectCache {
public:
    explicit CVxVideoEffectCache(IVxVideoEffectResourceManager* manager);
    ~CVxVideoEffectCache();

    // A new reference to the effect, or null when the registries cannot make it.
    CVxComPtr<IVxVideoEffect> effect(const CVxByteArray& name);
    // Keeps effect under name in place of whatever was made for it.
    void insert(const CVxByteArray& name, IVxVideoEffect* effect);
    // Releases every effect's renderer and the effects.
    void release();

private:
    IVxVideoEffectResourceManager* m_manager;
    std::map<CVxByteArray, CVxComPtr<IVxVideoEffect>> m_effects;
};
