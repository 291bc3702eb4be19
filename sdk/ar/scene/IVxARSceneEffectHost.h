#pragma once

class CVxARSceneAudioPlayer;
class CVxARSceneRegistry;
class IVxVideoEffect;

// What an AR scene context asks of the 'ar scene' effect object that renders it: the player and
// the description registry it shares between its contexts, and its sub-effects by name.
class IVxARSceneEffectHost {
public:
    virtual CVxARSceneAudioPlayer* audioPlayer() = 0;
    virtual CVxARSceneRegistry* registry() = 0;
    // "storyboard3d", "particle", "makeup" and the others; null for one the effect lacks.
    virtual IVxVideoEffect* subEffect(const char* name) = 0;

protected:
    ~IVxARSceneEffectHost() = default;
};
