#pragma once

#include "CVxFileConvertGetter.h"

#include <atomic>
#include <memory>

// How the conversion of one PCM piece went, shared by its getter and the run that waits for it.
struct STNVoicePieceWatch {
    static constexpr int kRunning = 0;
    static constexpr int kConverted = 1;
    static constexpr int kFailed = 2;

    std::atomic<int> state { kRunning };
    // Counts the run's pieces that have ended, whichever way.
    std::shared_ptr<std::atomic<int>> ended;
};

// The convertor's report of one piece. It runs on the engine's threads and touches nothing but the
// watch's atomics (and the thread-safe logger).
class CTNFileConvertorVoiceGetter : public CVxFileConvertGetter {
public:
    explicit CTNFileConvertorVoiceGetter(std::shared_ptr<STNVoicePieceWatch> watch);

    void onConvertFinished(
        std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code) override;

private:
    std::shared_ptr<STNVoicePieceWatch> m_watch;
};
