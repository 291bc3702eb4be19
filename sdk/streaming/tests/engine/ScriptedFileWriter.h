#pragma once

// Test-only: a file writer whose answers a test scripts and whose calls it records, for the
// file-writer stage's failures, negotiations and credits. It writes a small file at Start so that
// the stage's clean-up shows.

#include "CVxStreamingFileWriter.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SWriterScript {
    bool gpuInput = true;
    std::vector<std::int32_t> pixelFormats { 0 };
    std::vector<std::int32_t> sampleFormats { 8 };
    std::vector<std::int32_t> channelCounts { 1, 2 };
    std::int32_t audioFrameSize = 1024;
    VxResult startResult = VxResultSuccess;
    VxResult finishResult = VxResultSuccess;
    // The video frame and the audio write (counted from 0) that fail; -1 for none.
    int failingVideoFrame = -1;
    int failingAudioWrite = -1;
    // Runs inside every WriteVideoFrame, on the writer's thread.
    std::function<void()> onVideoFrame;
    // An asynchronous writer keeps up to heldItems frames, and as many audio writes, and reports
    // those it lets go of from a thread of its own; the rest at its finish or release.
    bool asynchronous = false;
    int heldItems = 2;
    // The asynchronous writer reports this error from its thread after the video frame (counted
    // from 0); -1 for none.
    int errorAfterVideoFrame = -1;
    std::int32_t errorCode = 0;
    std::string errorText;
};

// What the writers of a factory were asked; any thread.
class CWriterRecord {
public:
    void add(const std::string& call);
    void clear();
    std::vector<std::string> calls() const;
    std::vector<std::string> startingWith(const std::string& prefix) const;
    // The first recorded call that starts with the prefix; empty when none does.
    std::string first(const std::string& prefix) const;
    bool has(const std::string& prefix) const { return !first(prefix).empty(); }
    // Waits (bounded) until a call with the prefix is recorded.
    bool waitFor(const std::string& prefix) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_calls;
};

// The maker of factories whose writers follow the script and write into the record.
VxFileWriterFactoryMaker MakeScriptedWriterFactories(
    std::shared_ptr<const SWriterScript> script, std::shared_ptr<CWriterRecord> record);
