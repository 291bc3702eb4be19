#pragma once

#include "IVxARScenePlayers.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

// What the worker asked of the players, in order, from its thread.
class CAudioCalls {
public:
    void add(const std::string& call)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    std::vector<std::string> taken()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

    std::chrono::milliseconds playTime { 0 }; // how long a play keeps the worker busy

private:
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Players that record each call, with the thread that made the sound player, into calls.
SVxARScenePlayerMakers RecordingPlayerMakers(CAudioCalls& calls);
