#pragma once

#include "CVxReplyEvent.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <unordered_set>

// A request to the AR audio worker; all but the first are answered once handled.
class CVxARSceneAudioEvent : public CVxReplyEvent {
public:
    enum EType {
        Initialise = 1000,
        StopAll = 1001,
        PreloadSounds = 1002,
        PlaySound = 1003,
        PlayMusic = 1004,
        StopMusic = 1005,
    };

    explicit CVxARSceneAudioEvent(EType type, CVxWaitableEvent* reply = nullptr)
        : CVxReplyEvent(type, reply)
    {
    }

    std::unordered_set<CVxString> paths; // to preload
    CVxString path; // to play
    std::int32_t numLoops = 0;
};
