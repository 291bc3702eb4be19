/*
 * Turns audio names into requests for the worker thread. setAudios() builds the table of names and
 * resolved paths, play() and stopMusic() look names up in it, and the worker receives only paths
 * and loop counts. The worker is made by the first request that needs it, so a scene without
 * usable audio starts no thread.
 */
#include "CVxARSceneAudioPlayer.h"

#include "CVxARSceneAudioEvent.h"
#include "CVxARSceneAudioWorker.h"
#include "CVxThread.h"
#include "VxResolveStoryboardResource.h"

CVxARSceneAudioPlayer::CVxARSceneAudioPlayer(SVxARScenePlayerMakers makers)
    : m_makers(std::move(makers))
{
}

CVxARSceneAudioPlayer::~CVxARSceneAudioPlayer()
{
    if (!m_worker)
        return;
    // Waits until playback has stopped before the worker is given up. The thread must also have
    // ended before m_thread is destroyed.
    stopAll(true);
    m_worker->deleteLater();
    m_worker = nullptr;
    m_thread->quit();
    m_thread->wait(CVxThread::WaitForever);
}

void CVxARSceneAudioPlayer::ensureWorker()
{
    if (m_worker)
        return;
    m_worker = new CVxARSceneAudioWorker(m_makers);
    m_thread = std::make_unique<CVxThread>();
    m_thread->setObjectName("AR Audio Worker");
    m_worker->moveToThread(m_thread.get());
    m_thread->start(CVxThread::LowPriority);
    // Posted before any other request, so the players exist by the time the first one is handled.
    CVxObject::postEvent(m_worker, new CVxARSceneAudioEvent(CVxARSceneAudioEvent::Initialise));
}

void CVxARSceneAudioPlayer::setAudios(
    const std::vector<std::unique_ptr<CVxARSceneAudio>>& audios, const CVxString& folder)
{
    if (m_worker)
        CVxObject::postEvent(m_worker, new CVxARSceneAudioEvent(CVxARSceneAudioEvent::StopAll));
    m_audios.clear();
    const SVxStoryboardResourceFolder resources { folder, false };
    std::unordered_set<CVxString> preloads;
    for (const auto& audio : audios) {
        if (audio->name.isEmpty() || audio->source.isEmpty())
            continue;
        // A source that would leave the folder resolves to nothing and never plays.
        const CVxString path = VxResolveStoryboardResource(resources, audio->source);
        if (path.isEmpty())
            continue;
        const bool isMusic = audio->kind == CVxARSceneAudio::Music;
        // emplace keeps the first entry when two audios share a name.
        m_audios.emplace(audio->name, SEntry { audio->name, path, isMusic });
        if (!isMusic)
            preloads.insert(path);
    }
    // A scene with music only starts no thread here; play() does so when needed.
    if (preloads.empty())
        return;
    ensureWorker();
    auto* preload = new CVxARSceneAudioEvent(CVxARSceneAudioEvent::PreloadSounds);
    preload->paths = std::move(preloads);
    CVxObject::postEvent(m_worker, preload);
}

void CVxARSceneAudioPlayer::play(const CVxString& name, std::int32_t numLoops)
{
    const auto found = m_audios.find(name);
    if (found == m_audios.end())
        return;
    ensureWorker();
    auto* request = new CVxARSceneAudioEvent(
        found->second.isMusic ? CVxARSceneAudioEvent::PlayMusic : CVxARSceneAudioEvent::PlaySound);
    request->path = found->second.path;
    request->numLoops = numLoops;
    CVxObject::postEvent(m_worker, request);
}

void CVxARSceneAudioPlayer::stopMusic(const CVxString& name)
{
    const auto found = m_audios.find(name);
    // The name only decides whether to stop: the request carries none, and the worker stops its
    // music player whatever it is playing.
    if (found == m_audios.end() || !found->second.isMusic)
        return;
    ensureWorker();
    CVxObject::postEvent(m_worker, new CVxARSceneAudioEvent(CVxARSceneAudioEvent::StopMusic));
}

void CVxARSceneAudioPlayer::stopAll(bool wait)
{
    if (!m_worker)
        return;
    // Only a waiting caller passes m_stopDone, so a stop nobody waits for cannot leave it
    // signalled for a later wait.
    CVxObject::postEvent(
        m_worker, new CVxARSceneAudioEvent(CVxARSceneAudioEvent::StopAll, wait ? &m_stopDone : nullptr));
    if (wait)
        m_stopDone.wait(CVxWaitableEvent::WaitForever);
}
