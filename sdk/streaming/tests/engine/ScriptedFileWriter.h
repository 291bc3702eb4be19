#pragma once

// Test-only: a file writer whose answers a test scripts and whose calls it records, for the
// file-writer stage's failures and negotiations. It writes a small file at Start so that the
// stage's clean-up shows.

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
    // The video frame (counted from 0) whose write fails; -1 for none.
    int failingVideoFrame = -1;
    // Runs inside every WriteVideoFrame, on the writer's thread.
    std::function<void()> onVideoFrame;
};

// What the writers of a factory were asked; any thread.
class CWriterRecord {
public:
    void add(const std::string& call);
    void clear();
    std::vector<std::string> calls() const;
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
