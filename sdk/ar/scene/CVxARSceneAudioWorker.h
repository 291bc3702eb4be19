#pragma once

#include "CVxObject.h"
#include "IVxARScenePlayers.h"

#include <memory>

// Lives on the "AR Audio Worker" thread and hands each request of its queue, in posting order,
// to the sound or music player it made when initialised; a request for a player it has not is
// only answered.
class CVxARSceneAudioWorker : public CVxObject {
public:
    explicit CVxARSceneAudioWorker(SVxARScenePlayerMakers makers);
    ~CVxARSceneAudioWorker() override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    const SVxARScenePlayerMakers m_makers;
    std::unique_ptr<IVxARSceneSoundPlayer> m_soundPlayer;
    std::unique_ptr<IVxARSceneMusicPlayer> m_musicPlayer;
};
