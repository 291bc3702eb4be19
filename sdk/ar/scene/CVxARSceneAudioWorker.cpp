/*
 * Carries out audio requests one at a time through two optional players. Initialise makes the
 * players; the later requests test for the one they need, and then reply.
 */
#include "CVxARSceneAudioWorker.h"

#include "CVxARSceneAudioEvent.h"

CVxARSceneAudioWorker::CVxARSceneAudioWorker(SVxARScenePlayerMakers makers)
    : m_makers(std::move(makers))
{
}

CVxARSceneAudioWorker::~CVxARSceneAudioWorker() = default;

void CVxARSceneAudioWorker::customEvent(CVxEvent* event)
{
    auto* request = dynamic_cast<CVxARSceneAudioEvent*>(event);
    if (!request) {
        CVxObject::customEvent(event);
        return;
    }
    switch (request->type()) {
    case CVxARSceneAudioEvent::Initialise:
        // Made here and not in the constructor, so that the player is created on the worker's
        // thread.
        if (m_makers.sound)
            m_soundPlayer = m_makers.sound();
        if (m_makers.music)
            m_musicPlayer = m_makers.music();
        return;
    case CVxARSceneAudioEvent::StopAll:
        if (m_soundPlayer)
            m_soundPlayer->stopAll();
        if (m_musicPlayer)
            m_musicPlayer->stopAll();
        break;
    case CVxARSceneAudioEvent::PreloadSounds:
        if (m_soundPlayer)
            m_soundPlayer->preload(request->paths);
        break;
    case CVxARSceneAudioEvent::PlaySound:
        if (m_soundPlayer)
            m_soundPlayer->play(request->path, request->numLoops);
        break;
    case CVxARSceneAudioEvent::PlayMusic:
        if (m_musicPlayer)
            m_musicPlayer->play(request->path, request->numLoops);
        break;
    case CVxARSceneAudioEvent::StopMusic:
        if (m_musicPlayer)
            m_musicPlayer->stop();
        break;
    default:
        CVxObject::customEvent(event);
        return;
    }
    // Reached even when the player is missing; otherwise a stopAll(true) in a silent scene would
    // wait forever.
    request->reply();
}
