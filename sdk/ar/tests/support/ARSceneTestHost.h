#pragma once

#include "CVxARSceneAudioPlayer.h"
#include "CVxLightUnknown.h"
#include "IVxARSceneEffectHost.h"
#include "IVxVideoEffect.h"

#include <map>
#include <string>

// The 'ar scene' effect object as its contexts see it: the registry and audio player it shares,
// and the sub-effects the test puts in by name.
class CARSceneTestHost final : public IVxARSceneEffectHost {
public:
    CARSceneTestHost(CVxARSceneRegistry& registry, SVxARScenePlayerMakers makers = {})
        : player(std::move(makers))
        , m_registry(registry)
    {
    }

    CVxARSceneAudioPlayer* audioPlayer() override { return &player; }
    CVxARSceneRegistry* registry() override { return &m_registry; }
    IVxVideoEffect* subEffect(const char* name) override
    {
        auto found = effects.find(name);
        return found == effects.end() ? nullptr : found->second.get();
    }

    std::map<std::string, CVxComPtr<IVxVideoEffect>> effects;
    CVxARSceneAudioPlayer player;

private:
    CVxARSceneRegistry& m_registry;
};
