#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

// What the AR audio worker asks of the players it forwards requests to. They live on the worker's
// thread and are called only there. What numLoops of 0 and below means is theirs to decide.
class IVxARSceneSoundPlayer {
public:
    virtual ~IVxARSceneSoundPlayer() = default;
    virtual void stopAll() = 0;
    virtual void preload(const std::unordered_set<CVxString>& paths) = 0;
    virtual void play(const CVxString& path, std::int32_t numLoops) = 0;
};

class IVxARSceneMusicPlayer {
public:
    virtual ~IVxARSceneMusicPlayer() = default;
    virtual void stopAll() = 0;
    virtual void play(const CVxString& path, std::int32_t numLoops) = 0;
    virtual void stop() = 0;
};

// How the worker makes its players when it starts, on its own thread. Without them (the product's
// case: AR scenes are silent) every request is taken and answered without a sound.
struct SVxARScenePlayerMakers {
    std::function<std::unique_ptr<IVxARSceneSoundPlayer>()> sound;
    std::function<std::unique_ptr<IVxARSceneMusicPlayer>()> music;
};
