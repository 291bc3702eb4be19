#pragma once

#include "CVxARSceneAudio.h"
#include "CVxString.h"
#include "CVxWaitableEvent.h"
#include "IVxARScenePlayers.h"
#include "VxStringHash.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CVxARSceneAudioWorker;
class CVxThread;

// The sounds and music of the AR scene shown last, played by name without the render waiting for
// audio: every request goes to a worker on the "AR Audio Worker" thread, made on the first request
// that needs it. One per 'ar scene' effect object, shared by its contexts. Every member but the
// destructor's wait runs on the effect's render thread and only there; the worker's thread never
// touches the table.
class CVxARSceneAudioPlayer {
public:
    struct SEntry {
        CVxString name;
        CVxString path; // inside the description's folder
        bool isMusic = false;
    };

    // makers are handed to the worker; without them the scenes are silent.
    explicit CVxARSceneAudioPlayer(SVxARScenePlayerMakers makers = {});
    // Stops all audio, waiting for the worker, then ends its thread.
    ~CVxARSceneAudioPlayer();

    CVxARSceneAudioPlayer(const CVxARSceneAudioPlayer&) = delete;
    CVxARSceneAudioPlayer& operator=(const CVxARSceneAudioPlayer&) = delete;

    // Replaces the table with the named audio of a description, stopping what plays, and has the
    // sounds preloaded.
    void setAudios(const std::vector<std::unique_ptr<CVxARSceneAudio>>& audios, const CVxString& folder);
    // Plays the sound or music of that name; a name the table lacks does nothing.
    void play(const CVxString& name, std::int32_t numLoops);
    // Stops the music when name is a music of the table.
    void stopMusic(const CVxString& name);
    // Stops every sound and music; with wait, returns once the worker has done so.
    void stopAll(bool wait);

    const std::unordered_map<CVxString, SEntry>& audios() const { return m_audios; }
    // Whether the worker's thread runs.
    bool hasWorker() const { return m_worker != nullptr; }

private:
    void ensureWorker();

    const SVxARScenePlayerMakers m_makers;
    std::unordered_map<CVxString, SEntry> m_audios;
    std::unique_ptr<CVxThread> m_thread;
    CVxARSceneAudioWorker* m_worker = nullptr; // lives on m_thread, deleted there
    CVxWaitableEvent m_stopDone { false, false };
};
